/*
 * Exercises Console against a scripted device, so sizes, keys, time and breaks come from the test
 * and not from a terminal. Each test builds the device first and then the console on it, since the
 * console takes its size from the device. Writing changes only the console's own screen, which the
 * tests read back cell by cell or row by row; the device gets to see it when the console waits.
 * Window limits and screen reads count from the terminal's corner, while cursor positions count
 * from the window's corner, both starting at 1.
 */
#include "ui/console.hpp"

#include <gtest/gtest.h>

#include "core/cp852.hpp"
#include "core/run_time_error.hpp"
#include "support/screen_rows.hpp"
#include "support/screen_texts.hpp"
#include "support/scripted_device.hpp"

namespace jizdoplan {
namespace {

// The row is the whole screen's, not the window's, and comes as UTF-8. Offsets passed to substr
// are therefore bytes: they equal columns less one only while the cells before them are ASCII, and
// a glyph such as ☺ needs a length of 3.
std::string row(const Console& console, int y) { return rowText(console.screen(), y); }

using fixtures::blanks;

// The step lies between 25 and 26 rows: up to 25 counts as the 25-row mode, anything taller as the
// 50-row one. The width of 100 is kept as it is, but a height of 300 gives a window that ends at
// row 255.
TEST(ConsoleStart, TakesTheTerminalSizeAndReportsTallScreensAsFont8x8) {
    struct Case {
        int rows;
        std::uint16_t mode;
    } cases[] = {
        {24, MODE_80X25}, {25, MODE_80X25}, {26, MODE_80X50}, {50, MODE_80X50}, {300, MODE_80X50}};
    for (const Case& c : cases) {
        ScriptedDevice device(100, c.rows);
        Console console(device);
        EXPECT_EQ(console.modeInForce(), c.mode) << c.rows;
        EXPECT_EQ(console.windowRight(), 100);
        EXPECT_EQ(console.windowBottom(), std::min(c.rows, 255));  // the pop-ups take 8-bit sizes
        EXPECT_EQ(console.textAttr(), 0x07);
        EXPECT_EQ(console.normalAttr(), 0x07);
    }
}

// A taller terminal is cut to the rows asked for. Asking for 50 falls back to 43 when the terminal
// has 43 to 49 rows, and with 42 it ends in the 25-row mode. A terminal of exactly 24 rows gets
// 24, but one of 20 gets 25, more than it can show at once.
TEST(ConsoleTextMode, ObtainsTheRowsTheTerminalCanShow) {
    struct Case {
        int terminalRows;
        std::uint16_t asked;
        int rows;
        std::uint16_t mode;
    } cases[] = {
        {25, MODE_80X25, 25, MODE_80X25}, {60, MODE_80X25, 25, MODE_80X25},
        {24, MODE_80X25, 24, MODE_80X25}, {20, MODE_80X25, 25, MODE_80X25},
        {50, MODE_80X50, 50, MODE_80X50}, {55, MODE_80X50, 50, MODE_80X50},
        {43, MODE_80X50, 43, MODE_80X50}, {49, MODE_80X50, 43, MODE_80X50},
        {42, MODE_80X50, 25, MODE_80X25}, {24, MODE_80X50, 24, MODE_80X25},
    };
    for (const Case& c : cases) {
        ScriptedDevice device(120, c.terminalRows);
        Console console(device);
        // The blue background and the letter are there to be undone: without them the checks for
        // the normal attribute and for a blank first row would pass even if the mode change
        // cleared nothing.
        console.setTextBackground(BLUE);
        console.writeText("x");
        console.selectTextMode(c.asked);
        EXPECT_EQ(console.screen().width, 80);
        EXPECT_EQ(console.screen().height, c.rows) << c.terminalRows << " " << c.asked;
        EXPECT_EQ(console.windowBottom(), c.rows);
        EXPECT_EQ(console.modeInForce(), c.mode);
        EXPECT_EQ(console.textAttr(), console.normalAttr());
        EXPECT_EQ(row(console, 1), blanks(80));
    }
}

TEST(ConsoleWriting, WrapsAtTheWindowsRightEdgeAndScrollsAtItsBottom) {
    ScriptedDevice device(80, 25);
    Console console(device);
    // Five columns by two rows, so five letters fill a row exactly; column 11 is offset 10 in the
    // row text.
    console.setWindow(11, 3, 15, 4);
    console.writeText("abcde");  // fills the first row: the cursor moves on at once
    EXPECT_EQ(console.whereX(), 1);
    EXPECT_EQ(console.whereY(), 2);
    console.writeText("fghij");  // fills the bottom row: the window scrolls at once
    EXPECT_EQ(console.whereY(), 2);
    EXPECT_EQ(row(console, 3).substr(10, 5), "fghij");
    EXPECT_EQ(row(console, 4).substr(10, 5), blanks(5));
    EXPECT_EQ(row(console, 3).substr(0, 10), blanks(10));  // nothing outside the window
    // The colour changes after the bottom row was already blanked, so only a row added by the next
    // scroll can be blue. "klmno" fills row 4, moves up to row 3 and leaves that new row.
    console.setTextBackground(BLUE);
    console.writeText("klmno");
    EXPECT_EQ(console.screen().at(11, 4).attr, 0x17);  // the new row is blank in textAttr
    EXPECT_EQ(row(console, 3).substr(10, 5), "klmno");
}

// The steps build on one another's cursor. After "abc" it stands at 4, the backspace takes it to
// 3, and X replaces the c and brings it back to 4, which is the column the line feed must keep.
TEST(ConsoleWriting, ControlBytes) {
    ScriptedDevice device(80, 25);
    Console console(device);
    console.setWindow(5, 2, 20, 5);
    console.writeText("abc\bX");  // 8 moves back one column
    EXPECT_EQ(row(console, 2).substr(4, 4), "abX ");
    console.writeText("\n");  // 10 keeps the column
    EXPECT_EQ(console.whereX(), 4);
    EXPECT_EQ(console.whereY(), 2);
    console.writeText("\rY");  // 13 goes to the window's first column
    EXPECT_EQ(row(console, 3).substr(4, 1), "Y");
    console.writeText("\r\b\b");  // 8 stops at the left edge
    EXPECT_EQ(console.whereX(), 1);
    console.writeText("\a");
    EXPECT_EQ(device.bells(), 1);
    console.writeChar(1);  // other control bytes are glyphs
    EXPECT_EQ(row(console, 3).substr(4, 3), "☺");
}

// A width is a minimum: 7 and -5 are filled with blanks on the left to three cells, while 12345
// keeps its five digits and a width of 0 adds nothing. The cells sum to 3 + 3 + 5 + 2 + 2 = 15.
TEST(ConsoleWriting, PadsToTheWidth) {
    ScriptedDevice device(80, 25);
    Console console(device);
    console.writeInt(7, 3);
    console.writeInt(-5, 3);
    console.writeInt(12345, 3);
    console.writeText("ab", 0);
    console.writeChar('c', 2);
    console.writeLine();
    console.writeText("č"_cp852);
    EXPECT_EQ(row(console, 1).substr(0, 15), "  7 -512345ab c");
    EXPECT_EQ(row(console, 2).substr(0, 3), "č ");
}

TEST(ConsoleWindow, IgnoresBadWindowsAndPositions) {
    ScriptedDevice device(80, 25);
    Console console(device);
    console.setWindow(10, 5, 30, 8);
    const auto same = [&] {
        return console.windowLeft() == 10 && console.windowTop() == 5 &&
               console.windowRight() == 30 && console.windowBottom() == 8;
    };
    // One limit is broken at a time: left past right, top past bottom, left below 1, right past 80
    // and bottom past 25. A refused window must leave the former one whole, not take over the
    // limits that were valid.
    console.setWindow(31, 5, 30, 8);
    EXPECT_TRUE(same());
    console.setWindow(10, 9, 30, 8);
    EXPECT_TRUE(same());
    console.setWindow(0, 5, 30, 8);
    EXPECT_TRUE(same());
    console.setWindow(10, 5, 81, 8);
    EXPECT_TRUE(same());
    console.setWindow(10, 5, 30, 26);
    EXPECT_TRUE(same());
    console.gotoXY(3, 2);
    EXPECT_EQ(console.whereX(), 3);
    // The window is 21 columns by 4 rows, so column 22, row 5 and column 0 each lie just outside,
    // though the first two exist on the screen. The cursor has to stay at 3, 2.
    console.gotoXY(22, 1);
    console.gotoXY(1, 5);
    console.gotoXY(0, 1);
    EXPECT_EQ(console.whereX(), 3);
    EXPECT_EQ(console.whereY(), 2);
}

TEST(ConsoleWindow, ClearFillsTheWindowInTheTextAttribute) {
    ScriptedDevice device(80, 25);
    Console console(device);
    console.setWindow(3, 2, 5, 3);
    console.setTextBackground(RED);
    console.setTextColor(YELLOW);
    console.clearWindow();
    // Red is 4 in the high half of the attribute and yellow 14 in the low half, giving 0x4E. The
    // cell at column 6 is the first one right of the window and keeps its old attribute.
    EXPECT_EQ(console.screen().at(3, 2).attr, 0x4E);
    EXPECT_EQ(console.screen().at(5, 3).attr, 0x4E);
    EXPECT_EQ(console.screen().at(6, 3).attr, 0x07);
    EXPECT_EQ(console.whereX(), 1);
    EXPECT_EQ(console.whereY(), 1);
}

TEST(ConsoleDevice, ShowsOnWaitAndStopsOnBreak) {
    ScriptedDevice device(80, 25);
    Console console(device);
    console.writeText("abc");
    EXPECT_EQ(device.showCount(), 0);
    device.type("x");
    EXPECT_EQ(console.readKey(), 'x');
    EXPECT_EQ(device.showCount(), 1);
    EXPECT_EQ(rowText(*device.shown(), 1).substr(0, 3), "abc");
    console.toneOn(18);
    // The second tone replaces the first before any time passes, so only the one of 19 Hz is
    // recorded. The 20 ms come from the delay, which runs on the device's clock.
    console.toneOn(19);
    console.delayMs(20);
    console.toneOff();
    ASSERT_EQ(device.tones().size(), 1U);
    EXPECT_EQ(device.tones()[0].hz, 19U);
    EXPECT_EQ(device.tones()[0].stopMs - device.tones()[0].startMs, 20U);
    device.requestBreak();
    try {
        console.writeText("y");
        FAIL() << "no break";
    } catch (const RunTimeError& error) {
        EXPECT_EQ(error.errorNumber(), ERR_CTRL_BREAK);
    }
    // The break was used up by the write that reported it: this read finds no key in the script
    // and fails for that reason, not with a second break.
    EXPECT_THROW(console.readKey(), ScriptExhausted);
}

// Names: what code page 852 has becomes its bytes, the rest cells of its own character with
// a stand-in byte; a wide character takes two cells and starts on the next row rather than
// in the window's last column; a combining accent takes none.
TEST(ConsoleUtf8, WritesANamesCharactersIntoCellsOfTheirWidth) {
    ScriptedDevice device(80, 25);
    Console console(device);
    console.setWindow(1, 1, 10, 3);
    console.setTextAttr(0x1E);
    console.writeUtf8("Žďár λ…駅");
    const Screen& screen = console.screen();
    const Cell expected[] = {
        {0xA6, 0x1E, 0},   {0xD4, 0x1E, 0},    {0xA0, 0x1E, 0},
        {'r', 0x1E, 0},    {' ', 0x1E, 0},     {'?', 0x1E, U'λ'},
        {'.', 0x1E, U'…'}, {'?', 0x1E, U'駅'}, {'?', 0x1E, WIDE_CHARACTER_TAIL}};
    // Seven narrow characters and one wide one make nine cells, which leaves the cursor in column
    // 10, the window's last. The next write starts from there.
    for (int x = 1; x <= 9; ++x) {
        EXPECT_EQ(screen.at(x, 1), expected[x - 1]) << x;
    }
    EXPECT_EQ(console.whereX(), 10);

    console.writeUtf8("駅e\u0301");
    EXPECT_EQ(screen.at(10, 1), (Cell{' ', 0x1E, 0}));  // left blank: the wide one moved on
    EXPECT_EQ(screen.at(1, 2), (Cell{'?', 0x1E, U'駅'}));
    EXPECT_EQ(screen.at(2, 2), (Cell{'?', 0x1E, WIDE_CHARACTER_TAIL}));
    EXPECT_EQ(screen.at(3, 2), (Cell{'e', 0x1E, 0}));
    EXPECT_EQ(console.whereX(), 4);  // the accent took no cell
    EXPECT_EQ(row(console, 2), "駅e" + blanks(7) + std::string(70, ' '));
}

}  // namespace
}  // namespace jizdoplan
