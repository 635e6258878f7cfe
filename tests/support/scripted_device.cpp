/*
 * Plays a script of keys and resizes against a virtual clock, so that waits cost no real time.
 * Reading or waiting for a key jumps the clock to the next event, while polling moves it one step
 * at a time. Both queues are served from the front only, so entries must be added in time order.
 */
#include "support/scripted_device.hpp"

#include <algorithm>

#include "core/run_time_error.hpp"

namespace jizdoplan {

namespace {
// A busy loop on keyPressed with nothing left in the script gives up after this much
// virtual time, so that a test fails instead of hanging.
constexpr std::uint64_t IDLE_LIMIT_MS = std::uint64_t{60} * 60 * 1000;
// An unsuccessful poll advances the clock by this much: from 0, a key due at 500 is found after
// 500 such polls.
constexpr unsigned KEY_POLL_MS = 1;
}  // namespace

void ScriptedDevice::type(std::string_view keys) {
    for (char key : keys) {
        keys_.push_back({static_cast<std::uint8_t>(key), 0});
    }
}

void ScriptedDevice::typeKey(std::uint8_t key, std::uint64_t atMs) { keys_.push_back({key, atMs}); }

void ScriptedDevice::resizeAt(std::uint64_t atMs, int columns, int rows) {
    resizes_.push_back({atMs, {columns, rows}});
}

TerminalSize ScriptedDevice::terminalSize() {
    // Several resizes may have come due since the last call; the latest one wins.
    while (!resizes_.empty() && resizes_.front().atMs <= nowMs_) {
        size_ = resizes_.front().size;
        resizes_.pop_front();
    }
    return size_;
}

void ScriptedDevice::show(const Screen& screen) {
    // Only the pointer is kept, so the screen must outlive reads through shown(), which also see
    // its later changes.
    shown_ = &screen;
    ++showCount_;
}

std::uint8_t ScriptedDevice::readKey() {
    checkBreak();
    if (keys_.empty()) {
        throw ScriptExhausted("the program waits for a key, but the script has none left");
    }
    const ScriptedKey next = keys_.front();
    keys_.pop_front();
    if (next.atMs > nowMs_) {
        nowMs_ = next.atMs;
    }
    idleSinceMs_ = nowMs_;
    return next.key;
}

bool ScriptedDevice::keyPressed() {
    checkBreak();
    if (!keys_.empty() && keys_.front().atMs <= nowMs_) {
        return true;
    }
    // A key scheduled for later never trips the limit, since polling will reach its time.
    if (keys_.empty() && nowMs_ - idleSinceMs_ > IDLE_LIMIT_MS) {
        throw ScriptExhausted("the program waits for a key press, but the script has none left");
    }
    nowMs_ += KEY_POLL_MS;
    return false;
}

bool ScriptedDevice::waitForKey() {
    checkBreak();
    if (!keys_.empty() && keys_.front().atMs <= nowMs_) {
        return true;
    }
    // A resize at the moment of a key comes first, as in the key-waiting test.
    if (!resizes_.empty() && (keys_.empty() || resizes_.front().atMs <= keys_.front().atMs)) {
        // An overdue resize must not turn the clock back. terminalSize() then removes it, or the
        // next call would report it again.
        nowMs_ = std::max(nowMs_, resizes_.front().atMs);
        terminalSize();
        return false;
    }
    if (keys_.empty()) {
        throw ScriptExhausted("the program waits for a key press, but the script has none left");
    }
    nowMs_ = keys_.front().atMs;
    return true;
}

void ScriptedDevice::checkBreak() {
    if (breakPending_) {
        // Cleared before the throw, so that one request raises one error.
        breakPending_ = false;
        throw RunTimeError(ERR_CTRL_BREAK, "přerušeno klávesami Ctrl+C");
    }
}

void ScriptedDevice::toneOn(unsigned hz) {
    if (sounding_) {
        tones_.back().stopMs = nowMs_;
    }
    // stopMs equals startMs until the tone ends.
    tones_.push_back({hz, nowMs_, nowMs_});
    sounding_ = true;
}

void ScriptedDevice::toneOff() {
    if (sounding_) {
        tones_.back().stopMs = nowMs_;
        sounding_ = false;
    }
}

}  // namespace jizdoplan
