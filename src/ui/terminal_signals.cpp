#include "ui/terminal_signals.hpp"

#include <fcntl.h>
#include <linux/kd.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <exception>
#include <stdexcept>

#include "core/run_time_error.hpp"
#include "core/system_error_text.hpp"

namespace jizdoplan {

namespace {
enum class SignalRule {
    noteBreak,   // Ctrl-C: the console's Ctrl-Break
    noteResize,  // the window's size has changed
    end,         // the terminal given back, then the signal's default action
};

struct SignalHandling {
    int signal;
    SignalRule rule;
};

// Every signal that a running program takes over: the two it notes, and each whose default
// action ends the process (the real-time signals, SIGRTMIN to SIGRTMAX, end it too). The
// stop signals are the terminal library's, which gives the terminal back while stopped.
constexpr SignalHandling SIGNAL_TABLE[] = {
    {SIGINT, SignalRule::noteBreak}, {SIGWINCH, SignalRule::noteResize}, {SIGHUP, SignalRule::end},
    {SIGQUIT, SignalRule::end},      {SIGILL, SignalRule::end},          {SIGTRAP, SignalRule::end},
    {SIGABRT, SignalRule::end},      {SIGBUS, SignalRule::end},          {SIGFPE, SignalRule::end},
    {SIGUSR1, SignalRule::end},      {SIGSEGV, SignalRule::end},         {SIGUSR2, SignalRule::end},
    {SIGPIPE, SignalRule::end},      {SIGALRM, SignalRule::end},         {SIGTERM, SignalRule::end},
    {SIGSTKFLT, SignalRule::end},    {SIGXCPU, SignalRule::end},         {SIGXFSZ, SignalRule::end},
    {SIGVTALRM, SignalRule::end},    {SIGPROF, SignalRule::end},         {SIGIO, SignalRule::end},
    {SIGPWR, SignalRule::end},       {SIGSYS, SignalRule::end},
};
constexpr std::size_t RESET_CAPACITY = 512;

// A signal handler reaches only static storage: this is the one terminal of the process.
struct HandlerState {
    bool installed = false;
    int inputFd = -1;
    int outputFd = -1;
    termios startModes{};
    char reset[RESET_CAPACITY]{};
    volatile std::sig_atomic_t resetLength = 0;
    volatile std::sig_atomic_t speakerFd = -1;
    volatile std::sig_atomic_t breakPending = 0;
    volatile std::sig_atomic_t resizePending = 0;
    int wakeRead = -1;
    int wakeWrite = -1;
    struct sigaction previous[NSIG] {};
    bool taken[NSIG]{};
    std::terminate_handler previousTerminate = nullptr;
};

// Signal handlers reach nothing but globals; this is the one this file keeps.
HandlerState state;  // NOLINT(cppcoreguidelines-avoid-non-const-global-variables)

void wake() {
    const char byte = 0;
    [[maybe_unused]] const ssize_t written = write(state.wakeWrite, &byte, 1);
}

// Async-signal-safe. The write must not hang on a terminal that takes no output (stopped
// by Ctrl-S, or not read), so it goes out without blocking, as far as it goes.
void restoreTerminal() {
    const int savedErrno = errno;
    const int flags = fcntl(state.outputFd, F_GETFL);
    if (flags >= 0 && fcntl(state.outputFd, F_SETFL, flags | O_NONBLOCK) == 0) {
        [[maybe_unused]] const ssize_t written =
            write(state.outputFd, state.reset, static_cast<std::size_t>(state.resetLength));
        fcntl(state.outputFd, F_SETFL, flags);
    }
    tcsetattr(state.inputFd, TCSANOW, &state.startModes);
    if (state.speakerFd >= 0) {
        ioctl(state.speakerFd, KIOCSOUND, 0);
    }
    errno = savedErrno;
}

void onBreak(int /*signal*/) {
    if (state.breakPending != 0) {
        restoreTerminal();
        _exit(ERR_CTRL_BREAK);
    }
    state.breakPending = 1;
    const int savedErrno = errno;
    wake();
    errno = savedErrno;
}

void onResize(int /*signal*/) {
    state.resizePending = 1;
    const int savedErrno = errno;
    wake();
    errno = savedErrno;
}

void onEnd(int signal) {
    restoreTerminal();
    // Blocked while its handler runs, the signal arrives with its default action as soon
    // as the handler returns.
    struct sigaction defaultAction {};
    defaultAction.sa_handler = SIG_DFL;
    sigemptyset(&defaultAction.sa_mask);
    sigaction(signal, &defaultAction, nullptr);
    raise(signal);
}

void onTerminate() {
    restoreTerminal();
    if (state.previousTerminate != nullptr) {
        state.previousTerminate();
    }
    std::abort();
}

// A signal that the program was started with ignored (nohup's SIGHUP) stays ignored.
void install(int signal, void (*handler)(int)) {
    struct sigaction previous {};
    if (sigaction(signal, nullptr, &previous) != 0 || previous.sa_handler == SIG_IGN) {
        return;
    }
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;  // the terminal library's reads and writes go on
    state.previous[signal] = previous;
    state.taken[signal] = sigaction(signal, &action, nullptr) == 0;
}

void (*handlerOf(SignalRule rule))(int) {
    switch (rule) {
        case SignalRule::noteBreak:
            return onBreak;
        case SignalRule::noteResize:
            return onResize;
        case SignalRule::end:
            break;
    }
    return onEnd;
}
}  // namespace

TerminalSignals::TerminalSignals(int inputFd, int outputFd, const termios& startModes) {
    if (state.installed) {
        throw std::logic_error("a second terminal device in one process");
    }
    int wakePipe[2];
    if (pipe2(wakePipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        throw RunTimeError(errno, "nelze vytvořit rouru: " + systemErrorText(errno));
    }
    state.wakeRead = wakePipe[0];
    state.wakeWrite = wakePipe[1];
    state.inputFd = inputFd;
    state.outputFd = outputFd;
    state.startModes = startModes;
    state.resetLength = 0;
    state.speakerFd = -1;
    state.breakPending = 0;
    state.resizePending = 0;
    state.installed = true;
    for (const SignalHandling& handling : SIGNAL_TABLE) {
        install(handling.signal, handlerOf(handling.rule));
    }
    for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) {
        install(signal, onEnd);
    }
    state.previousTerminate = std::set_terminate(onTerminate);
}

TerminalSignals::~TerminalSignals() {
    std::set_terminate(state.previousTerminate);
    for (int signal = 1; signal < NSIG; ++signal) {
        if (state.taken[signal]) {
            sigaction(signal, &state.previous[signal], nullptr);
            state.taken[signal] = false;
        }
    }
    close(state.wakeRead);
    close(state.wakeWrite);
    state.wakeRead = -1;
    state.wakeWrite = -1;
    state.installed = false;
}

// The members act on the handlers' global state, not on the object: one process has one
// terminal, and the object only ties the handlers' lifetime to the device's.
// NOLINTBEGIN(readability-convert-member-functions-to-static)
void TerminalSignals::setResetSequence(std::string_view bytes) {
    const std::size_t length = bytes.size() < RESET_CAPACITY ? bytes.size() : RESET_CAPACITY;
    state.resetLength = 0;
    std::memcpy(state.reset, bytes.data(), length);
    state.resetLength = static_cast<std::sig_atomic_t>(length);
}

void TerminalSignals::setSpeaker(int fd) { state.speakerFd = fd; }

bool TerminalSignals::takeBreak() {
    if (state.breakPending == 0) {
        return false;
    }
    state.breakPending = 0;
    return true;
}

bool TerminalSignals::takeResize() {
    if (state.resizePending == 0) {
        return false;
    }
    state.resizePending = 0;
    return true;
}

int TerminalSignals::wakeFd() const { return state.wakeRead; }

void TerminalSignals::drainWake() {
    char bytes[64];
    while (read(state.wakeRead, bytes, sizeof bytes) > 0) {
    }
}

// NOLINTEND(readability-convert-member-functions-to-static)

}  // namespace jizdoplan
