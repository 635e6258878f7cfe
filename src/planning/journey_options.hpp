#pragma once

#include <vector>

#include "core/query.hpp"
#include "network/network.hpp"
#include "network/walk_times.hpp"
#include "search/journey.hpp"
#include "search/route_planner.hpp"

namespace jizdoplan {

// The routes a traveller weighs for a query, walking less for arriving later: the query's
// own route first, then, while the last one walked at all, the route of the same query with
// an allowance of one minute less than the last one walked. One that arrives when the last
// does takes its place (it walks less); a later one follows it; none ends the list. So each
// arrives later and walks less than the one before. Empty when the query has no route.
std::vector<Journey> journeyOptions(RoutePlanner& planner, const Network& network,
                                    const WalkTimes& walkTimes, const Query& query);

}  // namespace jizdoplan
