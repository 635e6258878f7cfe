#include "present/rides.hpp"

#include "search/travel_mode.hpp"

namespace jizdoplan {

std::vector<TravelLeg> travelLegs(const Route& route) {
    std::vector<TravelLeg> legs;
    for (int k = route.legCount - 1; k >= 1; --k) {
        const RouteLeg& leg = route.legs[static_cast<std::size_t>(k)];
        const RouteLeg& before = route.legs[static_cast<std::size_t>(k) + 1];
        const bool walk = leg.legMode == MODE_WALK;
        legs.push_back(
            {leg.legMode, before.stop, leg.stop, static_cast<std::uint16_t>(leg.departure),
             static_cast<std::uint16_t>(leg.arrival),
             walk ? std::int16_t{0} : static_cast<std::int16_t>(leg.departure - before.arrival)});
    }
    return legs;
}

std::vector<Ride> ridesOf(const std::vector<TravelLeg>& legs) {
    std::vector<Ride> rides;
    for (const TravelLeg& leg : legs) {
        const bool staysOn = !rides.empty() && leg.mode != MODE_WALK &&
                             rides.back().mode == leg.mode && leg.wait == 0;
        if (staysOn) {
            Ride& ride = rides.back();
            ride.to = leg.to;
            ride.arrival = leg.arrival;
            ++ride.stops;
            continue;
        }
        rides.push_back({leg.mode, leg.from, leg.to, leg.departure, leg.arrival, leg.wait, 1});
    }
    return rides;
}

}  // namespace jizdoplan
