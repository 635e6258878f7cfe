/*
 * Keeps the text screen in memory as a grid of cells and turns text, cursor moves and scrolling
 * into changes of that grid. Output goes through put and putCell, which wrap and scroll inside the
 * current window, and each public write then raises the screen's revision once. Nothing reaches
 * the device while text is being written: the grid is shown at the waits, the key reads and the
 * delay, and once more on destruction. While a redraw function is set, those same points also
 * compare the terminal's size with the grid and rebuild it when they differ.
 */
#include "ui/console.hpp"

#include <algorithm>
#include <string>
#include <utility>

#include "core/cp852.hpp"
#include "core/text_columns.hpp"
#include "core/utf8.hpp"

namespace jizdoplan {

namespace {
constexpr int SCREEN_COLUMNS = 80;
constexpr int DEFAULT_ROWS = 25;
constexpr int COMMON_TERMINAL_ROWS = 24;  // most terminal windows open at 80 x 24
constexpr int VGA_ROWS = 50;
constexpr int EGA_ROWS = 43;
constexpr unsigned LOWEST_TONE_HZ = 19;
constexpr int FIRST_PRINTABLE = 32;  // below it the code page's bytes are glyphs of controls
constexpr char32_t ELLIPSIS = U'\u2026';
constexpr char32_t REPLACEMENT_CHARACTER = U'\uFFFD';
// The pop-ups take the screen's size as 8-bit values; a larger terminal gets a start-up
// screen of this size at its top left.
constexpr int LARGEST_SCREEN = 255;

// The start-up screen on a terminal of that size: the terminal's own, but never smaller
// than the screens that follow it (a smaller terminal is asked to grow, as for them).
TerminalSize startupScreenSize(TerminalSize terminal) {
    if (terminal.columns <= 0 || terminal.rows <= 0) {
        return {SCREEN_COLUMNS, DEFAULT_ROWS};  // a size nobody knows
    }
    // One short side gives up both: a terminal of 120 x 20 gets 80 x 24, not 120 x 24.
    if (terminal.columns < SCREEN_COLUMNS || terminal.rows < COMMON_TERMINAL_ROWS) {
        return {SCREEN_COLUMNS, COMMON_TERMINAL_ROWS};
    }
    return {std::min(terminal.columns, LARGEST_SCREEN), std::min(terminal.rows, LARGEST_SCREEN)};
}
}  // namespace

Console::Console(Device& device) : device_(device) { startScreen(device_.terminalSize()); }

// The device is held by reference and used here, so it must outlive the console.
Console::~Console() { device_.show(screen_); }

void Console::startScreen(TerminalSize terminal) {
    const TerminalSize size = startupScreenSize(terminal);
    // The mode reflects only the row count: 25 rows report 3 and 26 report 259, whatever the
    // width.
    modeInForce_ = size.rows > DEFAULT_ROWS ? MODE_80X50 : MODE_80X25;
    resize(size.columns, size.rows);
}

// Draws nothing itself. The caller draws the first screen, and redraw runs only once a wait finds
// another size.
void Console::followTerminal(std::function<void()> redraw) {
    redraw_ = std::move(redraw);
    screen_.followsTerminal = true;
}

void Console::stopFollowingTerminal() {
    redraw_ = nullptr;
    screen_.followsTerminal = false;
}

void Console::followTerminalSize() {
    if (!redraw_) {
        return;
    }
    const TerminalSize terminal = device_.terminalSize();
    const TerminalSize size = startupScreenSize(terminal);
    // Compares the derived sizes, not the terminal's own, so a change from 70 x 20 to 60 x 20
    // stays at 80 x 24 and costs no redraw.
    if (size.columns != screen_.width || size.rows != screen_.height) {
        startScreen(terminal);
        redraw_();
    }
}

// Following must have been stopped before this call, or the next wait on a terminal of 120 x 40
// would replace the chosen 80 x 25 with a start-up screen.
void Console::selectTextMode(std::uint16_t mode) {
    const int terminalRows = device_.terminalSize().rows;
    int rows = terminalRows == COMMON_TERMINAL_ROWS ? COMMON_TERMINAL_ROWS : DEFAULT_ROWS;
    modeInForce_ = MODE_80X25;
    if (mode == MODE_80X50 && terminalRows >= EGA_ROWS) {
        rows = terminalRows >= VGA_ROWS ? VGA_ROWS : EGA_ROWS;
        modeInForce_ = MODE_80X50;
    }
    resize(SCREEN_COLUMNS, rows);
}

void Console::resize(int columns, int rows) {
    screen_.width = columns;
    screen_.height = rows;
    screen_.cells.assign(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows),
                         Cell{' ', normalAttr_});
    textAttr_ = normalAttr_;
    windowLeft_ = 1;
    windowTop_ = 1;
    windowRight_ = columns;
    windowBottom_ = rows;
    screen_.cursorX = 1;
    screen_.cursorY = 1;
    changed();
}

