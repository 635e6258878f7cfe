/*
 * Checks the resolution dialog and the question about another search on a simulated terminal. Each
 * test queues its keys on a SnapshotDevice before it calls the dialog, since the call returns only
 * after an answer. What was on show during the wait is then read from the device's snapshots, and
 * what the dialog left behind from the console: its screen, window, colour and mode.
 */
#include "ui/dialogs.hpp"

#include <gtest/gtest.h>

#include "snapshot_device.hpp"

namespace jizdoplan {

namespace {

using namespace std::string_literals;

// The high four bits are the background and the low four the foreground, here light grey on black.
constexpr std::uint8_t NORMAL = 0x07;
constexpr std::uint8_t BOX_ATTR = 0x1E;  // yellow on blue

TEST(ResolutionDialog, ClearsTheScreenAndStandsAtColumns14To64) {
    struct Case {
        int rows;
        // The box has nine rows, four of them above the middle row: 25 / 2 - 4 = 8 and 50 / 2 - 4
        // = 21.
        int topRow;
    } cases[] = {{25, 8}, {50, 21}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows);
        SnapshotDevice device(80, c.rows);
        Console console(device);
        console.writeText("title left over");
        device.type("1");
        chooseResolution(console, 80, static_cast<std::uint8_t>(c.rows));

        ASSERT_EQ(device.snapshots().size(), 1U);
        const Screen& shown = device.snapshots()[0];
        for (int y = 1; y <= c.rows; ++y) {
            const int line = y - c.topRow;
            if (line >= 0 && line < 9) {
                EXPECT_EQ(rowText(shown, y),
                          blanks(13) + fixtures::RESOLUTION_BOX[static_cast<std::size_t>(line)] +
                              blanks(16))
                    << y;
                EXPECT_EQ(rowAttrs(shown, y),
                          attrRuns({{NORMAL, 13}, {BOX_ATTR, 51}, {NORMAL, 16}}))
                    << y;
            } else {
                EXPECT_EQ(rowText(shown, y), blanks(80)) << y;
                EXPECT_EQ(rowAttrs(shown, y), attrRuns({{NORMAL, 80}})) << y;
            }
        }
    }
}

TEST(ResolutionDialog, TakesOnly1Or2AndSelectsTheModeTheScreenCanShow) {
    struct Case {
        int terminalRows;
        // Literals with a 0 in them need the s suffix, as a plain one would end at the 0. The "\0"
        // stands apart from a digit after it, because "\01" would be a single octal escape.
        std::string keys;
        std::uint16_t mode;
        // The height of the console's screen afterwards. A 43-row terminal still gets MODE_80X50
        // but has only its own 43 rows, while choosing 1 on 50 rows leaves a screen of 25.
        int rows;
    } cases[] = {
        {50, "2", MODE_80X50, 50},
        {50, "\x1b\r3a\0H1"s, MODE_80X25, 25},  // Esc, Enter, others and an arrow key ignored
        {50, "\x1b\r2"s, MODE_80X50, 50},
        // A key without a character is skipped whole, whatever its scan code reads as.
        {50,
         "\0"
         "1"
         "2"s,
         MODE_80X50, 50},
        {50,
         "\0"
         "2"
         "\0H1"s,
         MODE_80X25, 25},
        {43, "2", MODE_80X50, 43},
        {25, "2", MODE_80X25, 25},  // no room for 50 rows: recorded as 80 x 25
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        SnapshotDevice device(80, c.terminalRows);
        Console console(device);
        device.type(c.keys);
        EXPECT_EQ(chooseResolution(console, 80, static_cast<std::uint8_t>(c.terminalRows)), c.mode);
        EXPECT_EQ(console.modeInForce(), c.mode);
        EXPECT_EQ(console.screen().height, c.rows);
        EXPECT_EQ(console.windowBottom(), c.rows);
        EXPECT_EQ(console.textAttr(), NORMAL);
        for (int y = 1; y <= c.rows; ++y) {
            EXPECT_EQ(rowText(console.screen(), y), blanks(80)) << y;
        }
        // The ignored keys must have been read too, and without a sound.
        EXPECT_EQ(device.keysLeft(), 0U);
        EXPECT_TRUE(device.tones().empty());
        EXPECT_EQ(device.bells(), 0);
    }
}

TEST(ResolutionDialog, FollowsATerminalResizedWhileItWaits) {
    SnapshotDevice device(120, 40);
    Console console(device);
    console.writeText("title left over");
    // The times put the resize between the first drawing and the answer. The ignored key at 1500
    // ms shows that the dialog goes on waiting in the new size.
    device.resizeAt(1000, 90, 30);
    device.typeKey('x', 1500);  // ignored, after the resize
    device.typeKey('2', 2000);
    EXPECT_EQ(chooseResolution(console, 120, 40), MODE_80X25);  // 30 rows: no room for 50

    // The last snapshot is the one after the resize. The box stands by the terminal's present
    // size, not by the 120 x 40 passed in: 18 + 51 + 21 = 90 columns.
    const Screen& shown = device.snapshots().back();
    ASSERT_EQ(shown.width, 90);
    ASSERT_EQ(shown.height, 30);
    for (int y = 1; y <= 30; ++y) {
        const int line = y - 11;  // rows 15 - 4 to 15 + 4
        if (line >= 0 && line < 9) {
            EXPECT_EQ(
                rowText(shown, y),
                blanks(18) + fixtures::RESOLUTION_BOX[static_cast<std::size_t>(line)] + blanks(21))
                << y;
            EXPECT_EQ(rowAttrs(shown, y), attrRuns({{NORMAL, 18}, {BOX_ATTR, 51}, {NORMAL, 21}}))
                << y;
        } else {
            EXPECT_EQ(rowText(shown, y), blanks(90)) << y;
        }
    }
    // The chosen mode has a fixed size of its own, so the screen is 80 x 25 although the terminal
    // has 90 x 30.
    EXPECT_EQ(console.screen().width, 80);
    EXPECT_EQ(console.screen().height, 25);
    EXPECT_FALSE(console.screen().followsTerminal);
}

// The area below the query form is the caller's window, as after a route listing.
struct BelowFormFixture {
    // The form's text is in row 1, outside the window that is set next, so a prompt that cleared
    // too much would wipe it. The listing begins at the window's first row, 6.
    BelowFormFixture() : console(device) {
        console.writeText("form");
        console.setWindow(1, 6, 80, 25);
        console.setTextColor(WHITE);
        console.writeText("listing");
    }
    // Members are built in order of declaration, and the console needs the device, so the device
    // stays first.
    SnapshotDevice device{80, 25};
    Console console;
};

TEST(ContinuePrompt, StandsAtColumns21To57Rows11To13AndLeavesTheAreaBelowTheFormBlank) {
    BelowFormFixture f;
    f.device.type("a");
    askAnotherSearch(f.console, 80, 25);

    ASSERT_EQ(f.device.snapshots().size(), 1U);
    const Screen& shown = f.device.snapshots()[0];
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(rowText(shown, 11 + i),
                  blanks(20) + fixtures::CONTINUE_PROMPT[static_cast<std::size_t>(i)] + blanks(23));
        EXPECT_EQ(rowAttrs(shown, 11 + i), attrRuns({{NORMAL, 20}, {BOX_ATTR, 37}, {NORMAL, 23}}));
    }
    EXPECT_EQ(rowText(shown, 6).substr(0, 7), "listing");  // the prompt clears nothing first

