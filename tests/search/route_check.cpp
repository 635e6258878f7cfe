#include "route_check.hpp"

#include <sstream>

#include "core/day_minutes.hpp"
#include "network/wait_time.hpp"

namespace jizdoplan::testing {

namespace {

// The wait for `line` on a move that leaves at `leaving` and arrives at `arrival`: the one
// in force when leaving, or, where the line does not run then, the one from the arrival.
int changeWait(const Network& network, int line, std::uint16_t leaving, std::uint16_t arrival) {
    const auto l = static_cast<std::int16_t>(line);
    const int inForce = periodInForce(network, l, static_cast<std::int16_t>(leaving));
    const bool runs = network.periods(line)[static_cast<std::size_t>(inForce)].headway != 0;
    const auto at = runs ? leaving : static_cast<std::uint16_t>(arrival % MINUTES_PER_DAY);
    return waitTime(network, l, static_cast<std::int16_t>(at)).minutes;
}

std::uint16_t plus(std::uint16_t time, int minutes) {
    return static_cast<std::uint16_t>(time + minutes);
}

// Whether the ride `leg` leaves when the step that boards it would have it leave: after
// `before`, the previous leg, or, for the first leg (`before` null), after reaching the
// origin at `reached`.
bool leavesOnTime(const Network& network, const JourneyLeg* before, std::uint16_t reached,
                  const JourneyLeg& leg) {
    const int line = leg.mode;
    if (before == nullptr) {
        // The ride seed "rides" from the origin to itself, which takes time only where a
        // segment joins the origin to itself; boarding on foot there takes none.
        const std::uint16_t seeded = plus(reached, network.rideMinutes(leg.from, leg.from));
        return leg.departure == plus(seeded, changeWait(network, line, reached, seeded)) ||
               leg.departure == plus(reached, changeWait(network, line, reached, reached));
    }
    if (before->mode == leg.mode) {
        return leg.departure == reached;  // stayed on board
    }
    const bool asLeft =
        leg.departure == plus(reached, changeWait(network, line, before->departure, reached));
    // After a walk the traveller may also board where the walk ended, after arriving.
    const bool asWalked =
        before->onFoot() &&
        leg.departure == plus(reached, changeWait(network, line, reached, reached));
    return asLeft || asWalked;
}

}  // namespace

std::string routeFault(const Network& network, const WalkTimes& walks, const Query& query,
                       std::uint16_t bestTime, const Journey& journey) {
    std::ostringstream fault;
    if (journey.origin != query.origin || journey.destination != query.destination ||
        journey.departure != query.departure) {
        fault << "journey of " << int{journey.origin} << " -> " << int{journey.destination}
              << " at " << journey.departure;
        return fault.str();
    }

    int walkedOnLegs = 0;
    StopNo at = query.origin;
    std::uint16_t reached = query.departure;
    const JourneyLeg* before = nullptr;
    for (std::size_t k = 0; k < journey.legs.size(); ++k) {
        const JourneyLeg& leg = journey.legs[k];
        const auto from = static_cast<std::size_t>(leg.from);
        const auto to = static_cast<std::size_t>(leg.to);
        fault << "leg " << k << " (mode " << int{leg.mode} << ", " << int{leg.from} << " -> "
              << int{leg.to} << ", " << leg.departure << " -> " << leg.arrival << "): ";
        // Only a ride along a segment that joins a stop to itself stays at its stop.
        if (leg.from != at || to < 1 || leg.to > network.stopCount() ||
            (from == to && (leg.onFoot() || !lineLinks(network, leg.mode, leg.from, leg.to)))) {
            fault << "not a move on from stop " << int{at};
            return fault.str();
        }
        if (leg.departure < reached ||
            leg.wait != static_cast<std::int16_t>(leg.departure - reached)) {
            fault << "does not leave after reaching the stop at " << reached << " with wait "
                  << leg.wait;
            return fault.str();
        }
        const int minutes = leg.arrival - leg.departure;
        if (leg.mode >= 1 && leg.mode <= network.lineCount()) {
            if (!lineLinks(network, leg.mode, leg.from, leg.to) ||
                minutes != network.rideMinutes(leg.from, leg.to)) {
                fault << "not a ride of the line";
                return fault.str();
            }
            if (!leavesOnTime(network, before, reached, leg)) {
                fault << "does not leave after the line's wait from " << reached;
                return fault.str();
            }
        } else if (leg.onFoot() && leg.mode == walkMode(network.lineCount())) {
            if (minutes != walks[from][to]) {
                fault << "not the walking time " << walks[from][to];
                return fault.str();
            }
            walkedOnLegs += minutes;
        } else {
            fault << "no mode";
            return fault.str();
        }
        fault.str("");
        at = leg.to;
        reached = leg.arrival;
        before = &leg;
    }

    if (at != query.destination || reached != bestTime || journey.arrival != bestTime ||
        journey.totalMinutes != static_cast<std::uint16_t>(bestTime - query.departure)) {
        fault << "ends at stop " << int{at} << " at " << reached << " (arrival " << journey.arrival
              << ", total " << journey.totalMinutes << "), not " << int{query.destination} << " at "
              << bestTime;
        return fault.str();
    }
    if (walkedOnLegs != journey.walked) {
        fault << "walks " << walkedOnLegs << " minutes, the search " << journey.walked;
        return fault.str();
    }
    if (walkedOnLegs > query.walkAllowance) {
        fault << "walks " << walkedOnLegs << " minutes, allowance " << query.walkAllowance;
        return fault.str();
    }
    return {};
}

}  // namespace jizdoplan::testing