void Console::setWindow(int x1, int y1, int x2, int y2) {
    // A refused window leaves the old one and the cursor as they were. The window thus stays
    // within the grid, which putCell and scrollUp rely on, as they check no bounds.
    if (x1 > x2 || y1 > y2 || x1 < 1 || y1 < 1 || x2 > screen_.width || y2 > screen_.height) {
        return;
    }
    windowLeft_ = x1;
    windowTop_ = y1;
    windowRight_ = x2;
    windowBottom_ = y2;
    screen_.cursorX = x1;
    screen_.cursorY = y1;
    changed();
}

void Console::clearWindow() {
    for (int y = windowTop_; y <= windowBottom_; ++y) {
        for (int x = windowLeft_; x <= windowRight_; ++x) {
            screen_.at(x, y) = Cell{' ', textAttr_};
        }
    }
    screen_.cursorX = windowLeft_;
    screen_.cursorY = windowTop_;
    changed();
}

void Console::gotoXY(int x, int y) {
    if (x < 1 || y < 1 || x > windowRight_ - windowLeft_ + 1 ||
        y > windowBottom_ - windowTop_ + 1) {
        return;
    }
    screen_.cursorX = windowLeft_ + x - 1;
    screen_.cursorY = windowTop_ + y - 1;
    changed();
}

int Console::whereX() const { return screen_.cursorX - windowLeft_ + 1; }
int Console::whereY() const { return screen_.cursorY - windowTop_ + 1; }

void Console::setTextColor(std::uint8_t colour) {
    // The foreground is the low four bits: colour 14 on 0x17 gives 0x1E.
    textAttr_ = static_cast<std::uint8_t>((textAttr_ & 0xF0) | (colour & 0x0F));
}

void Console::setTextBackground(std::uint8_t colour) {
    // Keeps the foreground and the top bit, and replaces the three bits between: colour 1 on 0x07
    // gives 0x17.
    textAttr_ = static_cast<std::uint8_t>((textAttr_ & 0x8F) | ((colour & 0x07) << 4));
}

void Console::writeText(std::string_view cp852Text, int width) {
    device_.checkBreak();
    // Width 5 puts three blanks before "42"; a text longer than the width is written whole.
    for (int pad = width - static_cast<int>(cp852Text.size()); pad > 0; --pad) {
        put(' ');
    }
    for (char ch : cp852Text) {
        put(static_cast<std::uint8_t>(ch));
    }
    changed();
}

void Console::writeChar(std::uint8_t ch, int width) {
    const char text[1] = {static_cast<char>(ch)};
    writeText(std::string_view(text, 1), width);
}

void Console::writeInt(long value, int width) { writeText(std::to_string(value), width); }

