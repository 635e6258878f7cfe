#pragma once

#include <cstdint>

#include "ui/console.hpp"

namespace jizdoplan {

// Blanks the caller's window, shows the choice between 80 x 25 ("1") and 80 x 50 ("2") on
// a screen of W columns and H rows, ignores every other key, selects the chosen text mode
// and returns the mode as the console reports it afterwards (3 when 50 rows could not be
// had): the program flow keeps it as chosenTextMode.
std::uint16_t chooseResolution(Console& console, std::uint8_t w, std::uint8_t h);

// Asks whether to search again; ignores every key but "A", "a", "N" and "n". True means
// stop (N), false search again (A). The caller's window is left blank.
bool askAnotherSearch(Console& console, std::uint8_t w, std::uint8_t h);

}  // namespace jizdoplan
