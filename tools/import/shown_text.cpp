/*
 * Makes text from a feed printable, byte by byte. cutName cleans before it trims, so that blanks
 * made from control characters at the edges go too and don't use up the limit.
 */
#include "tools/import/shown_text.hpp"

namespace jizdoplan {

namespace {

constexpr unsigned char DEL = 0x7F;
constexpr unsigned char C1_LEAD = 0xC2;  // U+0080..U+009F are C2 80..C2 9F
constexpr unsigned char C1_LAST = 0x9F;

// In UTF-8 the bytes 10xxxxxx continue a character and never begin one.
bool continuation(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

std::string trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

std::string shownText(std::string_view text) {
    std::string shown;
    for (std::size_t k = 0; k < text.size(); ++k) {
        const auto byte = static_cast<unsigned char>(text[k]);
        if (byte < 0x20 || byte == DEL) {
            shown += ' ';
        } else if (byte == C1_LEAD && k + 1 < text.size() &&
                   static_cast<unsigned char>(text[k + 1]) <= C1_LAST) {
            shown += ' ';
            // Skips the second byte, so that one control character gives one blank.
            ++k;
        } else {
            shown += text[k];
        }
    }
    return shown;
}

std::string cutName(std::string_view name, std::size_t limit) {
    const std::string shown = trimmed(shownText(name));
    std::size_t characters = 0;
    std::size_t end = 0;
    while (end < shown.size() && characters < limit) {
        ++end;
        // Takes the whole sequence: "č" has two bytes but counts once.
        while (end < shown.size() && continuation(shown[end])) {
            ++end;
        }
        ++characters;
    }
    // The cut may fall after a blank: "Nové Město" at 5 gives "Nové ", trimmed to "Nové".
    return trimmed(shown.substr(0, end));
}

}  // namespace jizdoplan
