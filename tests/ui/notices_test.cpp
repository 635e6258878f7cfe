/*
 * Checks the red one-line notices for a wrong entry and for a route that does not exist. Both
 * stand in row rows / 2, sound a 500 Hz tone and wait for a key, but they end differently.
 * showInputError blanks the input field and leaves the key in the queue, while showNoRouteNotice
 * blanks the whole window and takes the key. Keys are queued before the call, and the notice is
 * read from the device's snapshot, as it is gone from the console's screen afterwards.
 */
#include "ui/notices.hpp"

#include <gtest/gtest.h>

#include "core/cp852.hpp"
#include "snapshot_device.hpp"

namespace jizdoplan {
namespace {

constexpr std::uint8_t FIELD_ATTR = 0x17;  // the normal foreground on blue
constexpr std::uint8_t NORMAL = 0x07;
constexpr std::uint8_t NOTICE_ATTR = 0x40;  // black on red

// A console whose window is an input field holding a half-typed entry, as the form has it
// when it raises a notice.
struct FieldFixture {
    // The window is the field itself: columns 22 to 26 of row 2, five cells of which the entry
    // fills three. The device is declared before the console, which is built on it.
    explicit FieldFixture(int rows) : device(80, rows), console(device) {
        console.setWindow(22, 2, 26, 2);
        console.setTextBackground(BLUE);
        console.clearWindow();
        console.writeText("12x");
    }
    SnapshotDevice device;
    Console console;
};

// The 80-column row with the notice in it; firstColumn counts from 1. The length is passed in
// because text.size() counts bytes, and an accented letter has two in UTF-8. Column 12 and length
// 55 give 11 blanks, the text and 14 blanks.
std::string noticeRow(int firstColumn, const std::string& text, int length) {
    return blanks(firstColumn - 1) + text + blanks(80 - (firstColumn - 1) - length);
}

TEST(InputErrorNotice, StandsAtItsRowAndColumnsAndBlanksTheFieldAfterwards) {
    struct Case {
        InputErrorKind kind;
        const char* text;
        int length;
        // Written out, not computed: (80 - length) / 2 gives 12, 9 and 7 for lengths 55, 61 and
        // 66, but 19 for 41, where the notice starts at 18.
        int firstColumn;
    } cases[] = {
        {InputErrorKind::stopNumber, "Číslo zastávky může být jen přirozené číslo od 1 do 60!", 55,
         12},
        {InputErrorKind::walkSpeed, "Rychlost chůze může být jen kladné reálné číslo menší než 30!",
         61, 9},
        {InputErrorKind::walkAllowance,
         "Čas maximální doby chůze může být jen celé nezáporné číslo do 999!", 66, 7},
        {InputErrorKind::hour, "Hodina smí být jen celé číslo od 0 do 23!", 41, 18},
        {InputErrorKind::minute, "Minuty smí být jen celé číslo od 0 do 59!", 41, 18},
    };
    for (const int rows : {25, 50}) {
        // Whole division: row 12 of 25 and row 25 of 50.
        const int noticeRowNo = rows / 2;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.text) + " on " + std::to_string(rows) + " rows");
            FieldFixture f(rows);
            f.device.type("7");
            // No highest stop is passed here, and the stop notice then names 60.
            showInputError(f.console, c.kind, 80, static_cast<std::uint8_t>(rows));

            ASSERT_EQ(f.device.snapshots().size(), 1U);
            const Screen& shown = f.device.snapshots()[0];
            EXPECT_EQ(rowText(shown, noticeRowNo), noticeRow(c.firstColumn, c.text, c.length));
            EXPECT_EQ(rowAttrs(shown, noticeRowNo),
                      attrRuns({{NORMAL, c.firstColumn - 1},
                                {NOTICE_ATTR, c.length},
                                {NORMAL, 80 - (c.firstColumn - 1) - c.length}}));
            EXPECT_EQ(rowText(shown, 2).substr(21, 5), "12x  ");  // the entry stays while shown

            const Screen& after = f.console.screen();
            EXPECT_EQ(rowText(after, noticeRowNo), blanks(80));
            EXPECT_EQ(rowAttrs(after, noticeRowNo), attrRuns({{NORMAL, 80}}));
            EXPECT_EQ(rowText(after, 2), blanks(80));
            // The field is blanked in its own blue, the notice's row in the normal colour.
            EXPECT_EQ(rowAttrs(after, 2), attrRuns({{NORMAL, 21}, {FIELD_ATTR, 5}, {NORMAL, 54}}));
            EXPECT_EQ(f.console.textAttr(), FIELD_ATTR);
            EXPECT_EQ(f.console.windowLeft(), 22);
            EXPECT_EQ(f.console.windowTop(), 2);
            EXPECT_EQ(f.console.windowRight(), 26);
            EXPECT_EQ(f.console.windowBottom(), 2);
            // The cursor is back at the field's first cell, so the next entry starts from the
            // beginning.
            EXPECT_EQ(f.console.whereX(), 1);
        }
    }
}

