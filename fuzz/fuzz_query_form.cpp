// Any stream of keys through the title, the resolution dialog, the query form, the
// notices, the continue prompt and the farewell, as the program flow calls them: the form
// returns only with a valid query, and the console never leaves its screen.
//
// Input: one byte choosing the terminal's size and the pace of the keys, then the keys
// (code page 852 bytes; 0 and a scan code for special keys). A run ends when the keys run
// out.

#include <cstddef>
#include <cstdint>

#include "core/day_minutes.hpp"
#include "core/query.hpp"
#include "core/stop_names.hpp"
#include "fuzz_check.hpp"
#include "support/scripted_device.hpp"
#include "ui/console.hpp"
#include "ui/dialogs.hpp"
#include "ui/notices.hpp"
#include "ui/query_form.hpp"
#include "ui/title_screen.hpp"

namespace jizdoplan {
namespace {

using fuzz::require;

struct TerminalShape {
    int columns;
    int rows;
};
// Common terminals, the model's three heights, and sizes that no pop-up fits (a pop-up
// then draws in the caller's window) or that the model's 8-bit W cannot hold.
constexpr TerminalShape SHAPES[] = {{80, 25},  {80, 24}, {80, 50}, {80, 43}, {132, 60},
                                    {300, 90}, {40, 12}, {20, 5},  {1, 1},   {80, 44}};
constexpr std::uint64_t KEY_SPACING_MS = 30;  // slower than a notice's beep

// Waiting for a key that the input does not have ends the run at once; the scripted
// device would first let an hour of virtual time pass.
class FuzzDevice : public ScriptedDevice {
public:
    using ScriptedDevice::ScriptedDevice;
    bool keyPressed() override {
        if (keysLeft() == 0) {
            throw ScriptExhausted("no keys left");
        }
        return ScriptedDevice::keyPressed();
    }
};

void requireConsoleInShape(const Console& console) {
    const Screen& screen = console.screen();
    require(screen.cells.size() ==
                static_cast<std::size_t>(screen.width) * static_cast<std::size_t>(screen.height),
            "cells fill the screen");
    require(console.windowLeft() >= 1 && console.windowLeft() <= console.windowRight() &&
                console.windowRight() <= screen.width,
            "the window lies across the screen");
    require(console.windowTop() >= 1 && console.windowTop() <= console.windowBottom() &&
                console.windowBottom() <= screen.height,
            "the window lies down the screen");
    require(screen.cursorX >= console.windowLeft() && screen.cursorX <= console.windowRight() &&
                screen.cursorY >= console.windowTop() && screen.cursorY <= console.windowBottom(),
            "the cursor stands in the window");
}

void requireValidQuery(const Query& query) {
    require(query.origin >= LOWEST_STOP && query.origin <= HIGHEST_STOP, "boarding stop 1..60");
    require(query.destination >= LOWEST_STOP && query.destination <= HIGHEST_STOP,
            "alighting stop 1..60");
    require(query.walkSpeed > 0.0 && query.walkSpeed < FASTEST_WALK,
            "walking speed above 0 and below 30");
    require(query.walkAllowance <= LONGEST_WALK_ALLOWANCE, "walking allowance 0..999");
    require(query.departure <= LAST_HOUR * MINUTES_PER_HOUR + LAST_MINUTE, "departure 0:00..23:59");
}

// W and H as the program flow passes them: the window in force, in 8 bits.
std::uint8_t widthOf(const Console& console) {
    return static_cast<std::uint8_t>(console.windowRight());
}
std::uint8_t heightOf(const Console& console) {
    return static_cast<std::uint8_t>(console.windowBottom());
}

// Names of all kinds, so that every accepted stop writes one: short, cut short, wide.
const StopNames& namesOfSomeStops() {
    static const StopNames names = [] {
        StopNames made;
        for (int stop = LOWEST_STOP; stop <= HIGHEST_STOP; ++stop) {
            made.name(stop, stop % 3 == 0   ? "Náměstí"
                            : stop % 3 == 1 ? "Nemocnice U Lesa, vchod B"
                                            : "東京駅前広場の北口");
        }
        return made;
    }();
    return names;
}

void runProgramScreens(Console& console) {
    const std::uint16_t startupMode = console.modeInForce();
    showTitle(console);
    requireConsoleInShape(console);
    const std::uint16_t chosenMode = chooseResolution(console, widthOf(console), heightOf(console));
    require(chosenMode == MODE_80X25 || chosenMode == MODE_80X50, "the chosen mode is 3 or 259");
    requireConsoleInShape(console);
    for (;;) {
        console.selectTextMode(chosenMode);
        Query query;
        enterQuery(console, query, namesOfSomeStops());
        requireValidQuery(query);
        requireConsoleInShape(console);
        require(console.windowLeft() == 1 && console.windowTop() == 6 &&
                    console.windowRight() == 80 &&
                    console.windowBottom() == console.screen().height,
                "the form leaves the rows below it as the window");
        if (query.origin % 2 == 1) {  // either outcome of a search, chosen by the keys
            showNoRouteNotice(console, widthOf(console), heightOf(console));
            requireConsoleInShape(console);
        }
        const bool stop = askAnotherSearch(console, widthOf(console), heightOf(console));
        requireConsoleInShape(console);
        if (stop) {
            break;
        }
    }
    console.selectTextMode(startupMode);
    showFarewell(console);
    requireConsoleInShape(console);
}

}  // namespace
}  // namespace jizdoplan

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace jizdoplan;
    if (size == 0) {
        return 0;
    }
    const TerminalShape shape = SHAPES[(data[0] & 0x7F) % std::size(SHAPES)];
    const bool spaced = (data[0] & 0x80) != 0;
    FuzzDevice device(shape.columns, shape.rows);
    for (std::size_t i = 1; i < size; ++i) {
        device.typeKey(data[i], spaced ? i * KEY_SPACING_MS : 0);
    }
    Console console(device);
    try {
        runProgramScreens(console);
    } catch (const ScriptExhausted&) {
        // the traveller stopped typing
    }
    return 0;
}
