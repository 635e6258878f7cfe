/*
 * Folds legs into rides in one pass, each leg extending the last ride or starting another.
 */
#include "present/rides.hpp"

namespace jizdoplan {

std::vector<Ride> ridesOf(const std::vector<JourneyLeg>& legs) {
    std::vector<Ride> rides;
    for (const JourneyLeg& leg : legs) {
        const bool staysOn =
            !rides.empty() && !leg.onFoot() && rides.back().mode == leg.mode && leg.wait == 0;
        if (staysOn) {
            Ride& ride = rides.back();
            ride.to = leg.to;
            ride.arrival = leg.arrival;
            ++ride.stops;
            continue;
        }
        rides.push_back({leg.mode, leg.from, leg.to, leg.departure, leg.arrival,
                         leg.onFoot() ? std::int16_t{0} : leg.wait, 1, leg.onFoot()});
    }
    return rides;
}

}  // namespace jizdoplan
