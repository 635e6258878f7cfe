#include "ui/terminal_tone.hpp"

#include <linux/kd.h>
#include <sys/ioctl.h>

namespace jizdoplan {

namespace {
// The speaker takes the period in ticks of the PC's timer clock.
constexpr unsigned long TIMER_HZ = 1193180;
// The notices beep for 20 ms; the tunes hold each tone 100 ms or more.
constexpr unsigned LONGEST_BEEP_MS = 50;

bool sound(int fd, unsigned long period) { return ioctl(fd, KIOCSOUND, period) == 0; }
}  // namespace

TerminalTone::TerminalTone(int ttyFd) {
    // Only the Linux console answers this, and only to a program allowed to use it.
    if (ttyFd >= 0 && sound(ttyFd, 0)) {
        speakerFd_ = ttyFd;
    }
}

void TerminalTone::on(unsigned hz) {
    sounding_ = true;
    heldMs_ = 0;
    if (speakerFd_ >= 0 && hz > 0) {
        sound(speakerFd_, TIMER_HZ / hz);
    }
}

void TerminalTone::heldFor(unsigned ms) {
    if (sounding_) {
        heldMs_ += ms;
    }
}

bool TerminalTone::off() {
    if (!sounding_) {
        return false;
    }
    sounding_ = false;
    if (speakerFd_ >= 0) {
        sound(speakerFd_, 0);
        return false;
    }
    // A tone stopped as soon as it started (the last tone of a tune cut short) is no beep.
    return heldMs_ > 0 && heldMs_ <= LONGEST_BEEP_MS;
}

void TerminalTone::silence() noexcept {
    sounding_ = false;
    if (speakerFd_ >= 0) {
        sound(speakerFd_, 0);
    }
}

}  // namespace jizdoplan
