#include "ui/terminal_keys.hpp"

#include <curses.h>

#include "core/cp852.hpp"

namespace jizdoplan {

namespace {
constexpr std::uint8_t ENTER = 13;
constexpr std::uint8_t BACKSPACE = 8;
constexpr std::uint8_t DELETE_CHARACTER = 127;
constexpr char32_t FIRST_NON_ASCII = 0x80;
constexpr int FIRST_GRAPHIC_BYTE = 32;

ConsoleKeys one(std::uint8_t byte) { return {1, {byte, 0}}; }
ConsoleKeys scanCode(std::uint8_t code) { return {2, {0, code}}; }

struct KeyCodeScan {
    int keyCode;
    std::uint8_t scan;
};

// The PC scan codes of the keys without a character. The keypad's corner keys are the
// cursor keys they stand for.
constexpr KeyCodeScan SCAN_CODES[] = {
    {KEY_F(1), 59},   {KEY_F(2), 60},   {KEY_F(3), 61}, {KEY_F(4), 62},  {KEY_F(5), 63},
    {KEY_F(6), 64},   {KEY_F(7), 65},   {KEY_F(8), 66}, {KEY_F(9), 67},  {KEY_F(10), 68},
    {KEY_F(11), 133}, {KEY_F(12), 134}, {KEY_HOME, 71}, {KEY_A1, 71},    {KEY_UP, 72},
    {KEY_PPAGE, 73},  {KEY_A3, 73},     {KEY_LEFT, 75}, {KEY_B2, 76},    {KEY_RIGHT, 77},
    {KEY_END, 79},    {KEY_C1, 79},     {KEY_DOWN, 80}, {KEY_NPAGE, 81}, {KEY_C3, 81},
    {KEY_IC, 82},     {KEY_DC, 83},     {KEY_BTAB, 15},
};
}  // namespace

ConsoleKeys keysOfCharacter(char32_t ch) {
    switch (ch) {
        case U'\r':
        case U'\n':
            return one(ENTER);
        case DELETE_CHARACTER:  // what most terminals send for Backspace
            return one(BACKSPACE);
        default:
            break;
    }
    if (ch < FIRST_NON_ASCII) {
        return one(static_cast<std::uint8_t>(ch));
    }
    // A character whose byte is only the glyph of a control byte (a typed "♪" is not
    // Enter) counts as one without a byte.
    const int byte = unicodeToCp852(ch);
    if (byte < FIRST_GRAPHIC_BYTE || byte == DELETE_CHARACTER) {
        return one(UNMAPPED_CHARACTER_KEY);
    }
    return one(static_cast<std::uint8_t>(byte));
}

ConsoleKeys keysOfKeyCode(int keyCode) {
    switch (keyCode) {
        case KEY_ENTER:
            return one(ENTER);
        case KEY_BACKSPACE:
            return one(BACKSPACE);
        default:
            break;
    }
    for (const KeyCodeScan& entry : SCAN_CODES) {
        if (entry.keyCode == keyCode) {
            return scanCode(entry.scan);
        }
    }
    return {};
}

}  // namespace jizdoplan
