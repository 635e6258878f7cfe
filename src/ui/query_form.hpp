#pragma once

#include <cstdint>
#include <string_view>

#include "core/query.hpp"
#include "core/query_fields.hpp"
#include "core/stop_names.hpp"
#include "ui/console.hpp"
#include "ui/notices.hpp"

namespace jizdoplan {

// One entry of the query form as it is drawn; how it is typed is its FIELD_RULES entry.
struct FormField {
    std::string_view label;  // code page 852, written just before the field
    InputErrorKind notice;
    std::uint8_t column = 0;  // the cursor right after the label, recorded while drawing:
    std::uint8_t row = 0;     // the input window's first cell
};

// Draws the framed form at the top of a blank screen and takes its six entries, each until
// it is valid, into the query's origin, destination, walkSpeed, walkAllowance and
// departure; an accepted stop that has a name shows it after its field. The stops are those
// of a network of highestStop stops. Expects the window to be the whole screen; leaves the
// rows below the form as the window, on a black background.
void enterQuery(Console& console, Query& query, const StopNames& names,
                std::uint16_t highestStop = HIGHEST_STOP);

}  // namespace jizdoplan
