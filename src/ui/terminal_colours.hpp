#pragma once

#include <cstdint>

namespace jizdoplan {

// How many colours the terminal gives the console.
enum class ColourDepth {
    MONOCHROME,  // no colours: attributes only
    EIGHT,       // the eight ANSI colours: bright foregrounds as bold; 63 colour pairs
    SIXTEEN,     // sixteen or more: bright foregrounds as colours 8 to 15
};

ColourDepth colourDepth(bool hasColours, int colours, int colourPairs);

// The terminal colour of a console colour. The console numbers colours in the classic PC
// order (1 blue, 4 red, 6 brown), the terminal in the ANSI order (1 red, 4 blue, 3 yellow);
// 8 to 15 are the bright variants in both.
constexpr short ansiColour(unsigned pcColour) {
    constexpr short ANSI_OF_PC[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    return static_cast<short>(ANSI_OF_PC[pcColour & 7U] + ((pcColour & 8U) != 0 ? 8 : 0));
}

// How one cell attribute is drawn: a colour pair (0 on a monochrome terminal), flags, and
// whether the character is to be shown as a blank (text in the colour of its background,
// which is invisible anyway, where the terminal lacks a pair for it).
struct CellStyle {
    short pair = 0;
    bool bold = false;
    bool blink = false;
    bool reverse = false;
    bool blank = false;

    bool operator==(const CellStyle&) const = default;
};

CellStyle cellStyle(std::uint8_t attr, ColourDepth depth);

// The colour pairs the device sets up, numbered 1 to pairCount.
struct PairColours {
    short foreground;
    short background;
};

int pairCount(ColourDepth depth);
PairColours pairColours(ColourDepth depth, short pair);

}  // namespace jizdoplan
