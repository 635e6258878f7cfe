#include "ui/title_screen.hpp"

#include <gtest/gtest.h>

#include <optional>

#include "snapshot_device.hpp"

namespace jizdoplan {
namespace {

constexpr std::uint8_t NORMAL = 0x07;
constexpr std::uint8_t BOX_ATTR = 0x1E;  // yellow on blue

TEST(TitleScreen, DrawsTheBoxAtColumns17To62AndParksTheCursorOnABlackCell) {
    struct Case {
        int rows;
        int topRow;
    } cases[] = {{25, 8}, {50, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows);
        SnapshotDevice device(80, c.rows);
        Console console(device);
        console.writeText("shell prompt left over");
        device.type("x");
        showTitle(console);

        const Screen& screen = console.screen();
        for (int y = 1; y <= c.rows; ++y) {
            const int line = y - c.topRow;
            if (line >= 0 && line < 9) {
                EXPECT_EQ(
                    rowText(screen, y),
                    blanks(16) + fixtures::TITLE_BOX[static_cast<std::size_t>(line)] + blanks(18))
                    << y;
                EXPECT_EQ(rowAttrs(screen, y),
                          attrRuns({{NORMAL, 16}, {BOX_ATTR, 46}, {NORMAL, 18}}))
                    << y;
            } else if (y == c.rows) {
                EXPECT_EQ(rowText(screen, y), blanks(80));
                EXPECT_EQ(rowAttrs(screen, y), attrRuns({{NORMAL, 77}, {0x00, 1}, {NORMAL, 2}}));
            } else {
                EXPECT_EQ(rowText(screen, y), blanks(80)) << y;
                EXPECT_EQ(rowAttrs(screen, y), attrRuns({{NORMAL, 80}})) << y;
            }
        }
        // While the title waits, the cursor rests on the black cell.
        const Screen& waiting = device.snapshots().front();
        EXPECT_EQ(waiting.cursorX, 78);
        EXPECT_EQ(waiting.cursorY, c.rows);
        EXPECT_EQ(screen.cursorX, 78);
        EXPECT_EQ(screen.cursorY, c.rows);

        EXPECT_EQ(console.textAttr(), 0x0F);  // white on black
        EXPECT_EQ(console.windowLeft(), 1);
        EXPECT_EQ(console.windowTop(), 1);
        EXPECT_EQ(console.windowRight(), 80);
        EXPECT_EQ(console.windowBottom(), c.rows);
    }
}

// Every tone but the last sounds through one full wait; the last stops as soon as it has
// started (the key or the end of the tune is noticed right after it). The clock is the
// scripted device's virtual one.
void expectTune(const ScriptedDevice& device, const std::vector<unsigned>& hz,
                std::uint64_t waitMs) {
    const auto& tones = device.tones();
    ASSERT_EQ(tones.size(), hz.size());
    EXPECT_EQ(tones.front().startMs, waitMs);
    for (std::size_t i = 0; i < tones.size(); ++i) {
        EXPECT_EQ(tones[i].hz, hz[i]) << i;
        const std::uint64_t lasted = tones[i].stopMs - tones[i].startMs;
        if (i + 1 < tones.size()) {
            EXPECT_GE(lasted, waitMs) << i;
            EXPECT_LT(lasted, waitMs + 5) << i;
        } else {
            EXPECT_LT(lasted, 5U);
        }
    }
    EXPECT_FALSE(device.toneSounding());
}

struct TuneCase {
    std::optional<std::uint64_t> keyAtMs;
    std::vector<unsigned> hz;
};

TEST(TitleScreen, RisingTuneEndsAtAWaitingKeyAndTheTitleTakesExactlyOneKey) {
    const TuneCase cases[] = {
        {5000, {100, 200, 300, 400, 500, 600, 700, 800, 900, 1000}},  // no key during the tune
        {0, {100}},                                                   // typed before the title
        {400, {100, 200, 300}},
    };
    for (const TuneCase& c : cases) {
        SCOPED_TRACE(*c.keyAtMs);
        ScriptedDevice device(80, 25);
        Console console(device);
        device.typeKey('1', *c.keyAtMs);
        device.typeKey('2', *c.keyAtMs);  // the resolution dialog's key
        showTitle(console);

        expectTune(device, c.hz, 150);
        EXPECT_GE(device.nowMs(), *c.keyAtMs);  // the title stays until the key
        EXPECT_EQ(device.keysLeft(), 1U);
        EXPECT_EQ(console.readKey(), '2');
    }
}

TEST(TitleScreen, TakesAFunctionKeyWhole) {
    ScriptedDevice device(80, 25);
    Console console(device);
    device.typeKey(0, 400);  // F7: 0 and its scan code
    device.typeKey('A', 400);
    device.typeKey('2', 400);
    showTitle(console);
    EXPECT_EQ(device.keysLeft(), 1U);
    EXPECT_EQ(console.readKey(), '2');
}

// Where the box stands on a screen: its top-left cell and the rows it takes, as text.
std::string boxDiffers(const Screen& screen, int left, int top) {
    std::string problems;
    for (int i = 0; i < 9; ++i) {
        const std::string row = rowText(screen, top + i);
        const std::string& line = fixtures::TITLE_BOX[static_cast<std::size_t>(i)];
        if (row.find(line) != static_cast<std::size_t>(left - 1)) {
            problems += "row " + std::to_string(top + i) + ": " + row + "\n";
        }
    }
    return problems;
}

// Started on a large terminal that then shrinks or grows, during the tune or while the
// title waits for its key: the start-up screen takes the terminal's new size (at least
// 80 x 24, at most 255 x 255) and the title stands in its middle again.
TEST(TitleScreen, FollowsATerminalResizedWhileItIsShown) {
    struct Case {
        std::uint64_t atMs;
        int columns, rows;
        int width, height;  // the screen's
        int left, top;      // the box's
    } cases[] = {
        {500, 200, 60, 200, 60, 77, 25},      {3000, 200, 60, 200, 60, 77, 25},
        {3000, 300, 100, 255, 100, 104, 45},  // the size it started with
        {3000, 120, 40, 120, 40, 37, 15},     {3000, 80, 24, 80, 24, 17, 7},
        {3000, 70, 20, 80, 24, 17, 7},  // too small: the terminal is asked to grow
        {3000, 400, 300, 255, 255, 104, 123},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.columns) + "x" + std::to_string(c.rows) + " at " +
                     std::to_string(c.atMs));
        SnapshotDevice device(300, 100);
        Console console(device);
        device.resizeAt(c.atMs, c.columns, c.rows);
        device.typeKey('x', 5000);
        showTitle(console);

