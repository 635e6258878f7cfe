#pragma once

#include "core/stop_names.hpp"
#include "search/journey.hpp"
#include "ui/console.hpp"

namespace jizdoplan {

// Shows the route ride by ride in the console's current window: the header with the
// origin, a row of column titles, one row per ride or walk (the wait before it, departure
// and arrival, the line (by its name where it has one) or "pěšky", from and to as number
// and name, the stops ridden), pausing whenever the window is full as the listing by stops
// does, an empty line, the total travel time, then a key. Each row fits 80 columns; a long
// name is cut with "…".
void listRides(Console& console, const Journey& journey, const StopNames& names,
               const LineNames& lineNames = {});

}  // namespace jizdoplan
