#pragma once

#include "core/query.hpp"
#include "network/network.hpp"
#include "search/search_state.hpp"

namespace jizdoplan {

// The earliest arrival at the query's destination: leaves it in state.bestTime (NO_TIME
// when there is none) and the mode of its state in state.bestMode. Expects the state reset,
// bestTime NO_TIME and reconstructing false, and the walking times of the query built.
void findRoute(SearchState& state, const Network& network, const Query& query);

// Rides the lines from the origin without walking, for an upper bound in bestTime.
void transitBoundPass(SearchState& state, const Network& network, const Query& query);

// Rides, walks and walks-and-boards under the allowance in force, pruned by bestTime. With
// reconstructing set, ends as soon as a step meets the sought label.
void fullPass(SearchState& state, const Network& network, const Query& query);

}  // namespace jizdoplan
