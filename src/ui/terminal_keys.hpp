#pragma once

#include <array>
#include <cstdint>

namespace jizdoplan {

// What a typed character without a code page 852 byte reads as: the block, which no field
// of the program accepts (not a digit, comma, point or answer letter).
inline constexpr std::uint8_t UNMAPPED_CHARACTER_KEY = 0xFE;

// The console keys of one terminal key: none (a key the console does not know), one byte,
// or 0 followed by a scan code.
struct ConsoleKeys {
    std::uint8_t count = 0;
    std::array<std::uint8_t, 2> bytes{};

    bool operator==(const ConsoleKeys&) const = default;
};

// A character the terminal delivered (already decoded from the locale's encoding).
ConsoleKeys keysOfCharacter(char32_t ch);

// A key the terminal library reported by its key code (function and cursor keys).
ConsoleKeys keysOfKeyCode(int keyCode);

}  // namespace jizdoplan
