#include "planning/arrive_by.hpp"

#include <array>

#include "core/day_minutes.hpp"

namespace jizdoplan {

std::optional<Journey> latestDeparture(RoutePlanner& planner, const Network& network,
                                       const WalkTimes& walkTimes, const Query& arriveBy) {
    const int latest = arriveBy.departure;
    std::array<Deadline, MINUTES_PER_DAY> deadlines{};
    for (int back = 0; back < MINUTES_PER_DAY; ++back) {
        const int d = latest - back;
        const int dayBefore = d < 0 ? MINUTES_PER_DAY : 0;
        deadlines[static_cast<std::size_t>(back)] = {
            static_cast<std::uint16_t>(d + dayBefore),
            static_cast<std::uint16_t>(latest + dayBefore)};
    }
    // Each departure is asked only whether it arrives in time (see firstInTime); only the
    // one found builds its route.
    const std::size_t found = planner.firstInTime(network, walkTimes, arriveBy, deadlines);
    if (found == deadlines.size()) {
        return std::nullopt;
    }
    Query leaving = arriveBy;
    leaving.departure = deadlines[found].departure;
    return *planner.plan(network, walkTimes, leaving).journey;
}

}  // namespace jizdoplan
