#include "ui/terminal_colours.hpp"

namespace jizdoplan {

namespace {
constexpr unsigned BRIGHT = 8;
constexpr unsigned BLINK_BIT = 0x80;

constexpr int SIXTEEN_PAIRS = 8 * 16;
// The common 8-colour terminals offer 64 pairs, and pair 0 is the terminal's own colours
// (used around a screen smaller than the terminal): black on black, shown as blanks, takes
// no pair of its own.
constexpr int EIGHT_PAIRS = 8 * 8 - 1;
constexpr unsigned LIGHT_GREY = 7;
}  // namespace

ColourDepth colourDepth(bool hasColours, int colours, int colourPairs) {
    if (!hasColours) {
        return ColourDepth::MONOCHROME;
    }
    if (colours >= 16 && colourPairs > SIXTEEN_PAIRS) {
        return ColourDepth::SIXTEEN;
    }
    if (colours >= 8 && colourPairs > EIGHT_PAIRS) {
        return ColourDepth::EIGHT;
    }
    return ColourDepth::MONOCHROME;
}

CellStyle cellStyle(std::uint8_t attr, ColourDepth depth) {
    const unsigned foreground = attr & 0x0FU;
    const unsigned background = (attr >> 4) & 0x07U;
    CellStyle style;
    style.blink = (attr & BLINK_BIT) != 0;
    switch (depth) {
        case ColourDepth::SIXTEEN:
            style.pair = static_cast<short>(1 + background * 16 + foreground);
            break;
        case ColourDepth::EIGHT: {
            unsigned shown = foreground & 7U;
            style.bold = foreground >= BRIGHT;
            if (shown == 0 && background == 0) {
                // Black on black is a blank; dark grey on black comes nearest as light grey.
                shown = LIGHT_GREY;
                style.bold = false;
            }
            style.pair = static_cast<short>(background * 8 + shown);
            style.blank = foreground == background;
            break;
        }
        case ColourDepth::MONOCHROME:
            // Readable without colours: anything on a coloured background stands out in
            // reverse (the dialogs, notices and input fields), bright text is bold.
            style.reverse = background != 0;
            style.bold = foreground >= BRIGHT;
            style.blank = foreground == background;
            break;
    }
    return style;
}

int pairCount(ColourDepth depth) {
    switch (depth) {
        case ColourDepth::SIXTEEN:
            return SIXTEEN_PAIRS;
        case ColourDepth::EIGHT:
            return EIGHT_PAIRS;
        case ColourDepth::MONOCHROME:
            break;
    }
    return 0;
}

PairColours pairColours(ColourDepth depth, short pair) {
    const auto index = static_cast<unsigned>(depth == ColourDepth::SIXTEEN ? pair - 1 : pair);
    const unsigned foregrounds = depth == ColourDepth::SIXTEEN ? 16 : 8;
    return {ansiColour(index % foregrounds), ansiColour(index / foregrounds)};
}

}  // namespace jizdoplan
