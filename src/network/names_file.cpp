/*
 * Turns the text of a names file into a table of names by number, stopping at the first fault.
 * Each public reader pairs a text with a NamedThing, which gives the reports their words and the
 * numbers their upper bound. read() cuts the bytes into lines, decodeLine turns a line into
 * characters with their byte offsets, and readLine parses the number and stores the name.
 * Positions are kept as character indexes, so that a report can give a column, while the name
 * itself is cut from the line's bytes.
 */
#include "network/names_file.hpp"

#include <optional>
#include <string_view>
#include <vector>

#include "core/name_characters.hpp"
#include "core/run_time_error.hpp"
#include "core/shown_bytes.hpp"
#include "core/utf8.hpp"
#include "network/data_file.hpp"

namespace jizdoplan {

namespace {

// A UTF-8 byte-order mark, which an editor may put before the first line.
constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";

bool isBlank(char32_t ch) { return ch == U' ' || ch == U'\t'; }
bool isDigit(char32_t ch) { return ch >= U'0' && ch <= U'9'; }

constexpr std::string_view HEX_DIGITS = "0123456789ABCDEF";

std::string hexByte(unsigned char byte) {
    return std::string("0x") + HEX_DIGITS[byte >> 4U] + HEX_DIGITS[byte & 0xFU];
}

// U+ and four hexadecimal digits, as the characters the names refuse are written.
std::string codePoint(char32_t ch) {
    std::string text = "U+";
    // Takes four bits at a time from the top: 0x202E gives 2, 0, 2, E, hence U+202E.
    for (int shift = 12; shift >= 0; shift -= 4) {
        text += HEX_DIGITS[(ch >> static_cast<unsigned>(shift)) & 0xFU];
    }
    return text;
}

// What a names file names, in the words of its reports: the thing itself ("zastávka 5 už
// má jméno"), of the thing ("číslo zastávky"), and the highest number it may name.
struct NamedThing {
    const char* itself;
    const char* ofIt;
    int most;
};

// One line of the file as characters, each with the byte where it starts.
struct LineCharacter {
    char32_t ch = 0;
    std::size_t start = 0;
};

// Reads one text once: the line number, the numbers already named and the collected names build up
// in the object and are not reset.
class NamesFile {
public:
    // firstLine_ has one element more than the highest number, so that a number indexes it
    // directly and element 0 stays unused.
    NamesFile(const DataText& text, const NamedThing& thing)
        : fileName_(shownName(text.name)),
          bytes_(text.bytes),
          thing_(thing),
          firstLine_(static_cast<std::size_t>(thing.most) + 1) {}

    // The line number moves on in the loop's own step, so reject sees the number of the line in
    // hand.
    NumberedNames read() {
        // The mark is skipped before decoding, so column 1 of the first line is the character
        // after it.
        const std::size_t first = bytes_.starts_with(BYTE_ORDER_MARK) ? BYTE_ORDER_MARK.size() : 0;
        for (std::size_t start = first; start < bytes_.size(); ++lineNumber_) {
            std::size_t end = bytes_.find('\n', start);
            // A last line without a line feed ends at the end of the text, and next then ends the
            // loop. A line feed at the very end opens no further line.
            const std::size_t next = end == std::string::npos ? bytes_.size() : end + 1;
            end = end == std::string::npos ? bytes_.size() : end;
            // The test end > start keeps an empty line from looking at the byte before it, which
            // for the first line would lie outside the text.
            if (end > start && bytes_[end - 1] == '\r') {
                --end;  // a line end of CR LF
            }
            readLine(decodeLine(std::string_view(bytes_).substr(start, end - start)),
                     std::string_view(bytes_).substr(start, end - start));
            start = next;
        }
        return names_;
    }

private:
    // The index counts from 0 and the column from 1. The index may equal the line's length: a line
    // "5" with no name is reported at column 2.
    [[noreturn]] void reject(std::size_t index, const std::string& what) const {
        throw RunTimeError(ERR_BAD_DATA, fileName_ + ":" + std::to_string(lineNumber_) + ":" +
                                             std::to_string(index + 1) + ": " + what);
    }

    // The whole line is checked before it is parsed, so a comment line too must be valid UTF-8
    // without refused characters. The number of characters collected so far is the index of the
    // one being read: a two-byte character moves pos by 2 but the column by 1.
    std::vector<LineCharacter> decodeLine(std::string_view line) const {
        std::vector<LineCharacter> characters;
        for (std::size_t pos = 0; pos < line.size();) {
            const auto character = utf8CharacterAt(line, pos);
            if (!character) {
                reject(characters.size(), "bajt " + hexByte(static_cast<unsigned char>(line[pos])) +
                                              " není znak v kódování UTF-8");
            }
            refuseCharacter(characters.size(), character->ch);
            characters.push_back({character->ch, pos});
            pos += character->length;
        }
        return characters;
    }

    // A tab passes here because it may also stand as a blank around the number and the name;
    // readLine refuses it inside a name.
    void refuseCharacter(std::size_t index, char32_t ch) const {
        switch (classifyNameCharacter(ch)) {
            case NameCharacter::ALLOWED:
                return;
            case NameCharacter::CONTROL:
                if (ch != U'\t') {  // refused within a name, after the number
                    reject(index,
                           "řídicí znak s kódem " + std::to_string(static_cast<unsigned>(ch)));
                }
                return;
            case NameCharacter::BIDI_CONTROL:
                // reject does not return, so control cannot fall into the next case.
                reject(index, "řídicí znak směru textu " + codePoint(ch));
            case NameCharacter::NOT_IN_XML:
                reject(index, "nepovolený znak " + codePoint(ch));
        }
    }

