#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "support/screen_rows.hpp"
#include "support/scripted_device.hpp"
#include "ui/screen.hpp"

#include "support/screen_texts.hpp"

namespace jizdoplan {

// A ScriptedDevice that keeps a copy of the screen each time the program starts to wait
// for a key with a screen that changed since the last copy: the tests see what a notice or
// a dialog showed while it waited, after the routine has already cleaned up.
class SnapshotDevice : public ScriptedDevice {
public:
    using ScriptedDevice::ScriptedDevice;

    std::uint8_t readKey() override {
        snap();
        return ScriptedDevice::readKey();
    }
    bool keyPressed() override {
        snap();
        return ScriptedDevice::keyPressed();
    }
    bool waitForKey() override {
        snap();
        return ScriptedDevice::waitForKey();
    }

    const std::vector<Screen>& snapshots() const { return snapshots_; }

    // How many tones of this frequency were started: the tests count notices by their beeps.
    int tonesOf(unsigned hz) const {
        return static_cast<int>(std::count_if(tones().begin(), tones().end(),
                                              [hz](const Tone& tone) { return tone.hz == hz; }));
    }

private:
    void snap() {
        const Screen* screen = shown();
        if (screen != nullptr &&
            (snapshots_.empty() || snapshots_.back().revision != screen->revision)) {
            snapshots_.push_back(*screen);
        }
    }

    std::vector<Screen> snapshots_;
};

// Text helpers for whole-row comparisons.
using fixtures::blanks;
using fixtures::repeated;

// The attributes of a row made of runs: {attr, count}, ...
struct AttrRun {
    std::uint8_t attr;
    int count;
};
inline std::vector<std::uint8_t> attrRuns(std::initializer_list<AttrRun> runs) {
    std::vector<std::uint8_t> out;
    for (const AttrRun& run : runs) {
        out.insert(out.end(), static_cast<std::size_t>(run.count), run.attr);
    }
    return out;
}

}  // namespace jizdoplan
