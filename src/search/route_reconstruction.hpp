#pragma once

#include <cstdint>

#include "core/query.hpp"
#include "search/route.hpp"
#include "search/search_state.hpp"

namespace jizdoplan {

// Builds the legs of the route that findRoute found: the chain of the steps that made the
// arrival, from the label it ends at (state.arrivalLabel) back through the labels expanded
// to make each one, to a seed at the origin. Each label's predecessor record is its leg;
// boarding where the traveller stands adds none. Call it right after findRoute, only when
// bestTime is below NO_TIME.
void reconstructRoute(const SearchState& state, const Query& query, Route& route);

}  // namespace jizdoplan
