#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace jizdoplan {

// One character of UTF-8 text and the bytes it takes.
struct Utf8Character {
    char32_t ch = 0;
    std::size_t length = 0;
};

// The character that starts at text[pos], or nothing when the bytes there are not UTF-8:
// a stray continuation byte, a sequence cut short, an overlong form, a surrogate or a
// value beyond U+10FFFF.
std::optional<Utf8Character> utf8CharacterAt(std::string_view text, std::size_t pos);

}  // namespace jizdoplan
