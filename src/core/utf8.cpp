/*
 * Decodes one UTF-8 character: the lead byte sets the length and first bits, continuation bytes
 * add six bits each, and the finished value is checked last.
 */
#include "core/utf8.hpp"

namespace jizdoplan {

namespace {

constexpr char32_t LAST_CHARACTER = 0x10FFFF;
constexpr char32_t FIRST_SURROGATE = 0xD800;
constexpr char32_t LAST_SURROGATE = 0xDFFF;

bool isContinuation(unsigned char byte) { return (byte & 0xC0U) == 0x80U; }

}  // namespace

// The caller must keep pos below text.size(), since the lead byte is read unchecked.
std::optional<Utf8Character> utf8CharacterAt(std::string_view text, std::size_t pos) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    std::size_t length = 0;
    char32_t ch = 0;
    char32_t lowest = 0;  // below it the same character has a shorter form
    if (lead < 0x80U) {
        return Utf8Character{lead, 1};
    }
    if ((lead & 0xE0U) == 0xC0U) {
        length = 2;
        ch = lead & 0x1FU;
        lowest = 0x80;
    } else if ((lead & 0xF0U) == 0xE0U) {
        length = 3;
        ch = lead & 0x0FU;
        lowest = 0x800;
    } else if ((lead & 0xF8U) == 0xF0U) {
        length = 4;
        ch = lead & 0x07U;
        lowest = 0x10000;
    } else {
        return std::nullopt;
    }
    // Tested before the loop, which would otherwise read past the end.
    if (text.size() - pos < length) {
        return std::nullopt;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[pos + i]);
        if (!isContinuation(byte)) {
            return std::nullopt;
        }
        // For C4 8D, 0x04 shifted by six plus 0x0D gives 0x10D, "č".
        ch = (ch << 6U) | (byte & 0x3FU);
    }
    // C0 80 decodes to 0, below 0x80, and is refused as overlong.
    if (ch < lowest || ch > LAST_CHARACTER || (ch >= FIRST_SURROGATE && ch <= LAST_SURROGATE)) {
        return std::nullopt;
    }
    return Utf8Character{ch, length};
}

}  // namespace jizdoplan
