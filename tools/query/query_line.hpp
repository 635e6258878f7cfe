#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "core/query.hpp"

namespace jizdoplan {

// A field of a query line that the form refuses.
struct RefusedField {
    std::string field;  // the form's name of the field, e.g. "walking speed"
    std::string entry;  // what the line gave for it
};

// One line of a query file: origin, destination, the walking speed's keys ("1,5", "4",
// "0.8"), allowance, hour and minute, separated by blanks, exactly as a traveller types
// them into the form. The keys go through the form itself, so a line is refused exactly
// where the form would raise a notice.
std::variant<Query, RefusedField> parseQueryLine(std::string_view line);

}  // namespace jizdoplan
