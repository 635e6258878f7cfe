#pragma once

#include <array>
#include <cstdint>

#include "ui/screen.hpp"

namespace jizdoplan {

// The printable ASCII character that stands in for a code page 852 byte on a terminal
// whose charset lacks it: letters without accents, "+ - |" for frames, "#" for blocks.
char asciiStandIn(std::uint8_t byte);

// True when the locale's charset (LC_CTYPE) is UTF-8.
bool localeIsUtf8();

// The character the terminal shows for each code page 852 byte, in the charset of the
// locale in force: the byte's own Unicode character where the charset can encode it as one
// column, else its ASCII stand-in. Every entry is printable, so no byte reaches the
// terminal raw.
std::array<wchar_t, 256> terminalGlyphs();

// How the terminal shows a cell: a character of a name where the locale's charset has it
// and the terminal gives it the columns the console gave it (two for one followed by its
// tail), otherwise the glyph of the cell's byte, its stand-in. A wide character shown takes
// its tail's column too.
struct ShownGlyph {
    wchar_t ch = L' ';
    int cells = 1;
};
ShownGlyph shownGlyph(const Screen& screen, int x, int y, const std::array<wchar_t, 256>& glyphs);

}  // namespace jizdoplan
