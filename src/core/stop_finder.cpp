/*
 * Finds stops by name regardless of case, diacritics and punctuation. The constructor turns each
 * stop's name into a key with searchKey and stores the keys end to end in one string; find makes a
 * key of the searched text in the same way and ranks each stored key against it with matchOfKeys.
 * Both sides must be folded by the same rules, or names stop matching. namedExactly goes round the
 * keys and compares the names themselves, so the StopNames given to the constructor must outlive
 * the finder.
 */
#include "core/stop_finder.hpp"

#include <string_view>

#include "core/cp852.hpp"
#include "core/utf8.hpp"

namespace jizdoplan {

namespace {

constexpr char32_t LATIN_1_LETTERS = 0xC0;
constexpr char32_t LATIN_EXTENDED_A = 0x100;
constexpr char32_t LATIN_EXTENDED_A_END = 0x180;
constexpr char32_t FIRST_COMBINING_ACCENT = 0x300;
constexpr char32_t LAST_COMBINING_ACCENT = 0x36F;
constexpr char32_t FIRST_NON_ASCII = 0x80;
constexpr char32_t LATIN_1_SYMBOLS_END = 0xC0;  // no-break space, signs, ¿
constexpr char32_t FIRST_GENERAL_PUNCTUATION = 0x2000;
constexpr char32_t LAST_GENERAL_PUNCTUATION = 0x206F;
// Stands in the table at × and ÷, which lie among the Latin-1 letters without being letters.
constexpr char NO_LETTER = '-';
constexpr char TWO_LETTERS = '+';  // a ligature, written as its two letters

// The letter without its diacritics of U+00C0..U+017F, in small letters.
constexpr std::string_view LATIN_1_BASES =
    "aaaaaa+ceeeeiiiidnooooo-ouuuuy++aaaaaa+ceeeeiiiidnooooo-ouuuuy+y";
constexpr std::string_view EXTENDED_A_BASES =
    "aaaaaaccccccccddddeeeeeeeeeegggggggghhhhiiiiiiiiii++jjkkklllllll"
    "lllnnnnnnnnnoooooo++rrrrrrssssssssttttttuuuuuuuuuuuuwwyyyzzzzzzs";
// The tables are indexed by code point minus the start of their range, so a lost or added
// character would shift the letters after it or let an index run past the end.
static_assert(LATIN_1_BASES.size() == LATIN_EXTENDED_A - LATIN_1_LETTERS);
static_assert(EXTENDED_A_BASES.size() == LATIN_EXTENDED_A_END - LATIN_EXTENDED_A);

std::string_view ligatureOf(char32_t ch) {
    switch (ch) {
        case U'Æ':
        case U'æ':
            return "ae";
        case U'Þ':
        case U'þ':
            return "th";
        case U'ß':
            return "ss";
        case U'Ĳ':
        case U'ĳ':
            return "ij";
        default:
            // Correct only for characters that the tables mark with TWO_LETTERS; after the cases
            // above, Œ and œ are the ones left.
            return "oe";  // Œ, œ
    }
}

bool isAsciiLetterOrDigit(char32_t ch) {
    return (ch >= U'a' && ch <= U'z') || (ch >= U'A' && ch <= U'Z') || (ch >= U'0' && ch <= U'9');
}

bool separatesWords(char32_t ch) {
    if (ch < FIRST_NON_ASCII) {
        return !isAsciiLetterOrDigit(ch);
    }
    // × and ÷ need naming because they lie above LATIN_1_SYMBOLS_END. As separators they do not
    // get from searchKey to appendFolded, so their '-' does not enter a key.
    return ch < LATIN_1_SYMBOLS_END || ch == U'×' || ch == U'÷' ||
           (ch >= FIRST_GENERAL_PUNCTUATION && ch <= LAST_GENERAL_PUNCTUATION);
}

// Appends the character as the key has it: nothing for an accent, the base letters of a
// Latin letter, the character itself for any other letter.
void appendFolded(std::string& key, char32_t ch) {
    if (ch < FIRST_NON_ASCII) {
        key += static_cast<char>(ch >= U'A' && ch <= U'Z' ? ch - U'A' + U'a' : ch);
        return;
    }
    if (ch >= FIRST_COMBINING_ACCENT && ch <= LAST_COMBINING_ACCENT) {
        // A letter followed by a separate accent thus gives the same key as the single accented
        // character.
        return;
    }
    if (ch >= LATIN_1_LETTERS && ch < LATIN_EXTENDED_A_END) {
        const char base = ch < LATIN_EXTENDED_A ? LATIN_1_BASES[ch - LATIN_1_LETTERS]
                                                : EXTENDED_A_BASES[ch - LATIN_EXTENDED_A];
        if (base == TWO_LETTERS) {
            key += ligatureOf(ch);
        } else {
            key += base;
        }
        return;
    }
    // Letters outside the tables, such as Greek or Cyrillic ones, are not turned to small letters,
    // so case counts for them.
    appendUtf8(key, ch);
}

// Whether the word begins a word of the key.
bool beginsAWord(std::string_view key, std::string_view word) {
    for (std::size_t start = 0;;) {
        // The word holds no blank, so a match cannot run over into the next word of the key; near
        // the end substr gives a shorter piece, which is unequal.
        if (key.substr(start, word.size()) == word) {
            return true;
        }
        const std::size_t blank = key.find(' ', start);
        if (blank == std::string_view::npos) {
            return false;
        }
        start = blank + 1;
    }
}

// The word at `start` and where the next begins (past the end when none does).
std::string_view wordAt(std::string_view key, std::size_t& start) {
    const std::size_t blank = key.find(' ', start);
    const std::string_view word =
        key.substr(start, blank == std::string_view::npos ? std::string_view::npos : blank - start);
    // The end is marked by size() + 1 because the callers loop while the position is <= size().
    start = blank == std::string_view::npos ? key.size() + 1 : blank + 1;
    return word;
}

// Compares word by word, not as one prefix: "nam mi" begins "namesti miru".
bool beginsTheName(std::string_view nameKey, std::string_view textKey) {
    std::size_t namePos = 0;
    for (std::size_t textPos = 0; textPos <= textKey.size();) {
        // The text has more words than the name. Without this test wordAt would call substr beyond
        // the end, which throws std::out_of_range.
        if (namePos > nameKey.size()) {
            return false;
        }
        const std::string_view word = wordAt(textKey, textPos);
        if (!wordAt(nameKey, namePos).starts_with(word)) {
            return false;
        }
    }
    return true;
}

}  // namespace

// Folds "Náměstí  Míru" to "namesti miru".
std::string searchKey(std::string_view utf8Text) {
    std::string key;
    key.reserve(utf8Text.size());
    bool wordOpen = false;
    for (std::size_t pos = 0; pos < utf8Text.size();) {
        const auto character = utf8CharacterAt(utf8Text, pos);
        // A byte that does not decode counts as a blank and is skipped alone, so reading resumes
        // at the next byte.
        const char32_t ch = character ? character->ch : U' ';
        pos += character ? character->length : 1;
        if (separatesWords(ch)) {
            wordOpen = false;
            continue;
        }
        // The blank is written only when a further word opens, so separators at the ends of the
        // text leave nothing and a run of them leaves one blank.
        if (!wordOpen && !key.empty()) {
            key += ' ';
        }
        wordOpen = true;
        appendFolded(key, ch);
    }
    return key;
}

bool isNameLetter(std::uint8_t cp852Byte) {
    const char32_t ch = cp852ToUnicode(cp852Byte);
    if (ch < FIRST_NON_ASCII) {
        // Digits are not letters here, although searchKey keeps them in words.
        return (ch >= U'a' && ch <= U'z') || (ch >= U'A' && ch <= U'Z');
    }
    if (ch < LATIN_1_LETTERS || ch >= LATIN_EXTENDED_A_END) {
        return false;
    }
    return (ch < LATIN_EXTENDED_A ? LATIN_1_BASES[ch - LATIN_1_LETTERS]
                                  : EXTENDED_A_BASES[ch - LATIN_EXTENDED_A]) != NO_LETTER;
}

// Against "namesti miru", the text "nam mi" begins the name, "miru nam" matches by words in
// another order, and "nam x" does not match.
NameMatch matchOfKeys(std::string_view nameKey, std::string_view textKey) {
    // An empty text matches each name, so find returns all named stops in the order of their
    // numbers.
    if (textKey.empty()) {
        return NameMatch::begins;
    }
    if (nameKey == textKey) {
        return NameMatch::equal;
    }
    for (std::size_t textPos = 0; textPos <= textKey.size();) {
        if (!beginsAWord(nameKey, wordAt(textKey, textPos))) {
            return NameMatch::none;
        }
    }
    // Two words of the text may match the same word of the name: "mo mos" against "most" passes
    // the loop above, but has a word too many to begin the name and counts as words.
    return beginsTheName(nameKey, textKey) ? NameMatch::begins : NameMatch::words;
}

StopFinder::StopFinder(const StopNames& names, int highestStop) : names_(&names) {
    for (int stop = 1; stop <= highestStop; ++stop) {
        const std::string& name = names.of(stop);
        // A stop without a name gets no entry, so no search finds it, not even one for an empty
        // text.
        if (name.empty()) {
            continue;
        }
        const std::string key = searchKey(name);
        // The offset is the length of keys_ before the key is appended, so the entry must be made
        // first.
        entries_.push_back({static_cast<std::uint16_t>(stop),
                            static_cast<std::uint32_t>(keys_.size()),
                            static_cast<std::uint32_t>(key.size())});
        keys_ += key;
    }
}

void StopFinder::find(std::string_view utf8Text, std::vector<std::uint16_t>& found) const {
    const std::string textKey = searchKey(utf8Text);
    std::vector<std::uint16_t> begins;
    std::vector<std::uint16_t> words;
    // Earlier contents are dropped, so a caller may reuse one vector for many searches.
    found.clear();
    for (const Entry& entry : entries_) {
        switch (matchOfKeys(keyOf(entry), textKey)) {
            case NameMatch::equal:
                found.push_back(entry.stop);
                break;
            case NameMatch::begins:
                begins.push_back(entry.stop);
                break;
            case NameMatch::words:
                words.push_back(entry.stop);
                break;
            case NameMatch::none:
                break;
        }
    }
    // Equal names come first, then those that the text begins, then the rest; within each group
    // the stops keep ascending numbers, because entries_ was filled in that order.
    found.insert(found.end(), begins.begin(), begins.end());
    found.insert(found.end(), words.begin(), words.end());
}

std::vector<std::uint16_t> StopFinder::find(std::string_view utf8Text) const {
    std::vector<std::uint16_t> found;
    find(utf8Text, found);
    return found;
}

std::vector<std::uint16_t> StopFinder::namedExactly(std::string_view utf8Name) const {
    std::vector<std::uint16_t> stops;
    for (const Entry& entry : entries_) {
        // Compares the bytes of the name, so case and accents count: "most" does not name "Most".
        // Stops that share a name are all returned.
        if (names_->of(entry.stop) == utf8Name) {
            stops.push_back(entry.stop);
        }
    }
    return stops;
}

}  // namespace jizdoplan
