#pragma once

#include <array>
#include <cstdint>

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

}  // namespace jizdoplan
