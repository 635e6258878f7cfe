#include "ui/terminal_tone.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace jizdoplan {
namespace {

// Without the console's speaker the bell stands in for the notices' beep only.
TEST(TerminalTone, TheBellRingsForAShortBeepAndNotForTunes) {
    struct Case {
        const char* what;
        std::vector<unsigned> delays;  // held through these delays, then stopped
        bool rings;
    } cases[] = {
        {"the notices' beep", {20}, true},
        {"a beep of about 50 ms", {50}, true},
        {"a tone of a tune", {150}, false},
        {"two delays that add up", {30, 30}, false},
        {"stopped as soon as it started", {}, false},
    };
    for (const Case& c : cases) {
        TerminalTone tone(-1);
        tone.on(500);
        for (unsigned ms : c.delays) {
            tone.heldFor(ms);
        }
        EXPECT_EQ(tone.off(), c.rings) << c.what;
        EXPECT_FALSE(tone.off()) << c.what << ": a second stop";
    }
}

TEST(TerminalTone, DelaysWithoutATonePlayNoPart) {
    TerminalTone tone(-1);
    tone.heldFor(20);
    EXPECT_FALSE(tone.off());
    tone.on(500);  // a delay before the tone does not count towards it
    EXPECT_FALSE(tone.off());
    tone.on(500);
    tone.heldFor(20);
    tone.on(600);  // a new tone starts its own count
    tone.heldFor(150);
    EXPECT_FALSE(tone.off());
}

TEST(TerminalTone, NoSpeakerOutsideTheConsole) { EXPECT_EQ(TerminalTone(-1).speakerFd(), -1); }

}  // namespace
}  // namespace jizdoplan
