#include "ui/title_screen.hpp"

#include <array>
#include <cstdint>
#include <string_view>

#include "core/cp852.hpp"
#include "ui/screen_colours.hpp"

namespace jizdoplan {

namespace {

constexpr int BOX_WIDTH = 46;
constexpr int BOX_HEIGHT = 9;

constexpr auto BOX_TOP = "╔════════════════════════════════════════════╗"_cp852;
constexpr auto BOX_EMPTY = "║                                            ║"_cp852;
constexpr auto BOX_NAME = "║           Jizdoplan verze 1.0              ║"_cp852;
constexpr auto BOX_TOOL = "║    Naprogramováno v Programovadlu v 7.0    ║"_cp852;
constexpr auto BOX_PURPOSE = "║    Zápočtový program pro první semestr     ║"_cp852;
constexpr auto BOX_STUDIES = "║        studia OPL obor informatika         ║"_cp852;
constexpr auto BOX_BOTTOM = "╚════════════════════════════════════════════╝"_cp852;
constexpr std::array<std::string_view, BOX_HEIGHT> BOX_LINES = {
    BOX_TOP,     BOX_EMPTY,   BOX_NAME,  BOX_TOOL,   BOX_EMPTY,
    BOX_PURPOSE, BOX_STUDIES, BOX_EMPTY, BOX_BOTTOM,
};
static_assert(BOX_TOP.size() == BOX_WIDTH && BOX_EMPTY.size() == BOX_WIDTH &&
              BOX_NAME.size() == BOX_WIDTH && BOX_TOOL.size() == BOX_WIDTH &&
              BOX_PURPOSE.size() == BOX_WIDTH && BOX_STUDIES.size() == BOX_WIDTH &&
              BOX_BOTTOM.size() == BOX_WIDTH);

constexpr std::string_view FAREWELL_NAME = "Jizdoplan v 1.0";
constexpr std::string_view FAREWELL_AUTHOR = "Vilem Zakos  01/2001";

constexpr unsigned TUNE_STEPS = 10;
constexpr unsigned TUNE_STEP_HZ = 100;
constexpr unsigned TITLE_WAIT_MS = 150;
constexpr unsigned FAREWELL_WAIT_MS = 100;

enum class Tune { rising, falling };

// Ten tones 100 Hz apart, each started after the wait and sounding through the next one;
// a waiting key, noticed just after a tone has started, ends the tune at once. The key is
// not taken.
void playTune(Console& console, Tune tune, unsigned waitMs) {
    for (unsigned i = 1; i <= TUNE_STEPS; ++i) {
        console.delayMs(waitMs);
        console.toneOn(TUNE_STEP_HZ * (tune == Tune::rising ? i : TUNE_STEPS + 1 - i));
        if (console.keyPressed()) {
            break;
        }
    }
    console.toneOff();
}

}  // namespace

namespace {

// Steps 1 to 6: the box on a black screen, the cursor parked.
void drawTitle(Console& console) {
    console.setTextBackground(SCREEN_BACKGROUND);
    console.clearWindow();
    console.setTextBackground(BOX_BACKGROUND);
    const int w = console.windowRight();
    const int h = console.windowBottom();
    console.setTextColor(BOX_TEXT);

    // Taken as unsigned 16-bit: on a screen too small for the box the corner lies far off
    // the screen and the console refuses the window.
    console.setWindow(static_cast<std::uint16_t>(w - BOX_WIDTH) / 2,
                      static_cast<std::uint16_t>(h - BOX_HEIGHT) / 2, w, h);
    for (const std::string_view line : BOX_LINES) {
        console.writeText(line);
        console.writeLine();
    }

    // The cursor rests on a black cell near the bottom-right corner, out of the way.
    console.setTextBackground(SCREEN_BACKGROUND);
    console.setTextColor(RESTING_CURSOR_TEXT);
    console.setWindow(1, 1, w, h);
    console.gotoXY(w - 2, h);
    console.writeChar(' ');
    console.gotoXY(w - 2, h);
}

}  // namespace

void showTitle(Console& console) {
    drawTitle(console);
    // A terminal resized meanwhile gets the title drawn anew for its size.
    console.followTerminal([&console] { drawTitle(console); });
    playTune(console, Tune::rising, TITLE_WAIT_MS);
    console.readKeyPress();
    console.stopFollowingTerminal();
    console.setTextColor(TEXT_AFTER_TITLE);
}

void showFarewell(Console& console) {
    console.writeText(FAREWELL_NAME);
    console.writeLine();
    console.writeText(FAREWELL_AUTHOR);
    console.writeLine();
    playTune(console, Tune::falling, FAREWELL_WAIT_MS);
}

}  // namespace jizdoplan
