#include "ui/terminal_device.hpp"

#include <curses.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "core/run_time_error.hpp"
#include "core/shown_bytes.hpp"
#include "core/system_error_text.hpp"
#include "ui/enlarge_request.hpp"
#include "ui/terminal_description.hpp"
#include "ui/terminal_glyphs.hpp"
#include "ui/terminal_keys.hpp"

namespace jizdoplan {

namespace {
// Esc alone must not wait long for the rest of a key's sequence.
constexpr int ESCAPE_DELAY_MS = 25;
// keyPressed waits this long for input before it answers false.
constexpr int KEY_WAIT_MS = 10;
constexpr int WAIT_FOREVER = -1;
constexpr std::uint8_t NO_BREAK_SPACE = 0xFF;

// The one answer to every terminal that cannot show the screen: unknown to terminfo, a
// printer, a generic type, or one without cursor addressing.
[[noreturn]] void refuseTerminal() {
    const char* term = std::getenv("TERM");
    throw RunTimeError(ENOTTY, "terminál TERM=" + shownName(term != nullptr ? term : "") +
                                   " nelze použít: program potřebuje celoobrazovkový terminál "
                                   "s adresováním kurzoru popsaný v terminfo, "
                                   "např. TERM=xterm-256color");
}

attr_t attributesOf(const CellStyle& style) {
    attr_t attributes = A_NORMAL;
    if (style.bold) {
        attributes |= A_BOLD;
    }
    if (style.blink) {
        attributes |= A_BLINK;
    }
    if (style.reverse) {
        attributes |= A_REVERSE;
    }
    return attributes;
}

bool isBlank(const Cell& cell) {
    return cell.ch == ' ' || cell.ch == 0 || cell.ch == NO_BREAK_SPACE;
}

}  // namespace

struct TerminalDevice::Curses {
    SCREEN* screen = nullptr;
};

TerminalDevice::TerminalDevice() : tone_(-1) {
    if (isatty(STDIN_FILENO) == 0) {
        throw RunTimeError(ENOTTY, "standardní vstup není terminál");
    }
    if (isatty(STDOUT_FILENO) == 0) {
        throw RunTimeError(ENOTTY, "standardní výstup není terminál");
    }
    termios startModes{};
    if (tcgetattr(STDIN_FILENO, &startModes) != 0) {
        throw RunTimeError(errno, "nelze zjistit režim terminálu: " + systemErrorText(errno));
    }
    if (!terminalShowsScreens(STDOUT_FILENO)) {
        refuseTerminal();
    }
    // Only the character type: the program's numbers keep their one fixed format.
    std::setlocale(LC_CTYPE, "");
    glyphs_ = terminalGlyphs();

    signals_ = std::make_unique<TerminalSignals>(STDIN_FILENO, STDOUT_FILENO, startModes);
    use_tioctl(TRUE);  // the size is the window's, at start as after every resize
    SCREEN* screen = newterm(nullptr, stdout, stdin);
    if (screen == nullptr) {
        signals_.reset();
        refuseTerminal();
    }
    curses_ = std::make_unique<Curses>(Curses{screen});
    try {
        set_term(screen);
        cbreak();  // one key at a time; Ctrl-C stays a signal
        noecho();
        nonl();  // Enter comes as carriage return
        intrflush(stdscr, FALSE);
        keypad(stdscr, TRUE);
        nodelay(stdscr, TRUE);  // the device waits in poll, where a signal can wake it
        set_escdelay(ESCAPE_DELAY_MS);
        hasOwnScreen_ = !terminalCapability("smcup").empty();
        setUpColours();
        tone_ = TerminalTone(STDOUT_FILENO);
        signals_->setSpeaker(tone_.speakerFd());
        prepareEmergencyReset();
    } catch (...) {
        restore();
        throw;
    }
}

TerminalDevice::~TerminalDevice() {
    if (std::uncaught_exceptions() > 0) {
        restore();
    } else {
        finish();
    }
}

void TerminalDevice::setUpColours() {
    if (has_colors() && start_color() == OK) {
        depth_ = colourDepth(true, COLORS, COLOR_PAIRS);
        // Pair 0, around a screen smaller than the terminal, in the terminal's own colours.
        use_default_colors();
    }
    const int pairs = pairCount(depth_);
    for (int pair = 1; pair <= pairs; ++pair) {
        const PairColours colours = pairColours(depth_, static_cast<short>(pair));
        init_pair(static_cast<short>(pair), colours.foreground, colours.background);
    }
}

void TerminalDevice::prepareEmergencyReset() {
    signals_->setResetSequence(terminalCapability("sgr0") + terminalCapability("op") +
                               terminalCapability("cnorm") + terminalCapability("rmkx") +
                               terminalCapability("rmcup"));
}

void TerminalDevice::restore() {
    if (restored_) {
        return;
    }
    restored_ = true;
    tone_.silence();
    if (curses_ != nullptr) {
        endwin();
        delscreen(curses_->screen);
        curses_.reset();
    }
    signals_.reset();
    pendingKeys_.clear();
}

void TerminalDevice::finish() {
    if (restored_) {
        return;
    }
    restore();
    printLastScreen();
}

void TerminalDevice::printLastScreen() {
    // A terminal without a screen of the program's own still shows the last screen.
    if (!hasOwnScreen_ || !havePainted_) {
        return;
    }
    int lastRow = 0;
    for (int y = 1; y <= painted_.height; ++y) {
        for (int x = 1; x <= painted_.width; ++x) {
            if (!isBlank(painted_.at(x, y))) {
                lastRow = y;
                break;
            }
        }
    }
    std::string text;
    for (int y = 1; y <= lastRow; ++y) {
        int end = painted_.width;
        while (end > 0 && isBlank(painted_.at(end, y))) {
            --end;
        }
        for (int x = 1; x <= end;) {
            const ShownGlyph glyph = shownGlyph(painted_, x, y, glyphs_);
            char bytes[MB_LEN_MAX];
            std::mbstate_t state{};
            const std::size_t length = std::wcrtomb(bytes, glyph.ch, &state);
            if (length != static_cast<std::size_t>(-1)) {
                text.append(bytes, length);
            }
            x += glyph.cells;
        }
        text += '\n';
    }
    std::fputs(text.c_str(), stdout);
    std::fflush(stdout);
}

TerminalSize TerminalDevice::terminalSize() {
    if (restored_) {
        return {};
    }
    noteResize();
    return {COLS, LINES};
}

bool TerminalDevice::noteResize(bool sizeChanged) {
    if (!signals_->takeResize() && !sizeChanged) {
        return false;
    }
    winsize size{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
        resize_term(size.ws_row, size.ws_col);
    }
    // The terminal may have kept, moved or dropped what it showed: draw everything anew.
    clearok(curscr, TRUE);
    repaintWhole_ = true;
    needsPaint_ = true;
    resizedSinceShow_ = true;
    return true;
}

void TerminalDevice::repaintIfStale() {
    noteResize();
    if (needsPaint_ && havePainted_) {
        paint();
    }
}

void TerminalDevice::show(const Screen& screen) {
    if (restored_) {
        return;
    }
    noteResize();
    resizedSinceShow_ = false;  // the program has seen the terminal's size
    const bool sameSize =
        havePainted_ && screen.width == painted_.width && screen.height == painted_.height;
    if (sameSize && screen.revision == painted_.revision && !needsPaint_) {
        return;
    }
    if (!sameSize) {
        repaintWhole_ = true;  // no cells of a larger screen stay behind
    }
    painted_ = screen;
    havePainted_ = true;
    paint();
}

void TerminalDevice::paint() {
    // What was typed until now was typed at what the terminal showed until now.
    takeInput();
    const bool fits = COLS >= painted_.width && LINES >= painted_.height;
    if (!fits && painted_.followsTerminal && resizedSinceShow_) {
        return;  // the program draws it anew for this size first
    }
    needsPaint_ = false;
    requestShown_ = !fits;
    if (requestShown_) {
        paintEnlargeRequest();
        return;
    }
    if (repaintWhole_) {
        erase();  // blank in the terminal's own colours around a smaller screen
        repaintWhole_ = false;
    }
    // One element per character: a wide one fills two columns of the row.
    std::vector<cchar_t> row;
    row.reserve(static_cast<std::size_t>(painted_.width));
    for (int y = 1; y <= painted_.height; ++y) {
        row.clear();
        for (int x = 1; x <= painted_.width;) {
            const CellStyle style = cellStyle(painted_.at(x, y).attr, depth_);
            const ShownGlyph glyph =
                style.blank ? ShownGlyph{} : shownGlyph(painted_, x, y, glyphs_);
            const wchar_t text[2] = {glyph.ch, L'\0'};
            setcchar(&row.emplace_back(), text, attributesOf(style), style.pair, nullptr);
            x += glyph.cells;
        }
        mvadd_wchnstr(y - 1, 0, row.data(), static_cast<int>(row.size()));
    }
    curs_set(1);
    move(painted_.cursorY - 1, painted_.cursorX - 1);
    refresh();
}

void TerminalDevice::paintEnlargeRequest() {
    erase();
    curs_set(0);
    for (const RequestLine& line :
         enlargeRequestLines(painted_.width, painted_.height, COLS, LINES)) {
        std::vector<cchar_t> cells(line.text.size());
        for (std::size_t x = 0; x < line.text.size(); ++x) {
            const wchar_t text[2] = {glyphs_[static_cast<std::uint8_t>(line.text[x])], L'\0'};
            setcchar(&cells[x], text, A_NORMAL, 0, nullptr);
        }
        mvadd_wchnstr(line.row, line.column, cells.data(), static_cast<int>(cells.size()));
    }
    refresh();
    repaintWhole_ = true;  // the screen comes back whole once it fits
}

// Takes every key the terminal has sent so far, and drops it while the request stands.
void TerminalDevice::takeInput() {
    wint_t ch = 0;
    int status = ERR;
    while ((status = wget_wch(stdscr, &ch)) != ERR) {
        if (status == KEY_CODE_YES && ch == KEY_RESIZE) {
            noteResize(true);
            continue;
        }
        if (requestShown_) {
            continue;
        }
        const ConsoleKeys keys = status == KEY_CODE_YES
                                     ? keysOfKeyCode(static_cast<int>(ch))
                                     : keysOfCharacter(static_cast<char32_t>(ch));
        for (std::uint8_t i = 0; i < keys.count; ++i) {
            pendingKeys_.push_back(keys.bytes[i]);
        }
    }
}

bool TerminalDevice::fetchKeys() {
    takeInput();
    repaintIfStale();
    if (pendingKeys_.empty() && inputGone_) {
        throw RunTimeError(EIO, "terminál se odpojil");
    }
    return !pendingKeys_.empty();
}

void TerminalDevice::waitForEvent(int timeoutMs, bool forInput) {
    pollfd fds[2] = {{signals_->wakeFd(), POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
    const nfds_t count = forInput ? 2 : 1;
    if (poll(fds, count, timeoutMs) <= 0) {
        return;
    }
    if ((fds[0].revents & POLLIN) != 0) {
        signals_->drainWake();
    }
    if (forInput && (fds[1].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
        inputGone_ = true;
    }
}

void TerminalDevice::checkInput() {
    if (restored_) {
        throw RunTimeError(EIO, "terminál už byl vrácen");
    }
    checkBreak();
    repaintIfStale();
}

std::uint8_t TerminalDevice::readKey() {
    for (;;) {
        checkInput();
        if (fetchKeys()) {
            const std::uint8_t key = pendingKeys_.front();
            pendingKeys_.pop_front();
            return key;
        }
        waitForEvent(WAIT_FOREVER, true);
    }
}

bool TerminalDevice::keyPressed() {
    checkInput();
    if (fetchKeys()) {
        return true;
    }
    waitForEvent(KEY_WAIT_MS, true);
    checkInput();
    return fetchKeys();
}

bool TerminalDevice::waitForKey() {
    for (;;) {
        checkInput();
        if (fetchKeys()) {
            return true;
        }
        if (resizedSinceShow_) {
            return false;  // the program shows a screen for the new size first
        }
        waitForEvent(WAIT_FOREVER, true);
    }
}

void TerminalDevice::checkBreak() {
    if (signals_ != nullptr && signals_->takeBreak()) {
        throw RunTimeError(ERR_CTRL_BREAK, "přerušeno klávesami Ctrl+C");
    }
}

void TerminalDevice::toneOn(unsigned hz) {
    toneOff();
    tone_.on(hz);
}

void TerminalDevice::toneOff() {
    if (tone_.off()) {
        bell();
    }
}

void TerminalDevice::bell() {
    if (!restored_) {
        beep();
    }
}

void TerminalDevice::delayMs(unsigned ms) {
    using Clock = std::chrono::steady_clock;
    tone_.heldFor(ms);
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(ms);
    for (;;) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) {
            return;
        }
        if (restored_) {
            poll(nullptr, 0, static_cast<int>(left.count()));
            continue;
        }
        waitForEvent(static_cast<int>(left.count()), false);
        repaintIfStale();
    }
}

}  // namespace jizdoplan
