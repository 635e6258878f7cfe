#pragma once

#include <cstdint>
#include <deque>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "ui/device.hpp"

namespace jizdoplan {

// Thrown when the program waits for a key that the script does not have: a test fails
// clearly instead of hanging.
struct ScriptExhausted : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A Device for tests: keys from a script, a virtual clock, a log of tones, and the last
// screen shown. Keys may be scheduled at a virtual time; a key is waiting once the clock
// has reached its time.
class ScriptedDevice : public Device {
public:
    struct Tone {
        unsigned hz;
        std::uint64_t startMs;
        std::uint64_t stopMs;  // set when the tone stops or the next one starts
    };

    explicit ScriptedDevice(int columns = 80, int rows = 25) : size_{columns, rows} {}

    // Keys available at once (bytes of code page 852; 0 then a scan code for special keys).
    void type(std::string_view keys);
    void typeKey(std::uint8_t key, std::uint64_t atMs = 0);
    void setTerminalSize(int columns, int rows) { size_ = {columns, rows}; }
    // The terminal takes that size once the clock reaches atMs.
    void resizeAt(std::uint64_t atMs, int columns, int rows);
    void requestBreak() { breakPending_ = true; }

    std::uint64_t nowMs() const { return nowMs_; }
    const std::vector<Tone>& tones() const { return tones_; }
    bool toneSounding() const { return sounding_; }
    int bells() const { return bells_; }
    std::size_t keysLeft() const { return keys_.size(); }
    const Screen* shown() const { return shown_; }
    int showCount() const { return showCount_; }

    TerminalSize terminalSize() override;
    void show(const Screen& screen) override;
    std::uint8_t readKey() override;
    bool keyPressed() override;
    // The clock goes on to the next scripted key or resize, whichever comes first.
    bool waitForKey() override;
    void checkBreak() override;
    void toneOn(unsigned hz) override;
    void toneOff() override;
    void bell() override { ++bells_; }
    void delayMs(unsigned ms) override { nowMs_ += ms; }

private:
    struct ScriptedKey {
        std::uint8_t key;
        std::uint64_t atMs;
    };

    struct ScriptedResize {
        std::uint64_t atMs{};
        TerminalSize size;
    };

    TerminalSize size_;
    std::deque<ScriptedResize> resizes_;
    std::deque<ScriptedKey> keys_;
    std::uint64_t nowMs_ = 0;
    std::uint64_t idleSinceMs_ = 0;
    std::vector<Tone> tones_;
    bool sounding_ = false;
    int bells_ = 0;
    bool breakPending_ = false;
    const Screen* shown_ = nullptr;
    int showCount_ = 0;
};

}  // namespace jizdoplan
