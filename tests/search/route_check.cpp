#include "route_check.hpp"

#include <sstream>

#include "core/day_minutes.hpp"
#include "network/wait_time.hpp"

namespace jizdoplan::testing {

namespace {

std::uint16_t u16(std::int16_t value) { return static_cast<std::uint16_t>(value); }

// The wait for `line` on a move that leaves at `leaving` and arrives at `arrival`: the one
// in force when leaving, or, where the line does not run then, the one from the arrival.
int changeWait(const Network& network, int line, std::uint16_t leaving, std::uint16_t arrival) {
    const auto l = static_cast<std::int16_t>(line);
    const int inForce = periodInForce(network, l, static_cast<std::int16_t>(leaving));
    const bool runs =
        network.intervals()[static_cast<std::size_t>(line)][static_cast<std::size_t>(inForce)]
            .headway != 0;
    const auto at = runs ? leaving : static_cast<std::uint16_t>(arrival % MINUTES_PER_DAY);
    return waitTime(network, l, static_cast<std::int16_t>(at)).minutes;
}

std::uint16_t plus(std::uint16_t time, int minutes) {
    return static_cast<std::uint16_t>(time + minutes);
}

// Whether the ride `leg` leaves when the step that boards it would have it leave, after
// `before` (the previous leg, or the origin entry when `first`).
bool leavesOnTime(const Network& network, const RouteLeg& before, bool first, const RouteLeg& leg) {
    const std::uint16_t departure = u16(leg.departure);
    const std::uint16_t reached = u16(before.arrival);
    if (!first && before.legMode == leg.legMode) {
        return departure == reached;  // stayed on board
    }
    const int line = leg.legMode;
    if (first) {
        return departure == plus(reached, changeWait(network, line, reached, reached));
    }
    const std::uint16_t left = u16(before.departure);
    const bool asLeft = departure == plus(reached, changeWait(network, line, left, reached));
    // After a walk the traveller may also board where the walk ended, after arriving.
    const bool asWalked = before.legMode == MODE_WALK &&
                          departure == plus(reached, changeWait(network, line, reached, reached));
    return asLeft || asWalked;
}

}  // namespace

std::string routeFault(const Network& network, const Query& query, std::uint16_t bestTime,
                       std::uint16_t walked, const Route& route) {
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

    int walkedOnLegs = 0;
    for (int k = route.legCount - 1; k >= 1; --k) {
        const RouteLeg& before = route.legs[static_cast<std::size_t>(k) + 1];
        const RouteLeg& leg = route.legs[static_cast<std::size_t>(k)];
        const bool first = k == route.legCount - 1;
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
            if (!leavesOnTime(network, before, first, leg)) {
                fault << "does not leave after the line's wait from " << before.arrival;
                return fault.str();
            }
        } else if (leg.legMode == MODE_WALK) {
            if (minutes != network.walkTime()[from][to]) {
                fault << "not the walking time " << network.walkTime()[from][to];
                return fault.str();
            }
            walkedOnLegs += minutes;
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
    if (walkedOnLegs != walked) {
        fault << "walks " << walkedOnLegs << " minutes, the search " << walked;
        return fault.str();
    }
    if (walkedOnLegs > query.walkAllowance) {
        fault << "walks " << walkedOnLegs << " minutes, allowance " << query.walkAllowance;
        return fault.str();
    }
    return {};
}

}  // namespace jizdoplan::testing
