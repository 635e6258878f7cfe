/*
 * Runs a program in a pseudo-terminal and keeps its screen in a libvterm emulator, so that tests
 * can type to it and look at what a user would see. Output comes from the master side through
 * drain into feed, which adds it to a raw record and to the emulator, and the cell and text
 * readers ask the emulator. No thread reads in the background: the picture advances only when a
 * call drains the master. A pidfd lets one poll wait for both output and exit, and reap then
 * stores the status. A separate helper runs a program on a pipe instead of a terminal.
 */
#include "pty_terminal.hpp"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utmp.h>
#include <vterm.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include "core/cp852.hpp"

namespace jizdoplan::e2e {

namespace {
using Clock = std::chrono::steady_clock;
constexpr std::uint32_t WIDE_CONTINUATION =
    0xFFFFFFFF;  // libvterm's mark of a wide character's second column

// The child's environment is built from nothing, so a variable of the test runner reaches it only
// when it is named here. The sanitizer options are among them so that an instrumented program runs
// with the runner's settings.
constexpr const char* PASSED_ON[] = {"PATH", "ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"};

// Reads errno, so it must directly wrap the call it checks, with nothing in between that could
// change errno.
void check(bool ok, const char* what) {
    if (!ok) {
        throw std::system_error(errno, std::generic_category(), what);
    }
}

void setCloseOnExec(int fd) { check(fcntl(fd, F_SETFD, FD_CLOEXEC) == 0, "fcntl"); }

// The descriptor becomes readable when the process ends, which lets poll wait for it without a
// SIGCHLD handler. A child that has already ended can still be opened, as long as it has not been
// waited for.
int openPidFd(pid_t pid) {
    const long fd = syscall(SYS_pidfd_open, pid, 0);
    check(fd >= 0, "pidfd_open");
    return static_cast<int>(fd);
}

// The signal case is asked first because WEXITSTATUS means something only for a normal exit. A
// kill by SIGKILL gives {true, 9}, an exit with 2 gives {false, 2}.
ExitStatus statusOf(int waitStatus) {
    if (WIFSIGNALED(waitStatus)) {
        return {true, WTERMSIG(waitStatus)};
    }
    return {false, WEXITSTATUS(waitStatus)};
}

// The argument and environment vectors, prepared before fork: the child only calls
// async-signal-safe functions.
struct ExecArguments {
    std::vector<std::string> strings;
    std::vector<char*> argv;
    std::vector<char*> envp;