        const Screen& screen = console.screen();
        EXPECT_EQ(screen.width, c.width);
        EXPECT_EQ(screen.height, c.height);
        EXPECT_EQ(boxDiffers(screen, c.left, c.top), "");
        EXPECT_EQ(screen.cursorX, c.width - 2);
        EXPECT_EQ(screen.cursorY, c.height);
        EXPECT_EQ(console.windowRight(), c.width);
        EXPECT_EQ(console.windowBottom(), c.height);
        EXPECT_EQ(console.textAttr(), 0x0F);
        EXPECT_FALSE(screen.followsTerminal);  // the screens after the title keep their size
        EXPECT_EQ(device.keysLeft(), 0U);
    }
}

TEST(Farewell, WritesTwoLinesInTheStartupColours) {
    ScriptedDevice device(80, 25);
    Console console(device);
    showFarewell(console);
    const Screen& screen = console.screen();
    EXPECT_EQ(rowText(screen, 1), "Jizdoplan v 1.0" + blanks(65));
    EXPECT_EQ(rowText(screen, 2), "Vilem Zakos  01/2001" + blanks(60));
    EXPECT_EQ(rowAttrs(screen, 1), attrRuns({{NORMAL, 80}}));
    EXPECT_EQ(rowAttrs(screen, 2), attrRuns({{NORMAL, 80}}));
    EXPECT_EQ(screen.cursorX, 1);
    EXPECT_EQ(screen.cursorY, 3);
}

TEST(Farewell, FallingTuneEndsAtAWaitingKeyAndLeavesTheKeyWaiting) {
    const TuneCase cases[] = {
        {std::nullopt, {1000, 900, 800, 700, 600, 500, 400, 300, 200, 100}},
        {0, {1000}},
        {250, {1000, 900, 800}},
    };
    for (const TuneCase& c : cases) {
        SCOPED_TRACE(c.keyAtMs.value_or(0));
        ScriptedDevice device(80, 25);
        Console console(device);
        if (c.keyAtMs) {
            device.typeKey('x', *c.keyAtMs);
        }
        showFarewell(console);

        expectTune(device, c.hz, 100);
        EXPECT_EQ(device.keysLeft(), c.keyAtMs ? 1U : 0U);
    }
}

}  // namespace
}  // namespace jizdoplan
