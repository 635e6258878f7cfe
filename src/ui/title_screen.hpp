#pragma once

#include "ui/console.hpp"

namespace jizdoplan {

// The title box near the middle of a black screen, a rising tune that a key cuts short,
// then one key press taken (a function key whole). Leaves the window the whole screen and
// the colours white on black.
void showTitle(Console& console);

// Two lines at the top of the (blank, start-up mode) screen and a falling tune that a key
// cuts short; that key is left waiting.
void showFarewell(Console& console);

}  // namespace jizdoplan
