/*
 * Checks how a text attribute byte, with the foreground in bits 0 to 3, the background in bits 4
 * to 6 and blink in bit 7, becomes a colour pair and style flags at each colour depth. The
 * sixteen- and eight-colour tests walk the 256 byte values and pass the pair from cellStyle back
 * through pairColours, so the two functions have to agree on one numbering. Tables cover the
 * attributes outside that rule and the depth chosen from what a terminal reports.
 */
#include "ui/terminal_colours.hpp"

#include <gtest/gtest.h>

#include <set>

namespace jizdoplan {
namespace {

// The two numberings swap the lowest and the third bit: 1 becomes 4 and 3 becomes 6, while 2, 5
// and 7 stay. The bright half does the same with 8 added, so 9 becomes 12.
TEST(TerminalColours, PcColoursBecomeTheirAnsiNumbers) {
    struct Case {
        unsigned pc;
        short ansi;
    } cases[] = {
        {0, 0}, {1, 4},  {2, 2},   {3, 6},   {4, 1},  {5, 5},   {6, 3},   {7, 7},
        {8, 8}, {9, 12}, {10, 10}, {11, 14}, {12, 9}, {13, 13}, {14, 11}, {15, 15},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ansiColour(c.pc), c.ansi) << c.pc;
    }
}

TEST(TerminalColours, SixteenColoursGiveEveryAttributeItsOwnPair) {
    std::set<short> pairs;
    for (int attr = 0; attr < 256; ++attr) {
        const auto a = static_cast<std::uint8_t>(attr);
        const CellStyle style = cellStyle(a, ColourDepth::SIXTEEN);
        // Pairs run from 1 to pairCount inclusive; a number outside ends the test here, before
        // pairColours is asked about it.
        ASSERT_GE(style.pair, 1);
        ASSERT_LE(style.pair, pairCount(ColourDepth::SIXTEEN));
        const PairColours colours = pairColours(ColourDepth::SIXTEEN, style.pair);
        EXPECT_EQ(colours.foreground, ansiColour(a & 0x0FU)) << attr;
        // The background has three bits only, as bit 7 means blink: 0x9E is colour 14 on colour 1,
        // blinking.
        EXPECT_EQ(colours.background, ansiColour((a >> 4) & 0x07U)) << attr;
        EXPECT_EQ(style.blink, (a & 0x80) != 0) << attr;
        EXPECT_FALSE(style.bold || style.reverse || style.blank) << attr;
        pairs.insert(style.pair);
    }
    // The 16 x 8 colour combinations each need their own pair to come back right from pairColours,
    // so the set holds at least 128; equality means no pair is left unused.
    EXPECT_EQ(static_cast<int>(pairs.size()), pairCount(ColourDepth::SIXTEEN));
}

TEST(TerminalColours, EightColoursShowBrightForegroundsInBold) {
    for (int attr = 0; attr < 256; ++attr) {
        const auto a = static_cast<std::uint8_t>(attr);
        const unsigned foreground = a & 0x0FU;
        const unsigned background = (a >> 4) & 0x07U;
        if (background == 0 && (foreground & 7U) == 0) {
            continue;  // black on black has no pair: the table below
        }
        const CellStyle style = cellStyle(a, ColourDepth::EIGHT);
        ASSERT_GE(style.pair, 1);
        ASSERT_LE(style.pair, pairCount(ColourDepth::EIGHT));
        const PairColours colours = pairColours(ColourDepth::EIGHT, style.pair);
        EXPECT_EQ(colours.foreground, ansiColour(foreground & 7U)) << attr;
        EXPECT_EQ(colours.background, ansiColour(background)) << attr;
        EXPECT_EQ(style.bold, foreground >= 8) << attr;
        EXPECT_EQ(style.blink, (a & 0x80) != 0) << attr;
        // Compares the full four-bit foreground: 0x11 is blank, but 0x19 has the same two pair
        // colours and differs by being bold.
        EXPECT_EQ(style.blank, foreground == background) << attr;
    }
}

// The expected styles read pair, bold, blink, reverse, blank. In monochrome 0x1E has background 1,
// hence reverse, and foreground 14, hence bold.
TEST(TerminalColours, WithoutAPairOrWithoutColoursTheTextStaysReadable) {
    struct Case {
        std::uint8_t attr{};
        ColourDepth depth{};
        CellStyle style;
    } cases[] = {
        // The 64 pairs of an 8-colour terminal: black on black is blank light grey on
        // black, dark grey on black is light grey.
        {0x00, ColourDepth::EIGHT, {7, false, false, false, true}},
        {0x08, ColourDepth::EIGHT, {7, false, false, false, false}},
        {0x88, ColourDepth::EIGHT, {7, false, true, false, false}},
        // No colours: coloured backgrounds in reverse, bright text bold.
        {0x07, ColourDepth::MONOCHROME, {0, false, false, false, false}},
        {0x1E, ColourDepth::MONOCHROME, {0, true, false, true, false}},   // dialog
        {0x40, ColourDepth::MONOCHROME, {0, false, false, true, false}},  // notice
        {0x17, ColourDepth::MONOCHROME, {0, false, false, true, false}},  // input field
        {0x0F, ColourDepth::MONOCHROME, {0, true, false, false, false}},
        {0x87, ColourDepth::MONOCHROME, {0, false, true, false, false}},
        {0x00, ColourDepth::MONOCHROME, {0, false, false, false, true}},
    };
    for (const Case& c : cases) {
        // Widened to int so that a failure prints a number and not a character.
        EXPECT_EQ(cellStyle(c.attr, c.depth), c.style) << int{c.attr};
    }
}

// Colours and pairs must both suffice: 16 colours with 64 pairs drop to EIGHT, 8 colours with 32
// pairs to MONOCHROME, and hasColours false outweighs even 256 colours.
TEST(TerminalColours, DepthFollowsWhatTheTerminalOffers) {
    struct Case {
        bool hasColours;
        int colours;
        int pairs;
        ColourDepth depth;
    } cases[] = {
        {true, 256, 65536, ColourDepth::SIXTEEN}, {true, 16, 256, ColourDepth::SIXTEEN},
        {true, 16, 64, ColourDepth::EIGHT},       {true, 8, 64, ColourDepth::EIGHT},
        {true, 8, 32, ColourDepth::MONOCHROME},   {false, 256, 65536, ColourDepth::MONOCHROME},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(colourDepth(c.hasColours, c.colours, c.pairs), c.depth)
            << c.colours << " colours, " << c.pairs << " pairs";
    }
}

}  // namespace
}  // namespace jizdoplan
