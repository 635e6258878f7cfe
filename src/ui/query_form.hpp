#pragma once

#include <cstdint>
#include <string_view>

#include "core/query.hpp"
#include "ui/console.hpp"
#include "ui/notices.hpp"

namespace jizdoplan {

// One entry of the query form.
struct FormField {
    std::string_view label;    // code page 852, written just before the field
    std::uint8_t windowWidth;  // cells of the input window, more than maxKeys
    std::uint8_t maxKeys;      // L: a field that holds L keys ends without Enter
    bool takesSeparators;      // "," and "." besides the digits (the walking speed)
    InputErrorKind notice;
    std::uint8_t column = 0;  // the cursor right after the label, recorded while drawing:
    std::uint8_t row = 0;     // the input window's first cell
};

// Draws the framed form at the top of a blank screen and takes its six entries, each until
// it is valid, into the query's origin, destination, walkSpeed, walkAllowance and
// departure. Expects the window to be the whole screen; leaves the rows below the form as
// the window, on a black background.
void enterQuery(Console& console, Query& query);

// A whole-number entry (digits only) in unsigned 16-bit arithmetic, leading zeros allowed.
std::uint16_t wholeNumberValue(std::string_view digits);

// A walking-speed entry of digits with "," or "." as the decimal separator; separators
// after the first change nothing. The k-th decimal is divided by e^(k ln 10).
double walkSpeedValue(std::string_view entry);

}  // namespace jizdoplan
