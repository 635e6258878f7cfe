#include "search/route_reconstruction.hpp"

#include <algorithm>

namespace jizdoplan {

namespace {

// Makes legs[legCount] usable; legs[0] stays spare.
RouteLeg& nextPlace(Route& route) {
    ++route.legCount;
    const auto place = static_cast<std::size_t>(route.legCount);
    if (place >= route.legs.size()) {
        route.legs.resize(std::max<std::size_t>(place + 1, 2 * route.legs.size()));
    }
    return route.legs[place];
}

}  // namespace

void reconstructRoute(const SearchState& state, const Query& query, Route& route) {
    if (route.legs.size() < static_cast<std::size_t>(MAX_LEGS) + 1) {
        route.legs.resize(static_cast<std::size_t>(MAX_LEGS) + 1);
    }
    route.legCount = 0;

    const auto& links = state.passLinks[state.arrivalLabel.slot];
    for (std::uint32_t at = state.arrivalLabel.index; at != NO_LABEL; at = links[at].parent) {
        const LabelLink& link = links[at];
        // A seed, or boarding after walking to this very stop: the walk into the stop is
        // the leg, the wait before the next one shows the boarding.
        if (link.pred.prevStop == link.stop) {
            continue;
        }
        RouteLeg& leg = nextPlace(route);
        leg.legMode = static_cast<std::int16_t>(link.pred.legMode);
        leg.stop = static_cast<std::int16_t>(link.stop);
        leg.departure = static_cast<std::int16_t>(link.pred.legDeparture);
        leg.arrival = static_cast<std::int16_t>(link.pred.legArrival);
    }

    RouteLeg& origin = nextPlace(route);
    origin.stop = query.origin;
    origin.arrival = static_cast<std::int16_t>(query.departure);
}

}  // namespace jizdoplan
