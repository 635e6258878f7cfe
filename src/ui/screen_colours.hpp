#pragma once

#include <cstdint>

#include "ui/console.hpp"

namespace jizdoplan {

// The colours of the program's screens by what they colour; a foreground not named here
// is the normal one found at start.
inline constexpr std::uint8_t SCREEN_BACKGROUND = BLACK;      // a screen cleared, a pop-up gone
inline constexpr std::uint8_t FORM_LABEL_BACKGROUND = BLACK;  // the form's frame and labels
inline constexpr std::uint8_t FIELD_BACKGROUND = BLUE;        // the form's input fields
inline constexpr std::uint8_t NOTICE_BACKGROUND = RED;
inline constexpr std::uint8_t NOTICE_TEXT = BLACK;
inline constexpr std::uint8_t BOX_BACKGROUND = BLUE;  // the dialog boxes and the title box
inline constexpr std::uint8_t BOX_TEXT = YELLOW;
inline constexpr std::uint8_t RESTING_CURSOR_TEXT = BLACK;  // the title's cell for the cursor
inline constexpr std::uint8_t TEXT_AFTER_TITLE = WHITE;

}  // namespace jizdoplan
