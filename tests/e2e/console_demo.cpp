// A test-only program that draws through the console on the terminal, one script per
// behaviour the end-to-end tests check. It ends as the program does: normally with 0,
// through the run-time error stop with its number.
#include <cstdio>
#include <stdexcept>
#include <string_view>

#include "core/cp852.hpp"
#include "core/run_time_error.hpp"
#include "demo_screen.hpp"
#include "ui/console.hpp"
#include "ui/terminal_device.hpp"

namespace {

using namespace jizdoplan;

void farewell(Console& console) {
    console.selectTextMode(MODE_80X25);
    console.writeText("Šťastnou cestu!"_cp852);
    console.writeLine();
    console.writeText("Jizdoplan v 1.0");
    console.writeLine();
}

// The demo screen; q ends normally.
void screen(Console& console) {
    e2e::drawDemoScreen(console);
    while (console.readKey() != 'q') {
    }
    farewell(console);
}

// Every key as its code; q ends normally. Markers in the screen's corners show a
// screen drawn whole.
void keys(Console& console) {
    console.selectTextMode(MODE_80X25);
    const int bottom = console.windowBottom();
    console.writeText("Klávesy:"_cp852);
    console.gotoXY(78, bottom - 1);
    console.writeText("END");
    console.gotoXY(1, bottom);
    console.writeText("dole");
    console.gotoXY(1, 2);
    for (;;) {
        const std::uint8_t key = console.readKey();
        if (key == 'q') {
            break;
        }
        console.writeInt(key);
        console.writeChar(' ');
    }
    farewell(console);
}

void showMode(Console& console) {
    console.writeText("mode ");
    console.writeInt(console.modeInForce());
    console.writeText(" rows ");
    console.writeInt(console.windowBottom());
    console.gotoXY(1, console.windowBottom());
    console.writeText("posledni");
    console.readKey();
}

// Mode 259 and what it obtained, then mode 3; a key after each.
void mode259(Console& console) {
    console.selectTextMode(MODE_80X50);
    showMode(console);
    console.selectTextMode(MODE_80X25);
    showMode(console);
}

// Busy, writing and testing for keys, until Ctrl-C; a waiting key is then read and
// shown by its code.
void busy(Console& console) {
    console.selectTextMode(MODE_80X25);
    console.writeText("busy");
    console.writeLine();
    int column = 1;
    for (long i = 0;; ++i) {
        console.gotoXY(1, 2);
        console.writeInt(i);
        if (console.keyPressed()) {
            console.gotoXY(column, 3);
            console.writeInt(console.readKey());
            console.writeChar(' ');
            column = console.whereX();
        }
    }
}

// The notices' beep, a tune, then byte 7; any key ends.
void tones(Console& console) {
    console.selectTextMode(MODE_80X25);
    console.toneOn(500);
    console.delayMs(20);
    console.toneOff();
    for (unsigned i = 1; i <= 3; ++i) {
        console.delayMs(60);
        console.toneOn(100 * i);
    }
    console.toneOff();
    console.writeChar(7);
    console.writeText("hotovo");
    console.readKey();
}

void run(std::string_view script, Console& console) {
    if (script == "screen") {
        screen(console);
    } else if (script == "keys") {
        keys(console);
    } else if (script == "mode259") {
        mode259(console);
    } else if (script == "busy") {
        busy(console);
    } else if (script == "tones") {
        tones(console);
    } else if (script == "error") {
        console.writeText("chyba");
        console.readKey();
        throw RunTimeError(ERR_INVALID_NUMERIC_FORMAT, "demo: invalid numeric format");
    } else if (script == "uncaught") {
        console.writeText("nezachyceno");
        console.readKey();
        throw std::logic_error("demo: an exception nobody catches");
    } else {
        throw RunTimeError(2, "demo: no such script");
    }
}

}  // namespace

// Any exception but the run-time error is a fault of the tool, left to end it as uncaught.
// NOLINTNEXTLINE(bugprone-exception-escape)
int main(int argc, char** argv) {
    const std::string_view script = argc > 1 ? argv[1] : "screen";
    try {
        TerminalDevice device;
        Console console(device);
        run(script, console);
        return 0;
    } catch (const RunTimeError& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return error.errorNumber();
    }
}
