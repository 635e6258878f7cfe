#pragma once

namespace jizdoplan {

// The console's tone on a terminal. On the Linux console, where the program may drive the
// speaker, the tone sounds at the asked frequency. Elsewhere only the terminal's bell is
// there: it rings for the short beep of the notices (a tone held through delays of at most
// about 50 ms, then stopped) and stays silent for the tunes. The caller keeps the timing.
class TerminalTone {
public:
    // Probes the speaker of the console on ttyFd; -1 for none.
    explicit TerminalTone(int ttyFd);

    // Starts a tone; a tone sounding ends first (see off).
    void on(unsigned hz);
    // The program waits ms milliseconds while the tone sounds.
    void heldFor(unsigned ms);
    // Ends the tone; true when the terminal's bell should ring for it.
    [[nodiscard]] bool off();

    // Stops the speaker (giving the terminal back); safe to call at any time.
    void silence() noexcept;

    // The descriptor of the speaker, or -1 when the bell stands in for it.
    int speakerFd() const { return speakerFd_; }

private:
    int speakerFd_ = -1;
    bool sounding_ = false;
    unsigned heldMs_ = 0;
};

}  // namespace jizdoplan
