/*
 * Turns the links a search pass left behind into a journey. The chain of parents is followed from
 * the arrival label back to a seed, each label giving at most one leg; the legs are then put in
 * travel order, and only then can the waits be worked out, since each depends on the leg before.
 */
#include "search/route_reconstruction.hpp"

#include <algorithm>

namespace jizdoplan {

bool boardsWhereStanding(const PredRecord& record, StopNo stop, Mode walkMode) {
    return record.prevStop == stop && (record.legMode == MODE_START || record.legMode == walkMode);
}

void reconstructRoute(const SearchState& state, const Query& query, Journey& journey) {
    // Label indices count within one pass, so slot and index must come from the same LabelRef.
    reconstructJourney(state.passLinks[state.arrivalLabel.slot], state.arrivalLabel.index,
                       state.bestTime, query, MODE_WALK, journey);
}

void reconstructJourney(std::span<const LabelLink> links, std::uint32_t arrival,
                        std::uint16_t bestTime, const Query& query, Mode walkMode,
                        Journey& journey) {
    journey.origin = query.origin;
    journey.destination = query.destination;
    journey.departure = query.departure;
    journey.arrival = bestTime;
    journey.totalMinutes = static_cast<std::uint16_t>(bestTime - query.departure);
    journey.legs.clear();

    // Read before the loop tests for NO_LABEL, so `arrival` must be a real index.
    journey.walked = links[arrival].walked;
    for (std::uint32_t at = arrival; at != NO_LABEL; at = links[at].parent) {
        const LabelLink& link = links[at];
        if (boardsWhereStanding(link.pred, link.stop, walkMode)) {
            continue;
        }
        JourneyLeg& leg = journey.legs.emplace_back();
        leg.walkMode = walkMode;
        leg.mode = static_cast<Mode>(link.pred.legMode);
        leg.from = link.pred.prevStop;
        leg.to = link.stop;
        leg.departure = link.pred.legDeparture;
        leg.arrival = link.pred.legArrival;
    }
    std::reverse(journey.legs.begin(), journey.legs.end());
    setWaits(journey);
}

void setWaits(Journey& journey) {
    std::uint16_t reached = journey.departure;
    for (JourneyLeg& leg : journey.legs) {
        // Reaching a stop at 605 and leaving it at 612 gives a wait of 7.
        leg.wait = static_cast<std::int16_t>(leg.departure - reached);
        reached = leg.arrival;
    }
}

}  // namespace jizdoplan
