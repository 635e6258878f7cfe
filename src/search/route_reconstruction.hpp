#pragma once

#include "core/query.hpp"
#include "network/network.hpp"
#include "search/route.hpp"
#include "search/search_state.hpp"

namespace jizdoplan {

// Builds the legs of the route that findRoute found, from the destination back to the
// origin: for every stop of the route, a re-run of the full pass, pruned by the sought time
// and limited by the allowance left, until a step meets the sought label; its predecessor
// record is the leg. Call it right after findRoute, only when bestTime is below NO_TIME;
// leaves target at the origin, bestTime at the sought time there and allowanceLeft reduced
// by the route's walks.
void reconstructRoute(SearchState& state, const Network& network, const Query& query, Route& route);

}  // namespace jizdoplan
