#pragma once

#include "core/stop_names.hpp"
#include "search/journey.hpp"
#include "ui/console.hpp"

namespace jizdoplan {

// Shows the route in the console's current window: the header, one line per leg in travel
// order (lines by their names where they have them) with a pause whenever the window is
// full, an empty line, the total travel time, then waits for a key press. The cursor is left on
// the line below the total.
void listRoute(Console& console, const Journey& journey, const LineNames& lineNames = {});

}  // namespace jizdoplan
