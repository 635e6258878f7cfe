#pragma once

#include <cstdint>
#include <string>

#include "core/query.hpp"
#include "network/network.hpp"
#include "search/route.hpp"

namespace jizdoplan::testing {

// What is wrong with a route found for the query with the given earliest arrival and
// minutes on foot, or an empty text when nothing is. The route must replay under the
// search's own rules: the origin entry closes it; each leg leaves the stop the previous one
// reached; a ride on the line the traveller is on leaves when the previous leg arrives, any
// other ride after the wait for its line that the step leading there takes (looked up when
// leaving the stop before, or, after a walk, where the walk ends); a walk leaves no earlier
// than the traveller got there; each leg lasts exactly its ride or its walk; the last
// arrival is bestTime at the destination; the walks add up to `walked`, within the
// allowance.
std::string routeFault(const Network& network, const Query& query, std::uint16_t bestTime,
                       std::uint16_t walked, const Route& route);

}  // namespace jizdoplan::testing
