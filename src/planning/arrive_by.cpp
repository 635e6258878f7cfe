#include "planning/arrive_by.hpp"

#include "core/day_minutes.hpp"

namespace jizdoplan {

std::optional<Journey> latestDeparture(RoutePlanner& planner, const Network& network,
                                       const WalkTimes& walkTimes, const Query& arriveBy) {
    const int latest = arriveBy.departure;
    Query leaving = arriveBy;
    for (int d = latest; d > latest - MINUTES_PER_DAY; --d) {
        const int dayBefore = d < 0 ? MINUTES_PER_DAY : 0;
        leaving.departure = static_cast<std::uint16_t>(d + dayBefore);
        // Each departure is asked only whether it arrives in time: the search prunes what
        // cannot (see arrivesBy), and only the one found builds its route.
        if (planner.arrivesBy(network, walkTimes, leaving,
                              static_cast<std::uint16_t>(latest + dayBefore))) {
            const Plan found = planner.plan(network, walkTimes, leaving);
            return *found.journey;
        }
    }
    return std::nullopt;
}

}  // namespace jizdoplan
