#pragma once

#include <termios.h>

#include <string_view>

namespace jizdoplan {

// The signals of a program that runs on a terminal, and the last-resort restore of it.
//
// - Ctrl-C (SIGINT) is the console's Ctrl-Break: the handler only notes it and the device
//   throws at the next key read or write. A second Ctrl-C while the first is still
//   pending ends the program at once with exit code 255, so a program busy without
//   console input or output can still be stopped.
// - Every other signal whose default action ends the process (SIGTERM, SIGHUP, SIGPIPE,
//   SIGUSR1, SIGALRM, SIGSEGV, the real-time signals, ...; the table in the source lists
//   them) ends the program at once. The handler gives the terminal back with
//   async-signal-safe means only (write of a reset sequence prepared at start, tcsetattr of
//   the modes found at start, the speaker stopped) and then raises the signal again with
//   its default action, so that the parent sees how the program ended. A signal that the
//   program was started with ignored stays ignored.
// - An uncaught exception gets the same restore before the standard terminate handler
//   reports it.
// - A resize (SIGWINCH) is noted for the device to act on in its waits.
// Each noted signal also writes a byte to a pipe that the device's waits poll, so no wait
// sleeps through one. A process has one terminal: one instance at a time.
class TerminalSignals {
public:
    // Installs the handlers (before the terminal library starts, so that it keeps its own
    // handlers for these signals out).
    // The modes are those of inputFd at start; the reset sequence goes to outputFd.
    TerminalSignals(int inputFd, int outputFd, const termios& startModes);
    ~TerminalSignals();  // the previous handlers back
    TerminalSignals(const TerminalSignals&) = delete;
    TerminalSignals& operator=(const TerminalSignals&) = delete;
    TerminalSignals(TerminalSignals&&) = delete;
    TerminalSignals& operator=(TerminalSignals&&) = delete;

    // What the last-resort restore writes to the terminal (attributes, cursor, screen).
    void setResetSequence(std::string_view bytes);
    // The speaker the last-resort restore silences; -1 for none.
    void setSpeaker(int fd);

    bool takeBreak();   // true once per Ctrl-C
    bool takeResize();  // true once after any number of resizes
    int wakeFd() const;
    void drainWake();
};

}  // namespace jizdoplan