    // The pointers are taken only after all strings are in place, since a growing vector would
    // move them. With 2 arguments and 3 variables, indices 0 and 1 go to argv and 2 to 4 to envp;
    // each list ends with the null pointer that execve requires. The pointers lead into this
    // object's own strings, so a copy would still point into the original.
    ExecArguments(const std::vector<std::string>& arguments, std::vector<std::string> environment)
        : strings(arguments) {
        strings.insert(strings.end(), environment.begin(), environment.end());
        for (std::size_t i = 0; i < strings.size(); ++i) {
            (i < arguments.size() ? argv : envp).push_back(strings[i].data());
        }
        argv.push_back(nullptr);
        envp.push_back(nullptr);
    }
};

std::vector<std::string> passedOnEnvironment() {
    std::vector<std::string> environment;
    for (const char* name : PASSED_ON) {
        if (const char* value = std::getenv(name)) {
            environment.push_back(std::string(name) + "=" + value);
        }
    }
    return environment;
}

// Runs in the forked child and does not return. It leaves by _exit, so that the parent's exit
// handlers and copied stream buffers are not run or flushed a second time. As in a shell, 126 and
// 127 tell a failed preparation from a failed start.
[[noreturn]] void execChild(const ExecArguments& exec, const std::string& workingDirectory) {
    // The signal mask survives execve, so a signal blocked in the test runner would stay blocked
    // in the program.
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    // A test runner may have changed any disposition; the program starts with the
    // defaults, as from a shell.
    for (int signal = 1; signal < NSIG; ++signal) {
        // The system does not let these two be changed.
        if (signal != SIGKILL && signal != SIGSTOP) {
            std::signal(signal, SIG_DFL);
        }
    }
    const rlimit noCore{0, 0};  // a test that ends a program by a signal leaves no core file
    setrlimit(RLIMIT_CORE, &noCore);
    if (!workingDirectory.empty() && chdir(workingDirectory.c_str()) != 0) {
        _exit(126);
    }
    // No search through PATH takes place here: argv[0] has to be a path that leads to the program
    // from the working directory just set.
    execve(exec.argv[0], exec.argv.data(), exec.envp.data());
    _exit(127);
}

// Rounds up, so that 0.3 ms left gives a wait of 1 ms. Rounded down it would be 0, which the
// callers take as the deadline having passed.
int remainingMs(Clock::time_point end) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(end - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

VTermKey vtermKey(Key key) {
    switch (key) {
        case Key::ENTER:
            return VTERM_KEY_ENTER;
        case Key::ESCAPE:
            return VTERM_KEY_ESCAPE;
        case Key::BACKSPACE:
            return VTERM_KEY_BACKSPACE;
        case Key::TAB:
            return VTERM_KEY_TAB;
        case Key::UP:
            return VTERM_KEY_UP;
        case Key::DOWN:
            return VTERM_KEY_DOWN;
        case Key::LEFT:
            return VTERM_KEY_LEFT;
        case Key::RIGHT:
            return VTERM_KEY_RIGHT;
        case Key::HOME:
            return VTERM_KEY_HOME;
        case Key::END:
            return VTERM_KEY_END;
        case Key::PAGE_UP:
            return VTERM_KEY_PAGEUP;
        case Key::PAGE_DOWN:
            return VTERM_KEY_PAGEDOWN;
        case Key::INSERT:
            return VTERM_KEY_INS;
        case Key::DELETE:
            return VTERM_KEY_DEL;
        default:
            break;
    }
    // Relies on Key listing the function keys one after another from F1: F1 gives 1, and the sixth
    // after it gives 7.
    const int function = static_cast<int>(key) - static_cast<int>(Key::F1) + 1;
    return static_cast<VTermKey>(VTERM_KEY_FUNCTION(function));
}
}  // namespace

std::string ExitStatus::describe() const {
    return signalled ? "killed by signal " + std::to_string(code)
                     : "exited with " + std::to_string(code);
}

// libvterm calls plain functions that know no object, so the terminal comes back through the user
// pointer registered with them. Returning 1 tells libvterm that the event was handled.
struct PtyCallbacks {
    static int bell(void* user) {
        ++static_cast<PtyTerminal*>(user)->bells_;
        return 1;
    }
    static int setTermProp(VTermProp prop, VTermValue* value, void* user) {
        auto* terminal = static_cast<PtyTerminal*>(user);
        if (prop == VTERM_PROP_ALTSCREEN) {
            terminal->altScreen_ = value->boolean != 0;
        } else if (prop == VTERM_PROP_CURSORVISIBLE) {
            terminal->cursorVisible_ = value->boolean != 0;
        }
        return 1;
    }
};

namespace {
// The entries go by position in libvterm's structure. The null ones are events not followed, such
// as damage to the screen: the cells are read when a test asks for them.
const VTermScreenCallbacks SCREEN_CALLBACKS = {
    nullptr, nullptr, nullptr, PtyCallbacks::setTermProp, PtyCallbacks::bell,
    nullptr, nullptr, nullptr,
};
}  // namespace

PtyTerminal::PtyTerminal(const std::vector<std::string>& argv, const PtyOptions& options)
    : vterm_(vterm_new(options.rows, options.columns)),
      screen_(vterm_obtain_screen(vterm_)),
      columns_(options.columns),
      rows_(options.rows) {
    winsize size{};
    size.ws_col = static_cast<unsigned short>(options.columns);
    size.ws_row = static_cast<unsigned short>(options.rows);
    // The parent keeps the slave side open as well. The modes can then still be read after the
    // program has ended, and reading the master does not fail because the last user of the slave
    // has gone.
    check(openpty(&master_, &slave_, nullptr, nullptr, &size) == 0, "openpty");
    setCloseOnExec(master_);
    setCloseOnExec(slave_);
    // drain reads until nothing is left, which would hang on a blocking master. The slave's own
    // flags are not touched.
    check(fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK) == 0, "fcntl");
    // Taken before the child exists, so these are the modes the program will find.
    check(tcgetattr(slave_, &initialModes_) == 0, "tcgetattr");

