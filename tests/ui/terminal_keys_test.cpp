/*
 * Checks how terminal input becomes the bytes a console program reads: keysOfCharacter takes typed
 * characters and keysOfKeyCode takes curses key codes. The tables compare whole ConsoleKeys
 * values, built by two small helpers, so a wrong count of bytes fails as well as a wrong byte.
 */
#include "ui/terminal_keys.hpp"

#include <curses.h>
#include <gtest/gtest.h>

namespace jizdoplan {
namespace {

// The first member counts the bytes in use, so one(13) is {1, {13, 0}} and its second byte is only
// filler.
ConsoleKeys one(std::uint8_t byte) { return {1, {byte, 0}}; }
// The leading zero tells a scan code from a character: scan(59) is F1, while one(59) would be a
// semicolon.
ConsoleKeys scan(std::uint8_t code) { return {2, {0, code}}; }

TEST(TerminalKeys, CharactersBecomeTheirCodePageBytes) {
    struct Case {
        char32_t ch{};
        ConsoleKeys keys;
    } cases[] = {
        {U'\r', one(13)},
        {U'\n', one(13)},  // Enter, whatever the terminal sends
        {0x7F, one(8)},
        {U'\b', one(8)},  // Backspace as DEL or as BS
        {U'\t', one(9)},
        {0x1B, one(27)},
        {U'7', one('7')},
        {U',', one(',')},
        {U'a', one('a')},
        {U'ř', one(0xFD)},
        {U'Ž', one(0xA6)},
        {U'ů', one(0x85)},
        {U'═', one(0xCD)},
        {U'€', one(UNMAPPED_CHARACTER_KEY)},
        // Glyphs of control bytes are no control keys: a typed note is not Enter.
        {U'♪', one(UNMAPPED_CHARACTER_KEY)},
        {U'⌂', one(UNMAPPED_CHARACTER_KEY)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(keysOfCharacter(c.ch), c.keys) << static_cast<unsigned>(c.ch);
    }
}

// A character without a key of its own must not act as input, so its byte has to differ from the
// digits, separators, letters, Enter, Backspace and Esc listed here.
TEST(TerminalKeys, TheUnmappedKeyIsNothingAFieldAccepts) {
    const char32_t unicode = U'■';
    EXPECT_EQ(keysOfCharacter(unicode), one(UNMAPPED_CHARACTER_KEY));
    for (char accepted : std::string_view("0123456789,.AaNn\r\b\x1b")) {
        EXPECT_NE(UNMAPPED_CHARACTER_KEY, static_cast<std::uint8_t>(accepted));
    }
}

// F10 is 68 but F11 jumps to 133, so one offset cannot serve all function keys. KEY_ENTER and
// KEY_BACKSPACE match their typed forms, and keys without a counterpart give an empty ConsoleKeys.
TEST(TerminalKeys, KeysWithoutACharacterComeAsZeroAndTheirScanCode) {
    struct Case {
        int keyCode{};
        ConsoleKeys keys;
    } cases[] = {
        {KEY_F(1), scan(59)},    {KEY_F(10), scan(68)}, {KEY_F(11), scan(133)},
        {KEY_F(12), scan(134)},  {KEY_HOME, scan(71)},  {KEY_UP, scan(72)},
        {KEY_PPAGE, scan(73)},   {KEY_LEFT, scan(75)},  {KEY_RIGHT, scan(77)},
        {KEY_END, scan(79)},     {KEY_DOWN, scan(80)},  {KEY_NPAGE, scan(81)},
        {KEY_IC, scan(82)},      {KEY_DC, scan(83)},    {KEY_ENTER, one(13)},
        {KEY_BACKSPACE, one(8)}, {KEY_MOUSE, {}},       {KEY_F(30), {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(keysOfKeyCode(c.keyCode), c.keys) << c.keyCode;
    }
}

}  // namespace
}  // namespace jizdoplan
