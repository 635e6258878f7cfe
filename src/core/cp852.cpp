/*
 * Converts whole strings between code page 852 and UTF-8, one character at a time through its
 * Unicode code point.
 */
#include "core/cp852.hpp"

#include <stdexcept>

namespace jizdoplan {

void appendUtf8(std::string& out, char32_t ch) {
    auto put = [&out](unsigned value) {
        out.push_back(static_cast<char>(static_cast<unsigned char>(value)));
    };
    const auto c = static_cast<unsigned>(ch);
    if (c < 0x80) {
        put(c);
    } else if (c < 0x800) {
        // "ě" is U+011B: the upper bits give 0xC4, the low six 0x9B.
        put(0xC0 | (c >> 6));
        put(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        put(0xE0 | (c >> 12));
        put(0x80 | ((c >> 6) & 0x3F));
        put(0x80 | (c & 0x3F));
    } else {
        put(0xF0 | (c >> 18));
        put(0x80 | ((c >> 12) & 0x3F));
        put(0x80 | ((c >> 6) & 0x3F));
        put(0x80 | (c & 0x3F));
    }
}

std::string cp852ToUtf8(std::string_view cp852Text) {
    std::string out;
    out.reserve(cp852Text.size() * 2);
    for (char byte : cp852Text) {
        appendUtf8(out, cp852ToUnicode(static_cast<std::uint8_t>(byte)));
    }
    return out;
}

std::string utf8ToCp852(std::string_view utf8Text) {
    std::string out;
    for (std::size_t pos = 0; pos < utf8Text.size();) {
        // The decoder moves pos at least one byte even on a malformed sequence, so the loop ends;
        // the U+FFFD it then gives is not in the table and leads to the throw.
        const int byte = unicodeToCp852(decodeUtf8(utf8Text, pos));
        if (byte < 0) {
            throw std::invalid_argument("character not in code page 852");
        }
        out.push_back(static_cast<char>(static_cast<unsigned char>(byte)));
    }
    return out;
}

}  // namespace jizdoplan
