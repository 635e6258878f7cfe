#pragma once

#include <cstdint>

#include "ui/screen.hpp"

namespace jizdoplan {

struct TerminalSize {
    int columns = 0;
    int rows = 0;
};

// What a platform must do for the console; everything else about the screen is the
// console model's. TerminalDevice runs on ncursesw; the tests' ScriptedDevice plays a script.
class Device {
public:
    Device() = default;
    virtual ~Device() = default;
    // A device stands for one terminal (or one script): never copied, never sliced.
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;
    Device(Device&&) = delete;
    Device& operator=(Device&&) = delete;

    // The size of the terminal now (it may change while the program runs).
    virtual TerminalSize terminalSize() = 0;

    // Paints the screen. Called whenever the program is about to wait; the device may keep
    // the reference to repaint (after a resize) until the next call.
    virtual void show(const Screen& screen) = 0;

    // Waits for and takes one key: a code page 852 byte; a key without a character comes
    // as two keys, 0 and then its scan code. Ctrl-Break (Ctrl-C) throws
    // RunTimeError(ERR_CTRL_BREAK).
    virtual std::uint8_t readKey() = 0;

    // True while a key waits; does not take it. Waits a few milliseconds for input before
    // it answers false, so a busy loop on it does not burn a processor.
    virtual bool keyPressed() = 0;

    // Sleeps until a key waits (true) or the terminal's size has changed (false), with no
    // time-out; does not take the key. Ctrl-Break throws as in readKey.
    virtual bool waitForKey() = 0;

    // Throws RunTimeError(ERR_CTRL_BREAK) when Ctrl-Break is pending; called on every write.
    virtual void checkBreak() = 0;

    virtual void toneOn(unsigned hz) = 0;
    virtual void toneOff() = 0;
    virtual void bell() = 0;  // the console's byte 7
    virtual void delayMs(unsigned ms) = 0;
};

}  // namespace jizdoplan
