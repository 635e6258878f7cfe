#pragma once

#include <cstdint>
#include <vector>

namespace jizdoplan {

// The second column of a wide character: the cell before it holds the character.
inline constexpr char32_t WIDE_CHARACTER_TAIL = 0x110000;  // beyond every Unicode character

// One character cell: a code page 852 byte and its attribute
// (bits 0-3 foreground, 4-6 background, 7 blink; colours in the classic PC order).
// The stops' names are UTF-8 and may hold characters that the code page lacks: such a
// character keeps its own code in `unicode`, which a device shows where the terminal can,
// with the byte `ch` as its stand-in where it cannot. Every other text is bytes alone.
struct Cell {
    std::uint8_t ch = ' ';
    std::uint8_t attr = 0x07;
    char32_t unicode = 0;  // 0: the glyph of ch; or a character, or WIDE_CHARACTER_TAIL

    bool operator==(const Cell&) const = default;
};

// The screen as the console model holds it. Coordinates are 1-based screen columns and rows.
struct Screen {
    int width = 0;
    int height = 0;
    std::vector<Cell> cells;  // row by row
    int cursorX = 1;
    int cursorY = 1;
    std::uint64_t revision = 0;  // grows with every change, so a device can skip a repaint
    // The program draws this screen anew for the terminal's size whenever that changes: a
    // device waits for the new one rather than ask for a larger window.
    bool followsTerminal = false;

    Cell& at(int x, int y) { return cells[index(x, y)]; }
    const Cell& at(int x, int y) const { return cells[index(x, y)]; }

private:
    std::size_t index(int x, int y) const {
        return static_cast<std::size_t>(y - 1) * static_cast<std::size_t>(width) +
               static_cast<std::size_t>(x - 1);
    }
};

}  // namespace jizdoplan
