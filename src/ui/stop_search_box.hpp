#pragma once

#include <cstdint>
#include <optional>

#include "core/stop_finder.hpp"
#include "core/stop_names.hpp"
#include "ui/console.hpp"

namespace jizdoplan {

// Where a box of rows stands on the screen: its corners, 1-based and inclusive.
struct BoxPlace {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// A list box of `width` columns for up to `wantedRows` rows (its frame included) by the
// typed row: its left side two columns before `column`, moved left as far as it must to
// keep off the screen's last two columns (the form's frame and a blank before it); below
// the row, to the bottom at most, or above it where there is less room below than above
// and the rows wanted do not fit below. It never covers the typed row itself.
BoxPlace placeListBox(int column, int row, int width, int wantedRows, int screenWidth,
                      int screenHeight);

// Where a stop field's name search stands: the typed text from the field's first cell to
// textLast on the field's row (the field and the room of the name after it).
struct StopSearchPlace {
    int column = 0;
    int row = 0;
    int textLast = 0;
};

// The name search of a stop field, its first key already typed (a letter, see
// isNameLetter): the typed text stands in the field's place, and a box below it lists the
// matching stops, number and name, as many as fit, the highlighted one in the fields'
// colours reversed. Typing narrows the list, Backspace widens it, Up and Down (and the page
// keys) choose; Enter takes the highlighted stop. Esc, or Backspace on an empty text,
// gives up: nothing. A text that matches nothing shows "žádná zastávka" and waits for more
// keys. When it returns, every cell it drew on is as it found it, and so are the window
// and the text attribute. The screen is W columns by H rows; the numbers are those of a
// network of highestStop stops.
std::optional<std::uint16_t> searchStopByName(Console& console, const StopFinder& finder,
                                              const StopNames& names, const StopSearchPlace& place,
                                              std::uint8_t firstKey, std::uint16_t highestStop);

}  // namespace jizdoplan
