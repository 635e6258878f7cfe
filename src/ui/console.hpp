#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "ui/device.hpp"
#include "ui/screen.hpp"

namespace jizdoplan {

inline constexpr std::uint16_t MODE_80X25 = 3;
inline constexpr std::uint16_t FONT_8X8 = 256;
inline constexpr std::uint16_t MODE_80X50 = MODE_80X25 + FONT_8X8;

// Colours by number, classic PC order.
inline constexpr std::uint8_t BLACK = 0;
inline constexpr std::uint8_t BLUE = 1;
inline constexpr std::uint8_t RED = 4;
inline constexpr std::uint8_t LIGHT_GREY = 7;
inline constexpr std::uint8_t YELLOW = 14;
inline constexpr std::uint8_t WHITE = 15;

// The colour text console: the screen as cells of code page 852 bytes with attributes, a
// window, a cursor and a text attribute, with writing, wrapping, scrolling and control
// bytes done here. The Device beneath only shows the cells, reads keys and makes tones.
class Console {
public:
    // Starts the console: the screen is the terminal's size (80 x 24 on a smaller terminal,
    // at most 255 x 255), modeInForce 3 (plus 256 when it has more than 25 rows), the
    // window the whole screen, textAttr = normalAttr.
    explicit Console(Device& device);
    // Shows the screen a last time: what was written after the last wait (the farewell)
    // reaches the device too.
    ~Console();
    Console(const Console&) = delete;
    Console& operator=(const Console&) = delete;
    Console(Console&&) = delete;
    Console& operator=(Console&&) = delete;

    // 3: 80 x 25 (80 x 24 on a terminal of exactly 24 rows). 259: 80 x 50 on a terminal of
    // 50 rows or more, 80 x 43 on 43 to 49, otherwise as mode 3 (and reported as 3). Clears
    // the screen in normalAttr, makes it the window, textAttr = normalAttr.
    void selectTextMode(std::uint16_t mode);

    // While the start-up screen is shown, it follows the terminal: at each wait, a terminal
    // of another size gets a start-up screen of its size as at the start (cleared, the
    // window the whole screen, textAttr = normalAttr), and redraw draws it anew.
    void followTerminal(std::function<void()> redraw);
    void stopFollowingTerminal();

    // Screen coordinates from 1; ignored when x1 > x2, y1 > y2 or a corner is off the screen.
    void setWindow(int x1, int y1, int x2, int y2);
    void clearWindow();
    void gotoXY(int x, int y);  // window-relative from 1; ignored outside the window
    int whereX() const;
    int whereY() const;
    void setTextColor(std::uint8_t colour);       // foreground 0..15
    void setTextBackground(std::uint8_t colour);  // background 0..7
    void setTextAttr(std::uint8_t attr) { textAttr_ = attr; }

    // Written at the cursor in textAttr, padded on the left with blanks to width w.
    void writeText(std::string_view cp852Text, int width = 0);
    void writeChar(std::uint8_t ch, int width = 0);
    void writeInt(long value, int width = 0);
    // UTF-8 text such as a stop's name: a character of code page 852 as its byte, any other
    // in a cell of its own code with "?" as its stand-in ("." for "…"), two cells for a wide
    // one, none for one drawn into the character before it. A wide character that would
    // start in the window's last column starts on the next row.
    void writeUtf8(std::string_view utf8Text);
    void writeLine();

    std::uint8_t readKey();
    // True when the last key read was the 0 that leads a key without a character: the next
    // key is its scan code.
    bool scanCodeNext() const { return scanCodeNext_; }
    // Waits for one key press and takes it whole: a key without a character is its 0 and its
    // scan code, and reads as 0. A scan code still waiting from a key whose 0 was read
    // before is the rest of that key press, taken first.
    std::uint8_t readKeyPress();
    bool keyPressed();
    // Returns once a key waits, without taking it; until then the program sleeps, and a
    // start-up screen follows the terminal's size meanwhile.
    void waitForKey();
    void toneOn(unsigned hz);  // no tone at 18 Hz or below
    void toneOff();
    void delayMs(unsigned ms);

    std::uint8_t textAttr() const { return textAttr_; }
    std::uint8_t normalAttr() const { return normalAttr_; }
    int windowLeft() const { return windowLeft_; }
    int windowTop() const { return windowTop_; }
    int windowRight() const { return windowRight_; }
    int windowBottom() const { return windowBottom_; }
    std::uint16_t modeInForce() const { return modeInForce_; }

    const Screen& screen() const { return screen_; }

private:
    void startScreen(TerminalSize terminal);
    void followTerminalSize();
    void resize(int columns, int rows);
    void put(std::uint8_t ch);
    void putCell(const Cell& cell);
    void newRow();
    void scrollUp();
    void changed() { ++screen_.revision; }

    Device& device_;
    Screen screen_;
    std::uint8_t textAttr_ = 0x07;
    std::uint8_t normalAttr_ = 0x07;
    int windowLeft_ = 1;
    int windowTop_ = 1;
    int windowRight_ = 1;
    int windowBottom_ = 1;
    std::uint16_t modeInForce_ = MODE_80X25;
    std::function<void()> redraw_;  // set while the screen follows the terminal
    bool scanCodeNext_ = false;
};

}  // namespace jizdoplan
