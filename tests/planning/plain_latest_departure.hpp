#pragma once

#include <optional>

#include "core/day_minutes.hpp"
#include "core/query.hpp"
#include "network/network.hpp"
#include "network/walk_times.hpp"
#include "search/journey.hpp"
#include "search/route_planner.hpp"

namespace jizdoplan::testing {

// The latest departure as arrive_by.hpp defines it, found the plain way: the earliest
// arrival of every departure from the latest arrival back, until one is in time.
inline std::optional<Journey> plainLatestDeparture(RoutePlanner& planner, const Network& network,
                                                   const WalkTimes& walkTimes,
                                                   const Query& arriveBy) {
    const int latest = arriveBy.departure;
    Query leaving = arriveBy;
    for (int d = latest; d > latest - MINUTES_PER_DAY; --d) {
        const int dayBefore = d < 0 ? MINUTES_PER_DAY : 0;
        leaving.departure = static_cast<std::uint16_t>(d + dayBefore);
        if (planner.earliestArrival(network, walkTimes, leaving) <= latest + dayBefore) {
            return *planner.plan(network, walkTimes, leaving).journey;
        }
    }
    return std::nullopt;
}

}  // namespace jizdoplan::testing