// The stop notice names the network's highest stop and stays centred: a longer number moves
// its start one column left.
TEST(InputErrorNotice, NamesTheHighestStopOfTheNetwork) {
    struct Case {
        std::uint16_t highestStop;
        int length;
        // The length is 53 characters and the digits of the number. The start is (80 - length) /
        // 2, so 55 and 56 both give 12 and only the fourth digit, with 57, moves it to 11.
        int firstColumn;
    } cases[] = {{60, 55, 12}, {99, 55, 12}, {999, 56, 12}, {1234, 57, 11}, {9999, 57, 11}};
    // An even and an odd height with the same middle row, 12.
    for (const int rows : {24, 25}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(c.highestStop) + " on " + std::to_string(rows) + " rows");
            FieldFixture f(rows);
            f.device.type("7");
            showInputError(f.console, InputErrorKind::stopNumber, 80,
                           static_cast<std::uint8_t>(rows), c.highestStop);
            ASSERT_EQ(f.device.snapshots().size(), 1U);
            const Screen& shown = f.device.snapshots()[0];
            const std::string text = "Číslo zastávky může být jen přirozené číslo od 1 do " +
                                     std::to_string(c.highestStop) + "!";
            EXPECT_EQ(rowText(shown, rows / 2), noticeRow(c.firstColumn, text, c.length));
            EXPECT_EQ(rowAttrs(shown, rows / 2),
                      attrRuns({{NORMAL, c.firstColumn - 1},
                                {NOTICE_ATTR, c.length},
                                {NORMAL, 80 - (c.firstColumn - 1) - c.length}}));
            EXPECT_EQ(rowText(f.console.screen(), rows / 2), blanks(80));
        }
    }
    // The other notices have no stop in them.
    FieldFixture f(25);
    f.device.type("7");
    // The highest stop is passed but must not show in a notice about the hour.
    showInputError(f.console, InputErrorKind::hour, 80, 25, 9999);
    EXPECT_EQ(rowText(f.device.snapshots()[0], 12),
              noticeRow(18, "Hodina smí být jen celé číslo od 0 do 23!", 41));
}

TEST(InputErrorNotice, BeepsThenWaitsForAKeyAndLeavesItWaiting) {
    FieldFixture f(25);
    // The key comes only at 1000 ms, long after the 20 ms tone. A clock of at least 1000
    // afterwards proves that the notice waited for it.
    f.device.typeKey('5', 1000);
    showInputError(f.console, InputErrorKind::hour, 80, 25);

    ASSERT_EQ(f.device.tones().size(), 1U);
    EXPECT_EQ(f.device.tones()[0].hz, 500U);
    EXPECT_EQ(f.device.tones()[0].stopMs - f.device.tones()[0].startMs, 20U);
    EXPECT_FALSE(f.device.toneSounding());
    EXPECT_GE(f.device.nowMs(), 1000U);
    // The key that ends the notice is not used up: the next readKey gets it.
    EXPECT_EQ(f.device.keysLeft(), 1U);
    EXPECT_EQ(f.console.readKey(), '5');
}

// F7 (0, "A") closes the notice whole: its scan code reaches no screen after it.
TEST(NoRouteNotice, TakesAFunctionKeyWhole) {
    using namespace std::string_literals;
    SnapshotDevice device(80, 25);
    Console console(device);
    console.setWindow(1, 6, 80, 25);
    device.type("\0A5"s);
    showNoRouteNotice(console, 80, 25);
    // Taking only the 0 would leave two keys, and the "A" would come before the "5".
    EXPECT_EQ(device.keysLeft(), 1U);
    EXPECT_FALSE(console.scanCodeNext());
    EXPECT_EQ(console.readKey(), '5');
}

TEST(NoRouteNotice, BlanksTheAreaBelowTheFormShowsTheNoticeAndTakesOneKey) {
    for (const int rows : {25, 50}) {
        SCOPED_TRACE(rows);
        SnapshotDevice device(80, rows);
        Console console(device);
        console.writeText("form row");
        console.setWindow(1, 6, 80, rows);
        console.setTextColor(WHITE);
        // Moves the text to row 7, the window's second row. The snapshot must show that row blank,
        // so the window is cleared before the notice is drawn.
        console.writeLine();
        console.writeText("Vyhledávám cestu..."_cp852);
        // Two keys, so that taking one can be told from taking none or both.
        device.type("xy");
        showNoRouteNotice(console, 80, static_cast<std::uint8_t>(rows));

        ASSERT_EQ(device.snapshots().size(), 1U);
        const Screen& shown = device.snapshots()[0];
        EXPECT_EQ(rowText(shown, 7), blanks(80));
        EXPECT_EQ(rowText(shown, rows / 2),
                  noticeRow(20, "Cesta podle vašich požadavků neexistuje!", 40));
        // Around the notice the row has the caller's white, 0x0F, because the window was cleared
        // in the colour in force. Beside an input error the row keeps the normal 0x07.
        EXPECT_EQ(rowAttrs(shown, rows / 2), attrRuns({{0x0F, 19}, {NOTICE_ATTR, 40}, {0x0F, 21}}));
        ASSERT_EQ(device.tones().size(), 1U);
        EXPECT_EQ(device.tones()[0].hz, 500U);

        const Screen& after = console.screen();
        EXPECT_EQ(rowText(after, 1).substr(0, 8), "form row");
        // The area is blank from the window's top to the last row, and the colour and the window
        // are again the caller's, so the next text can follow without setting them up.
        for (int y = 6; y <= rows; ++y) {
            EXPECT_EQ(rowText(after, y), blanks(80)) << y;
            EXPECT_EQ(rowAttrs(after, y), attrRuns({{0x0F, 80}})) << y;
        }
        EXPECT_EQ(device.keysLeft(), 1U);  // one key taken, the next one left
        EXPECT_EQ(console.textAttr(), 0x0F);
        EXPECT_EQ(console.windowTop(), 6);
        EXPECT_EQ(console.windowBottom(), rows);
    }
}

}  // namespace
}  // namespace jizdoplan
