#pragma once

#include <string>
#include <string_view>

#include "pty_terminal.hpp"

namespace jizdoplan::e2e {

// The terminal's screen as an SVG picture, cell for cell: each cell's background and its
// character in a monospace font, in the sixteen colours of a PC text screen (the terminal's
// default colours drawn as light grey on black). The title names the picture.
std::string svgSnapshot(const PtyTerminal& terminal, std::string_view title);

}  // namespace jizdoplan::e2e