void Console::writeUtf8(std::string_view utf8Text) {
    device_.checkBreak();
    for (std::size_t pos = 0; pos < utf8Text.size();) {
        const auto character = utf8CharacterAt(utf8Text, pos);
        const char32_t ch = character ? character->ch : REPLACEMENT_CHARACTER;
        pos += character ? character->length : 1;
        const int byte = unicodeToCp852(ch);
        // Lower values must not reach put, which would obey some of them as control bytes instead
        // of showing them.
        if (byte >= FIRST_PRINTABLE) {
            put(static_cast<std::uint8_t>(byte));
            continue;
        }
        const int columns = characterColumns(ch);
        if (columns == 0) {
            continue;
        }
        const std::uint8_t standIn = ch == ELLIPSIS ? '.' : '?';
        // The blank fills the last column and makes the cursor wrap, so both halves of the
        // character land on the same row.
        if (columns == 2 && screen_.cursorX == windowRight_) {
            put(' ');
        }
        putCell(Cell{standIn, textAttr_, ch});
        if (columns == 2) {
            putCell(Cell{standIn, textAttr_, WIDE_CHARACTER_TAIL});
        }
    }
    changed();
}

void Console::writeLine() {
    device_.checkBreak();
    put('\r');
    put('\n');
    changed();
}

// Only these four control bytes act; any other byte is stored as a cell. Backspace moves the
// cursor without erasing and stops at the window's left edge.
void Console::put(std::uint8_t ch) {
    switch (ch) {
        case '\r':
            screen_.cursorX = windowLeft_;
            return;
        case '\n':
            newRow();
            return;
        case '\b':
            if (screen_.cursorX > windowLeft_) {
                --screen_.cursorX;
            }
            return;
        case '\a':
            device_.bell();
            return;
        default:
            break;
    }
    putCell(Cell{ch, textAttr_});
}

void Console::putCell(const Cell& cell) {
    screen_.at(screen_.cursorX, screen_.cursorY) = cell;
    if (++screen_.cursorX > windowRight_) {
        // The last column of the window moves the cursor on at once, scrolling on the
        // bottom row: a text that ends in the last column leaves the cursor below it.
        screen_.cursorX = windowLeft_;
        newRow();
    }
}

// The column is kept, which is why writeLine sends a carriage return first.
void Console::newRow() {
    if (screen_.cursorY < windowBottom_) {
        ++screen_.cursorY;
    } else {
        scrollUp();
    }
}

void Console::scrollUp() {
    // Goes from the top down, so each row is copied before it is overwritten. Cells outside the
    // window stay put.
    for (int y = windowTop_; y < windowBottom_; ++y) {
        for (int x = windowLeft_; x <= windowRight_; ++x) {
            screen_.at(x, y) = screen_.at(x, y + 1);
        }
    }
    for (int x = windowLeft_; x <= windowRight_; ++x) {
        screen_.at(x, windowBottom_) = Cell{' ', textAttr_};
    }
}

std::uint8_t Console::readKey() {
    if (redraw_) {
        // A key read sleeps through resizes; this wait wakes up for each, and follows it.
        waitForKey();
    }
    device_.show(screen_);
    const std::uint8_t key = device_.readKey();
    // A 0 counts as a lead only when no scan code is due: 0 then 65 sets the flag and clears it,
    // and a scan code of 0 clears it too.
    scanCodeNext_ = !scanCodeNext_ && key == 0;
    return key;
}

std::uint8_t Console::readKeyPress() {
    if (scanCodeNext_) {
        readKey();
    }
    const std::uint8_t key = readKey();
    if (scanCodeNext_) {
        readKey();
        return 0;
    }
    return key;
}

// A wake-up without a key goes round again, fitting the grid to the new size before showing it.
void Console::waitForKey() {
    do {
        followTerminalSize();
        device_.show(screen_);
    } while (!device_.waitForKey());
}

bool Console::keyPressed() {
    followTerminalSize();
    device_.show(screen_);
    return device_.keyPressed();
}

void Console::toneOn(unsigned hz) {
    // Too low a pitch also silences a tone already sounding.
    if (hz < LOWEST_TONE_HZ) {
        device_.toneOff();
        return;
    }
    device_.toneOn(hz);
}

void Console::toneOff() { device_.toneOff(); }

void Console::delayMs(unsigned ms) {
    followTerminalSize();
    device_.show(screen_);
    device_.delayMs(ms);
}

}  // namespace jizdoplan
