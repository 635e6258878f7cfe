#pragma once

#include "core/query.hpp"
#include "network/network.hpp"
#include "network/wait_time.hpp"
#include "search/route.hpp"
#include "search/search_state.hpp"

namespace jizdoplan {

// Before every query: a reset search state, no arrival yet, not reconstructing.
void prepareSearch(SearchState& state, WaitFlags& flags);

// The search of one prepared query, once its walking times are built: the earliest
// arrival, the total travel time and, when an arrival was found, the route leg by leg.
// Returns whether a route was found.
bool planRoute(SearchState& state, WaitFlags& flags, const Network& network, const Query& query,
               Route& route);

}  // namespace jizdoplan
