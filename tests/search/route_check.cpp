#include "route_check.hpp"

#include <sstream>

namespace jizdoplan::testing {

namespace {

std::uint16_t u16(std::int16_t value) { return static_cast<std::uint16_t>(value); }

}  // namespace

std::string routeFault(const Network& network, const Query& query, std::uint16_t bestTime,
                       const Route& route) {
    std::ostringstream fault;
    if (route.legCount < 1 || static_cast<std::size_t>(route.legCount) >= route.legs.size()) {
        fault << "legCount " << route.legCount << " with " << route.legs.size() << " places";
        return fault.str();
    }
    const RouteLeg& origin = route.legs[static_cast<std::size_t>(route.legCount)];
    if (origin.stop != query.origin || u16(origin.arrival) != query.departure) {
        fault << "origin entry (" << origin.stop << ", " << origin.arrival << ")";
        return fault.str();
    }

    int walked = 0;
    for (int k = route.legCount - 1; k >= 1; --k) {
        const RouteLeg& before = route.legs[static_cast<std::size_t>(k) + 1];
        const RouteLeg& leg = route.legs[static_cast<std::size_t>(k)];
        const auto from = static_cast<std::size_t>(before.stop);
        const auto to = static_cast<std::size_t>(leg.stop);
        fault << "leg " << k << " (mode " << leg.legMode << ", " << before.stop << " -> "
              << leg.stop << ", " << leg.departure << " -> " << leg.arrival << "): ";
        if (to < 1 || to > MAX_STOPS || from == to) {
            fault << "not a move to another stop";
            return fault.str();
        }
        if (u16(leg.departure) < u16(before.arrival)) {
            fault << "leaves before reaching the stop at " << before.arrival;
            return fault.str();
        }
        const int minutes = u16(leg.arrival) - u16(leg.departure);
        if (leg.legMode >= 1 && leg.legMode <= MAX_LINES) {
            if (!lineLinks(network, leg.legMode, before.stop, leg.stop) ||
                minutes != network.rideTime()[from][to]) {
                fault << "not a ride of the line";
                return fault.str();
            }
        } else if (leg.legMode == 5) {
            if (minutes != network.walkTime()[from][to]) {
                fault << "not the walking time " << network.walkTime()[from][to];
                return fault.str();
            }
            walked += minutes;
        } else {
            fault << "no mode";
            return fault.str();
        }
        fault.str("");
    }

    const RouteLeg& last = route.legs[1];
    if (last.stop != query.destination || u16(last.arrival) != bestTime) {
        fault << "ends at stop " << last.stop << " at " << last.arrival << ", not "
              << int{query.destination} << " at " << bestTime;
        return fault.str();
    }
    if (walked > query.walkAllowance) {
        fault << "walks " << walked << " minutes, allowance " << query.walkAllowance;
        return fault.str();
    }
    return {};
}

}  // namespace jizdoplan::testing
