#pragma once

#include <cstdint>
#include <string>

#include "core/query.hpp"
#include "network/network.hpp"
#include "network/walk_times.hpp"
#include "search/journey.hpp"

namespace jizdoplan::testing {

// What is wrong with a journey found for the query with the given earliest arrival, or an
// empty text when nothing is. It must replay under the search's own rules: it starts at the
// origin at the departure; each leg leaves the stop the previous one reached; a ride on the line
// the traveller is on leaves when the previous leg arrives, any other ride after the wait for its
// line that the step leading there takes (looked up when leaving the stop before, or, after a walk,
// where the walk ends); a walk leaves no earlier than the traveller got there; each leg lasts
// exactly its ride or its walk and has the wait from the leg before; the last arrival is bestTime
// at the destination, the journey's arrival and total say so, and the walks add up to its walked
// minutes, within the allowance.
std::string routeFault(const Network& network, const WalkTimes& walks, const Query& query,
                       std::uint16_t bestTime, const Journey& journey);

}  // namespace jizdoplan::testing