    vterm_set_utf8(vterm_, 1);
    // Without this libvterm holds no second buffer, and a program's switch to the alternate screen
    // would not be followed.
    vterm_screen_enable_altscreen(screen_, 1);
    // Registered before the reset, so that property changes the reset reports are received too.
    // The emulator keeps this address, so the object must stay where it is.
    vterm_screen_set_callbacks(screen_, &SCREEN_CALLBACKS, this);
    vterm_screen_reset(screen_, 1);

    std::vector<std::string> environment = passedOnEnvironment();
    environment.push_back("TERM=" + options.term);
    environment.push_back("LC_ALL=" + options.locale);
    environment.insert(environment.end(), options.environment.begin(), options.environment.end());
    const ExecArguments exec(argv, environment);

    // Only once the emulator and the child's arguments are ready.
    pid_ = fork();  // NOLINT(cppcoreguidelines-prefer-member-initializer)
    check(pid_ >= 0, "fork");
    if (pid_ == 0) {
        // The pseudo-terminal becomes the child's controlling terminal and its standard
        // input, output and error.
        if (login_tty(slave_) != 0) {
            _exit(126);
        }
        execChild(exec, options.workingDirectory);
    }
    pidFd_ = openPidFd(pid_);
}

PtyTerminal::~PtyTerminal() {
    // Once the status has been collected the process number may belong to another process, so only
    // an uncollected child is killed. reap also drains into the emulator, so it has to come before
    // the closing and freeing below.
    if (!exit_) {
        kill(pid_, SIGKILL);
        reap(true);
    }
    close(pidFd_);
    close(master_);
    close(slave_);
    vterm_free(vterm_);
}

// The master may take only part of the bytes, so the rest is offered again until none is left.
// While its buffer is full, pump reads the program's output, as a program blocked on writing would
// never get to read its input.
void PtyTerminal::type(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = write(master_, bytes.data(), bytes.size());
        if (written < 0 && errno == EAGAIN) {
            pump(10ms);  // the program reads slower than we type: let it catch up
            continue;
        }
        check(written >= 0, "write to the pseudo-terminal");
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

void PtyTerminal::press(Key key) {
    // For example, a cursor key is sent as ESC [ A or as ESC O A depending on the cursor key mode.
    drain();  // the key's encoding depends on the modes the program has set
    vterm_keyboard_key(vterm_, vtermKey(key), VTERM_MOD_NONE);
    char bytes[64];
    std::string sequence;
    for (std::size_t n = 0; (n = vterm_output_read(vterm_, bytes, sizeof bytes)) > 0;) {
        sequence.append(bytes, n);
    }
    type(sequence);
}

void PtyTerminal::feed(const char* bytes, std::size_t length) {
    output_.append(bytes, length);
    vterm_input_write(vterm_, bytes, length);
    // What the emulator would answer (to a status request, say) is not passed on.
    char answer[256];
    // Emptied here, because press reads the same buffer and would otherwise type an old answer
    // ahead of its key.
    while (vterm_output_read(vterm_, answer, sizeof answer) > 0) {
    }
}

void PtyTerminal::drain() {
    char bytes[65536];
    for (;;) {
        const ssize_t n = read(master_, bytes, sizeof bytes);
        // Covers an empty master (EAGAIN) as well as any other failure; both simply end the
        // reading.
        if (n <= 0) {
            return;
        }
        feed(bytes, static_cast<std::size_t>(n));
    }
}

void PtyTerminal::pump(std::chrono::milliseconds timeout) {
    pollfd fds[2] = {{master_, POLLIN, 0}, {pidFd_, POLLIN, 0}};
    // A pidfd stays readable after the exit, so polling it again would return at once each time
    // instead of waiting for the timeout.
    const nfds_t count = exit_ ? 1 : 2;
    if (poll(fds, count, static_cast<int>(timeout.count())) > 0) {
        if ((fds[0].revents & POLLIN) != 0) {
            drain();
        }
        if (count == 2 && (fds[1].revents & POLLIN) != 0) {
            // Blocking costs no time here, as the pidfd has already told that the process ended.
            reap(true);
        }
    }
}

void PtyTerminal::reap(bool block) {
    int status = 0;
    if (waitpid(pid_, &status, block ? 0 : WNOHANG) == pid_) {
        exit_ = statusOf(status);
        drain();  // what it wrote last
    }
}

// The condition is tested before the exit is looked at. When the program ends during pump, reap
// has drained its last output, and the condition gets one more look at that final screen.
bool PtyTerminal::waitFor(const std::function<bool()>& condition,
                          std::chrono::milliseconds deadline) {
    const Clock::time_point end = Clock::now() + deadline;
    drain();
    for (;;) {
        if (condition()) {
            return true;
        }
        if (exit_) {
            return false;  // nothing more will come
        }
        const int left = remainingMs(end);
        if (left == 0) {
            return false;
        }
        pump(std::chrono::milliseconds(left));
    }
}

bool PtyTerminal::waitForText(std::string_view text, std::chrono::milliseconds deadline) {
    return waitFor([&] { return contains(text); }, deadline);
}

// Keeps pumping while it waits, so the program cannot get stuck on a full terminal buffer. Empty
// when the deadline passes first; otherwise the last output is already on the screen on return.
std::optional<ExitStatus> PtyTerminal::waitForExit(std::chrono::milliseconds deadline) {
    const Clock::time_point end = Clock::now() + deadline;
    while (!exit_) {
        const int left = remainingMs(end);
        if (left == 0) {
            break;
        }
        pump(std::chrono::milliseconds(left));
    }
    return exit_;
}

// Columns and rows count from 1 here and from 0 in libvterm, so cell(1, 1) is position {0, 0}.
TerminalCell PtyTerminal::cell(int column, int row) const {
    VTermScreenCell raw{};
    vterm_screen_get_cell(screen_, VTermPos{row - 1, column - 1}, &raw);
    TerminalCell cell;
    if (raw.chars[0] == WIDE_CONTINUATION) {
        return cell;  // the second column of a wide character: no text of its own
    }
    for (int i = 0; i < VTERM_MAX_CHARS_PER_CELL && raw.chars[i] != 0; ++i) {
        appendUtf8(cell.text, static_cast<char32_t>(raw.chars[i]));
    }
    if (cell.text.empty()) {
        cell.text.push_back(' ');  // assigning " " trips GCC 12's -Wrestrict false positive
    }
    const auto colour = [](const VTermColor& c, bool isDefault) {
        // Asked first, because the default mark stands beside the colour's kind: a default colour
        // may also count as indexed. The -1 keeps it apart from black, which is index 0.
        if (isDefault) {
            return -1;
        }
        return VTERM_COLOR_IS_INDEXED(&c) ? int{c.indexed.idx} : -2;  // -2: a direct colour
    };
    cell.foreground = colour(raw.fg, VTERM_COLOR_IS_DEFAULT_FG(&raw.fg));
    cell.background = colour(raw.bg, VTERM_COLOR_IS_DEFAULT_BG(&raw.bg));
    cell.bold = raw.attrs.bold != 0;
    cell.blink = raw.attrs.blink != 0;
    cell.reverse = raw.attrs.reverse != 0;
    return cell;
}

std::string PtyTerminal::rowText(int row) const {
    std::string text;
    for (int column = 1; column <= columns_; ++column) {
        VTermScreenCell raw{};
        vterm_screen_get_cell(screen_, VTermPos{row - 1, column - 1}, &raw);
        text += cell(column, row).text;
        // A wide character at column 5 has width 2, so column becomes 6 here and the loop goes on
        // at 7.
        if (raw.width > 1) {
            column += raw.width - 1;
        }
    }
    return text;
}

std::string PtyTerminal::screenText() const {
    std::string text;
    for (int row = 1; row <= rows_; ++row) {
        text += rowText(row);
        text += '\n';
    }
    return text;
}

// Looks at the present screen, not at all that was ever written. Rows are joined by line ends, so
// a text that wraps from one row to the next is not found.
bool PtyTerminal::contains(std::string_view text) const {
    return screenText().find(text) != std::string::npos;
}

int PtyTerminal::cursorColumn() const {
    VTermPos position{};
    vterm_state_get_cursorpos(vterm_obtain_state(vterm_), &position);
    return position.col + 1;
}

int PtyTerminal::cursorRow() const {
    VTermPos position{};
    vterm_state_get_cursorpos(vterm_obtain_state(vterm_), &position);
    return position.row + 1;
}

void PtyTerminal::resize(int columns, int rows) {
    drain();  // what was drawn for the old size
    columns_ = columns;
    rows_ = rows;
    vterm_set_size(vterm_, rows, columns);
    winsize size{};
    size.ws_col = static_cast<unsigned short>(columns);
    size.ws_row = static_cast<unsigned short>(rows);
    // The kernel sends SIGWINCH to the terminal's foreground processes when the size changes. The
    // emulator has its new size by then, so the redrawing lands on the right grid.
    check(ioctl(master_, TIOCSWINSZ, &size) == 0, "TIOCSWINSZ");
}

void PtyTerminal::sendSignal(int signal) const { check(kill(pid_, signal) == 0, "kill"); }

termios PtyTerminal::modes() const {
    termios modes{};
    check(tcgetattr(slave_, &modes) == 0, "tcgetattr");
    return modes;
}

// Empty when the compared fields agree. Flags are shown in hexadecimal: 5 expected and 1 found
// gives "c_lflag 1 instead of 5; ".
std::string modeDifferences(const termios& expected, const termios& actual) {
    std::ostringstream out;
    const auto flags = [&](const char* name, tcflag_t want, tcflag_t got) {
        if (want != got) {
            out << name << " " << std::hex << got << " instead of " << want << std::dec << "; ";
        }
    };
    flags("c_iflag", expected.c_iflag, actual.c_iflag);
    flags("c_oflag", expected.c_oflag, actual.c_oflag);
    flags("c_cflag", expected.c_cflag, actual.c_cflag);
    flags("c_lflag", expected.c_lflag, actual.c_lflag);
    for (std::size_t i = 0; i < NCCS; ++i) {
        if (expected.c_cc[i] != actual.c_cc[i]) {
            // The braces make a number of the character, which would otherwise be printed raw,
            // often as a control character.
            out << "c_cc[" << i << "] " << int{actual.c_cc[i]} << " instead of "
                << int{expected.c_cc[i]} << "; ";
        }
    }
    return out.str();
}

// The status stays empty when the program did not finish by the deadline; the output read until
// then is still returned.
PipedRun runWithoutTerminal(const std::vector<std::string>& argv,
                            std::chrono::milliseconds deadline) {
    int pipeFds[2];
    check(pipe2(pipeFds, O_CLOEXEC) == 0, "pipe2");
    const ExecArguments exec(argv, passedOnEnvironment());
    const pid_t pid = fork();
    check(pid >= 0, "fork");
    if (pid == 0) {
        setsid();  // no controlling terminal either
        const int devNull = open("/dev/null", O_RDONLY);
        // dup2 clears the close-on-exec mark on its copies, so the program holds the pipe only as
        // its output and error.
        if (devNull < 0 || dup2(devNull, STDIN_FILENO) < 0 || dup2(pipeFds[1], STDOUT_FILENO) < 0 ||
            dup2(pipeFds[1], STDERR_FILENO) < 0) {
            _exit(126);
        }
        execChild(exec, {});
    }
    // With the parent's own writing end open, the pipe would never report its end.
    close(pipeFds[1]);
    const int pidFd = openPidFd(pid);
    const Clock::time_point end = Clock::now() + deadline;
    PipedRun run;
    bool open = true;
    while (!run.status && remainingMs(end) > 0) {
        pollfd fds[2] = {{pidFd, POLLIN, 0}, {pipeFds[0], POLLIN, 0}};
        // After its end the pipe would make every poll return at once, so only the pidfd, placed
        // first for this, is still watched.
        poll(fds, open ? 2 : 1, remainingMs(end));
        if (open && (fds[1].revents & (POLLIN | POLLHUP)) != 0) {
            char bytes[4096];
            const ssize_t n = read(pipeFds[0], bytes, sizeof bytes);
            if (n > 0) {
                run.output.append(bytes, static_cast<std::size_t>(n));
            } else {
                open = false;
            }
        }
        int status = 0;
        // The status is collected only after the pipe has ended, so a finished run has its whole
        // output. It also means that a descendant still holding the pipe delays the result.
        if ((fds[0].revents & POLLIN) != 0 && !open && waitpid(pid, &status, 0) == pid) {
            run.status = statusOf(status);
        }
    }
    if (!run.status) {
        kill(pid, SIGKILL);
        // Collects the killed child so that no zombie stays behind; its status is dropped.
        waitpid(pid, nullptr, 0);
    }
    close(pidFd);
    close(pipeFds[0]);
    return run;
}

}  // namespace jizdoplan::e2e
