#pragma once

#include <sys/types.h>
#include <termios.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct VTerm;
struct VTermScreen;

namespace jizdoplan::e2e {

using namespace std::chrono_literals;

// Generous, so that the tests hold under parallel runs and sanitizers.
inline constexpr std::chrono::milliseconds DEADLINE = 10s;

// How a program ended.
struct ExitStatus {
    bool signalled = false;
    int code = 0;  // the exit code, or the signal's number when signalled

    bool exitedWith(int exitCode) const { return !signalled && code == exitCode; }
    bool killedBy(int signal) const { return signalled && code == signal; }
    std::string describe() const;
};

// One cell of the emulated terminal. Colours are palette indexes (0 to 15 the ANSI colours:
// 4 blue, 11 bright yellow), -1 for the terminal's default colour.
struct TerminalCell {
    std::string text;  // UTF-8; a blank cell is " ", the second column of a wide character ""
    int foreground = -1;
    int background = -1;
    bool bold = false;
    bool blink = false;
    bool reverse = false;
};

enum class Key {
    ENTER,
    ESCAPE,
    BACKSPACE,
    TAB,
    UP,
    DOWN,
    LEFT,
    RIGHT,
    HOME,
    END,
    PAGE_UP,
    PAGE_DOWN,
    INSERT,
    DELETE,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
};

struct PtyOptions {
    int columns = 80;
    int rows = 25;
    std::string workingDirectory;  // empty: the test's own
    std::string term = "xterm-256color";
    std::string locale = "C.UTF-8";
    std::vector<std::string> environment;  // further "NAME=value" entries
};

// A program running in a pseudo-terminal whose output a terminal emulator (libvterm)
// parses. The program gets a clean environment: PATH, TERM, LC_ALL and the sanitizers'
// options, nothing else. The emulator's own answers to the program's queries are dropped.
class PtyTerminal {
public:
    PtyTerminal(const std::vector<std::string>& argv, const PtyOptions& options = {});
    ~PtyTerminal();  // kills the program if it still runs
    PtyTerminal(const PtyTerminal&) = delete;
    PtyTerminal& operator=(const PtyTerminal&) = delete;
    PtyTerminal(PtyTerminal&&) = delete;
    PtyTerminal& operator=(PtyTerminal&&) = delete;

    // Input, as typed: raw bytes (UTF-8 for characters), or a key as the emulator encodes it
    // in the mode the program has set (cursor keys in application mode and so on).
    void type(std::string_view bytes);
    void press(Key key);

    // Reads output until the predicate holds; false at the deadline or when the program has
    // ended without it holding.
    bool waitFor(const std::function<bool()>& condition,
                 std::chrono::milliseconds deadline = DEADLINE);
    bool waitForText(std::string_view text, std::chrono::milliseconds deadline = DEADLINE);

    // Reads output until the program ends; nothing when it outlives the deadline.
    std::optional<ExitStatus> waitForExit(std::chrono::milliseconds deadline = DEADLINE);

    // The screen, 1-based as the console counts.
    TerminalCell cell(int column, int row) const;
    std::string rowText(int row) const;  // trailing blanks kept
    std::string screenText() const;      // rows joined by newlines
    bool contains(std::string_view text) const;
    int columns() const { return columns_; }
    int rows() const { return rows_; }
    int cursorColumn() const;
    int cursorRow() const;
    bool altScreen() const { return altScreen_; }
    bool cursorVisible() const { return cursorVisible_; }
    int bells() const { return bells_; }
    const std::string& output() const { return output_; }  // every byte the program wrote

    // Resizes the terminal; the program gets SIGWINCH.
    void resize(int columns, int rows);
    void sendSignal(int signal) const;

    // The terminal's modes now, and as they were before the program started.
    termios modes() const;
    const termios& initialModes() const { return initialModes_; }

private:
    friend struct PtyCallbacks;

    void pump(std::chrono::milliseconds timeout);
    void drain();
    void feed(const char* bytes, std::size_t length);
    void reap(bool block);

    int master_ = -1;
    int slave_ = -1;  // held open, so that the modes can be read after the program ends
    int pidFd_ = -1;
    pid_t pid_ = -1;
    std::optional<ExitStatus> exit_;
    termios initialModes_{};
    VTerm* vterm_ = nullptr;
    VTermScreen* screen_ = nullptr;
    int columns_;
    int rows_;
    bool altScreen_ = false;
    bool cursorVisible_ = true;
    int bells_ = 0;
    std::string output_;
};

// A comparison of two terminal modes for a test's message: the flags that differ, or empty.
std::string modeDifferences(const termios& expected, const termios& actual);

// A program run without a terminal: standard input from /dev/null, standard output and
// error into a pipe.
struct PipedRun {
    std::optional<ExitStatus> status;  // nothing when it outlived the deadline (then killed)
    std::string output;
};
PipedRun runWithoutTerminal(const std::vector<std::string>& argv,
                            std::chrono::milliseconds deadline = DEADLINE);

}  // namespace jizdoplan::e2e