    std::string of(long number) const {
        return std::string(thing_.ofIt) + " " + std::to_string(number);
    }
    std::string itself(long number) const {
        return std::string(thing_.itself) + " " + std::to_string(number);
    }

    void readLine(const std::vector<LineCharacter>& characters, std::string_view line) {
        std::size_t i = 0;
        while (i < characters.size() && isBlank(characters[i].ch)) {
            ++i;
        }
        if (i == characters.size() || characters[i].ch == U'#') {
            return;
        }
        const std::size_t numberAt = i;
        long number = 0;
        while (i < characters.size() && isDigit(characters[i].ch)) {
            // With a bound of 60, "12345" goes 1, 12, 123 and stays at 123, which is still above
            // the bound, so the range check below rejects it without an overflow.
            if (number <= thing_.most) {  // grows no further: any run of digits is safe
                number = number * 10 + static_cast<long>(characters[i].ch - U'0');
            }
            ++i;
        }
        if (i == numberAt) {
            reject(numberAt, std::string("řádek nezačíná číslem ") + thing_.ofIt);
        }
        // A line that ends right after its number passes this check and is reported further down
        // as having an empty name.
        if (i < characters.size() && !isBlank(characters[i].ch)) {
            reject(i, std::string("za číslem ") + thing_.ofIt + " chybí mezera");
        }
        if (number < 1 || number > thing_.most) {
            // The report quotes the digits from the line, since number may have stopped growing
            // early. A digit is one byte long, so the last one's start plus 1 is the end of the
            // run.
            reject(numberAt, std::string("číslo ") + thing_.ofIt + " " +
                                 std::string(line.substr(
                                     characters[numberAt].start,
                                     characters[i - 1].start + 1 - characters[numberAt].start)) +
                                 " je mimo 1.." + std::to_string(thing_.most));
        }
        const auto slot = static_cast<std::size_t>(number);
        // The range check has already passed, so slot is a valid index here. Line numbers start at
        // 1, which leaves 0 free to mean not yet named.
        if (firstLine_[slot] != 0) {
            reject(numberAt,
                   itself(number) + " už má jméno z řádku " + std::to_string(firstLine_[slot]));
        }
        firstLine_[slot] = lineNumber_;

        while (i < characters.size() && isBlank(characters[i].ch)) {
            ++i;
        }
        std::size_t end = characters.size();
        // Stopping at i matters when only blanks follow the number: both ends then meet, and the
        // name is reported as empty.
        while (end > i && isBlank(characters[end - 1].ch)) {
            --end;
        }
        if (i == end) {
            reject(i, itself(number) + " má prázdné jméno");
        }
        // Blanks at both ends are already cut off, so a tab found here lies inside the name.
        for (std::size_t k = i; k < end; ++k) {
            if (characters[k].ch == U'\t') {
                reject(k, "tabulátor ve jménu " + of(number));
            }
        }
        if (end - i > MAX_NAME_CHARACTERS) {
            // The column is that of the first character beyond the limit.
            reject(i + MAX_NAME_CHARACTERS, "jméno " + of(number) + " má víc než " +
                                                std::to_string(MAX_NAME_CHARACTERS) + " znaků");
        }
        // The name ends where the first trailing blank starts, or with the line if there is none.
        // In "3 Hůrka " the name starts at byte 2 and the blank at byte 8, giving 6 bytes for 5
        // characters.
        const std::size_t endByte = end == characters.size() ? line.size() : characters[end].start;
        names_.name(static_cast<int>(number),
                    std::string(line.substr(characters[i].start, endByte - characters[i].start)));
    }

    std::string fileName_;
    // A view only, so the text given to the constructor must outlive the reader.
    std::string_view bytes_;
    NamedThing thing_;
    int lineNumber_ = 1;
    std::vector<int> firstLine_;  // [number]: the line that named it, 0 for none yet
    NumberedNames names_;
};

NamedThing stops(const NetworkLimits& limits) { return {"zastávka", "zastávky", limits.stops}; }
NamedThing lines(const NetworkLimits& limits) { return {"linka", "linky", limits.lines}; }

NumberedNames readOptionalNames(const std::filesystem::path& path, const NamedThing& thing) {
    // The local keeps the bytes alive until read() has returned, as NamesFile only views them.
    const std::optional<DataText> text = readOptionalDataText(path);
    return text ? NamesFile(*text, thing).read() : NumberedNames{};
}

}  // namespace

StopNames readStopNames(const std::filesystem::path& baseDir, const NetworkLimits& limits) {
    return readOptionalNames(dataFilePath(baseDir, STOP_NAMES_FILE), stops(limits));
}

StopNames readStopNames(const DataText& text, const NetworkLimits& limits) {
    return NamesFile(text, stops(limits)).read();
}

LineNames readLineNames(const std::filesystem::path& baseDir, const NetworkLimits& limits) {
    return readOptionalNames(dataFilePath(baseDir, LINE_NAMES_FILE), lines(limits));
}

LineNames readLineNames(const DataText& text, const NetworkLimits& limits) {
    return NamesFile(text, lines(limits)).read();
}

}  // namespace jizdoplan
