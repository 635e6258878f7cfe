#pragma once

#include <string>

namespace jizdoplan {

// Whether the terminal's description (TERM in terminfo) lets the screen be drawn: it is
// known, neither a printer nor a generic type, and addresses the cursor. Reads the
// description without writing a byte to the terminal or changing its modes, so a terminal
// refused here is left as it was found.
bool terminalShowsScreens(int fd);

// A string capability of the terminal in use, without its padding ("$<5>"), so that it can
// be written raw; empty when the terminal lacks it.
std::string terminalCapability(const char* name);

}  // namespace jizdoplan
