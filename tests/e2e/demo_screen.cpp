/*
 * Paints one fixed screen through the console, row by row, so that two renderings of it can be
 * compared. The steps share the console's window, colours and cursor, and each block relies on
 * what the one before left set, so moving a block can change how later ones look.
 */
#include "demo_screen.hpp"

#include "core/cp852.hpp"

namespace jizdoplan::e2e {

namespace {
// Draws the border only, in the current colours, and leaves the inside untouched. The corners are
// written separately, so the horizontal runs cover left + 1 to right - 1: for 10 to 50 that is 39
// bars.
void frame(Console& console, int left, int top, int right, int bottom) {
    console.gotoXY(left, top);
    console.writeChar(0xC9);  // ╔
    for (int x = left + 1; x < right; ++x) {
        console.writeChar(0xCD);  // ═
    }
    console.writeChar(0xBB);  // ╗
    for (int y = top + 1; y < bottom; ++y) {
        console.gotoXY(left, y);
        console.writeChar(0xBA);  // ║
        console.gotoXY(right, y);
        console.writeChar(0xBA);
    }
    console.gotoXY(left, bottom);
    console.writeChar(0xC8);  // ╚
    for (int x = left + 1; x < right; ++x) {
        console.writeChar(0xCD);
    }
    console.writeChar(0xBC);  // ╝
}
}  // namespace

void drawDemoScreen(Console& console) {
    console.selectTextMode(MODE_80X25);
    console.writeText("Příliš žluťoučký kůň úpěl ďábelské ódy"_cp852);

    console.setTextBackground(BLUE);
    console.setTextColor(YELLOW);
    frame(console, 10, 3, 50, 7);
    // This is the frame's inside, one cell in from each edge, so the clearing fills it with blue
    // and spares the border.
    console.setWindow(11, 4, 49, 6);
    console.clearWindow();
    console.gotoXY(3, 2);
    console.writeText("Žlutá na modré: ŘŠČŽÝÁÍÉŮÚĎŤŇĚ"_cp852);
    // Back to the full screen, or the rows below would be placed relative to the small box.
    console.setWindow(1, 1, 80, 25);

    console.setTextBackground(BLACK);
    console.gotoXY(1, 10);
    for (std::uint8_t colour = 0; colour < 16; ++colour) {
        console.setTextColor(colour);
        console.writeText(" Ab");
    }
    console.gotoXY(1, 11);
    console.setTextColor(WHITE);
    // Only eight backgrounds: the attribute byte keeps three bits for them, and its top bit is the
    // blink used below.
    for (std::uint8_t colour = 0; colour < 8; ++colour) {
        console.setTextBackground(colour);
        console.writeText(" Cd ");
    }
    console.gotoXY(1, 12);
    console.setTextAttr(0x80 | 0x40 | YELLOW);  // blinking yellow on red
    console.writeText("Bliká"_cp852);

    // Replaces the whole attribute, which also ends the blinking for the rest of the screen.
    console.setTextAttr(0x07);
    console.gotoXY(1, 14);
    for (int byte = 1; byte < 32; ++byte) {
        if (byte != 7 && byte != 8 && byte != 10 && byte != 13) {  // the controls
            console.writeChar(static_cast<std::uint8_t>(byte));
        }
    }
    console.writeChar(127);
    console.writeChar(0x9B);  // Ť: the C1 control CSI if it went out raw
    console.writeChar(0xB0);
    console.writeChar(0xDB);
    console.writeChar(0xFF);

    // Names: what code page 852 lacks keeps its own character, a wide one two cells; one
    // that would start in the last column starts on the next row.
    console.gotoXY(1, 16);
    console.writeUtf8("Náměstí Míru, 東京駅, Ελλάδα…");
    // From column 78 the wide character fills 78 and 79 and stays on its row; from column 80 it
    // would need an 81st.
    console.gotoXY(78, 17);
    console.writeUtf8("駅");
    console.gotoXY(80, 18);
    console.writeUtf8("駅");

    console.gotoXY(1, 25);
    console.setTextColor(14);
    console.writeText("poslední řádek"_cp852);
    // Leaves the cursor at a known cell, away from the last text written.
    console.gotoXY(5, 20);
}

}  // namespace jizdoplan::e2e
