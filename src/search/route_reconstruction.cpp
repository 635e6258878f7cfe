#include "search/route_reconstruction.hpp"

#include <algorithm>

namespace jizdoplan {

bool boardsWhereStanding(const PredRecord& record, StopNo stop) {
    return record.prevStop == stop && (record.legMode == MODE_START || record.legMode == MODE_WALK);
}

void reconstructRoute(const SearchState& state, const Query& query, Journey& journey) {
    journey.origin = query.origin;
    journey.destination = query.destination;
    journey.departure = query.departure;
    journey.arrival = state.bestTime;
    journey.totalMinutes = static_cast<std::uint16_t>(state.bestTime - query.departure);
    journey.legs.clear();

    const auto& links = state.passLinks[state.arrivalLabel.slot];
    journey.walked = links[state.arrivalLabel.index].walked;
    for (std::uint32_t at = state.arrivalLabel.index; at != NO_LABEL; at = links[at].parent) {
        const LabelLink& link = links[at];
        if (boardsWhereStanding(link.pred, link.stop)) {
            continue;
        }
        JourneyLeg& leg = journey.legs.emplace_back();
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
        leg.wait = static_cast<std::int16_t>(leg.departure - reached);
        reached = leg.arrival;
    }
}

}  // namespace jizdoplan
