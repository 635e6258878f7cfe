#pragma once

#include <cstdint>
#include <string>

#include "core/query.hpp"
#include "core/stop_names.hpp"
#include "search/journey.hpp"

namespace jizdoplan {

// The walking speed with exactly two decimals, halves rounded upward from the double's exact
// value (2.125 gives "2.13"; 1.005, held as a double just below it, gives "1.00").
std::string speedText(double metresPerSecond);

// One route record of the results file, every line ended by CR LF: the stops, the speed and
// the allowance as entered (the departure is not in it), the legs as on screen without
// pauses (lines by their names where they have them), the total, 70 hyphens and an empty
// line.
std::string routeRecord(const Journey& journey, const Query& query,
                        const LineNames& lineNames = {});

// The record's lines before the listing (the stops, the speed and the allowance, an empty
// line) and after it (an empty line, the total, the hyphens and the empty line that ends
// the record), for a record that lists the route in another way.
std::string recordQueryLines(const Query& query);
std::string recordEndLines(std::uint16_t totalMinutes);

}  // namespace jizdoplan