    const Screen& after = f.console.screen();
    EXPECT_EQ(rowText(after, 1).substr(0, 4), "form");
    for (int y = 6; y <= 25; ++y) {
        EXPECT_EQ(rowText(after, y), blanks(80)) << y;
        // The blanked area keeps the prompt's yellow foreground, while the text colour returns to
        // the caller's white, 0x0F.
        EXPECT_EQ(rowAttrs(after, y), attrRuns({{0x0E, 80}})) << y;  // yellow on black
    }
    EXPECT_EQ(f.console.textAttr(), 0x0F);
    EXPECT_EQ(f.console.windowTop(), 6);
}

TEST(ContinuePrompt, NStopsASearchesAgainOtherKeysAreIgnored) {
    struct Case {
        std::string keys;
        // The value that askAnotherSearch returns: true means that the user wants no further
        // search.
        bool stop;
    } cases[] = {
        {"A", false},
        {"a", false},
        {"N", true},
        {"n", true},
        {"xY1\r\x1b\0Kn"s, true},
        {" j\0Pa"s, false},
        // F7 comes as 0 and "A", and no key without a character is an answer.
        {"\0An"s, true},
        {"\0N\0a\0nA"s, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        BelowFormFixture f;
        f.device.type(c.keys);
        EXPECT_EQ(askAnotherSearch(f.console, 80, 25), c.stop);
        EXPECT_EQ(f.device.keysLeft(), 0U);
        EXPECT_TRUE(f.device.tones().empty());
        EXPECT_EQ(f.device.bells(), 0);
    }
}

// A scan code left waiting by a 0 read before the question (F7: 0, "A") is no answer.
TEST(ContinuePrompt, TheScanCodeOfAKeyThatClosedTheNoticeBeforeIsNoAnswer) {
    BelowFormFixture f;
    f.device.type("\0An"s);
    // Reading the 0 leaves its "A" waiting. Taken as a letter, that "A" would mean another search
    // and the result would be false; the true can come only from the "n" after it.
    ASSERT_EQ(f.console.readKey(), 0);
    EXPECT_TRUE(askAnotherSearch(f.console, 80, 25));
    EXPECT_EQ(f.device.keysLeft(), 0U);
}

}  // namespace
}  // namespace jizdoplan
