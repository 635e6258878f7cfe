#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <memory>

#include "ui/device.hpp"
#include "ui/screen.hpp"
#include "ui/terminal_colours.hpp"
#include "ui/terminal_signals.hpp"
#include "ui/terminal_tone.hpp"

namespace jizdoplan {

// The console on the terminal of standard input and output, through ncursesw.
//
// Keys are read one at a time without echo; Ctrl-C stays a signal (it is the console's
// Ctrl-Break, see TerminalSignals). The screen is painted when the program waits; a screen
// smaller than the terminal sits at the top left with blanks around it, a terminal smaller
// than the screen shows a request to enlarge the window until the screen fits again. Keys
// typed while the request is shown are dropped: nobody saw what they would act on.
class TerminalDevice : public Device {
public:
    // Takes over the terminal. Throws RunTimeError when standard input or output is not a
    // terminal, or when the terminal cannot be used.
    TerminalDevice();
    // Gives the terminal back: restore() while an exception is in flight, otherwise finish().
    ~TerminalDevice() override;
    TerminalDevice(const TerminalDevice&) = delete;
    TerminalDevice& operator=(const TerminalDevice&) = delete;
    TerminalDevice(TerminalDevice&&) = delete;
    TerminalDevice& operator=(TerminalDevice&&) = delete;

    // Gives the terminal back: its modes, cursor, colours and normal screen, the speaker
    // silent. Idempotent; after it the device no longer draws.
    void restore();
    // The normal end: restore(), then, on a terminal that had given the program a screen of
    // its own, the rows of the last screen shown are printed (up to its last non-blank row)
    // so that the farewell stays readable after the program ends.
    void finish();

    TerminalSize terminalSize() override;
    void show(const Screen& screen) override;
    std::uint8_t readKey() override;
    bool keyPressed() override;
    bool waitForKey() override;
    void checkBreak() override;
    void toneOn(unsigned hz) override;
    void toneOff() override;
    void bell() override;
    void delayMs(unsigned ms) override;

private:
    struct Curses;  // the library's screen, kept out of this header

    void setUpColours();
    void prepareEmergencyReset();
    bool noteResize(bool sizeChanged = false);
    void repaintIfStale();
    void paint();
    void paintEnlargeRequest();
    void takeInput();
    bool fetchKeys();
    void checkInput();
    void waitForEvent(int timeoutMs, bool forInput);
    void printLastScreen();

    std::unique_ptr<Curses> curses_;
    std::unique_ptr<TerminalSignals> signals_;
    TerminalTone tone_;
    std::array<wchar_t, 256> glyphs_{};
    ColourDepth depth_ = ColourDepth::MONOCHROME;
    bool hasOwnScreen_ = false;  // the terminal switches to a screen of the program's own
    bool restored_ = false;

    Screen painted_;  // a copy of the last screen shown: repainted after a resize
    bool havePainted_ = false;
    bool repaintWhole_ = true;       // the terminal's contents are unknown or stale
    bool needsPaint_ = false;        // resized since the last paint
    bool inputGone_ = false;         // the terminal hung up
    bool requestShown_ = false;      // the enlarge request stands instead of the screen
    bool resizedSinceShow_ = false;  // the program has not yet shown a screen for this size
    std::deque<std::uint8_t> pendingKeys_;
};

}  // namespace jizdoplan
