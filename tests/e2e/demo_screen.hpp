#pragma once

#include "ui/console.hpp"

namespace jizdoplan::e2e {

// The screen that the console demo draws for the comparison of the headless model with the
// terminal: a yellow-on-blue frame with Czech text, every foreground and background, blink,
// and the glyphs of control bytes (Esc among them), all in mode 3.
void drawDemoScreen(Console& console);

}  // namespace jizdoplan::e2e
