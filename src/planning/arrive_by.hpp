#pragma once

#include <optional>

#include "core/query.hpp"
#include "network/network.hpp"
#include "network/walk_times.hpp"
#include "search/journey.hpp"
#include "search/route_planner.hpp"

namespace jizdoplan {

// The latest departure that arrives by the query's departure minute read as the latest
// arrival T, and its route as the query leaving then would give it; none when no departure
// of the day up to T does.
//
// The departures tried are d = T, T - 1, ..., T - 1439, a day's worth. One at d >= 0 is the
// query departing at minute d of the travel day, whose arrival must be at most T. One at
// d < 0 leaves the day before: it is the query departing at minute d + 1440 of that day,
// whose times count from that day's midnight (as every query's count from its own), so its
// arrival must be at most T + 1440. The journey's departure is then d + 1440, later in the
// day than T.
std::optional<Journey> latestDeparture(RoutePlanner& planner, const Network& network,
                                       const WalkTimes& walkTimes, const Query& arriveBy);

}  // namespace jizdoplan
