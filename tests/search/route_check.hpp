#pragma once

#include <cstdint>
#include <string>

#include "core/query.hpp"
#include "network/network.hpp"
#include "search/route.hpp"

namespace jizdoplan::testing {

// What is wrong with a route found for the query with the given earliest arrival, or an
// empty text when nothing is: the origin entry closes it; each leg leaves the stop the
// previous one reached, not before it got there, and lasts exactly its ride or its walk;
// no leg stays at its stop; the last arrival is bestTime at the destination; the walks
// stay within the allowance.
std::string routeFault(const Network& network, const Query& query, std::uint16_t bestTime,
                       const Route& route);

}  // namespace jizdoplan::testing
