#include "search/route_reconstruction.hpp"

#include <algorithm>

#include "search/search_driver.hpp"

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

void reconstructRoute(SearchState& state, const Network& network, const Query& query,
                      Route& route) {
    if (route.legs.size() < static_cast<std::size_t>(MAX_LEGS) + 1) {
        route.legs.resize(static_cast<std::size_t>(MAX_LEGS) + 1);
    }
    state.reconstructing = true;
    route.legCount = 0;

    // The sought label as the previous pass made it: first the one that set bestTime, then
    // the parent of each label met. A re-run that does not meet its label (a transit bound
    // that the full pass does not rebuild) leaves that pass's links intact, and from then
    // on the route follows them: a label's parent is the label of the previous stop.
    LabelRef sought = state.bestLabel;
    bool alongLinks = false;

    while (state.target != query.origin) {
        if (!alongLinks) {
            resetSearch(state);
            fullPass(state, network, query);
            alongLinks = !state.targetFound;
        }
        LabelRef met = state.metLabel;
        PredRecord record;
        if (alongLinks) {
            if (sought.index == NO_LABEL) {
                break;  // only when called without the forward search that found the route
            }
            met = sought;
            const LabelLink& link = state.passLinks[met.slot][met.index];
            record = link.pred;
            state.bestMode = link.mode;
        } else {
            record = state.pred[state.target][state.bestMode];
        }

        // Boarding where the traveller stands (after walking there) is no leg of its own:
        // the route shows the walk into the stop, then the wait and the ride from it.
        if (record.prevStop != state.target) {
            RouteLeg& leg = nextPlace(route);
            leg.legMode = static_cast<std::int16_t>(record.legMode);
            leg.stop = static_cast<std::int16_t>(state.target);
            leg.departure = static_cast<std::int16_t>(record.legDeparture);
            leg.arrival = static_cast<std::int16_t>(record.legArrival);
        }
        state.bestTime = record.legDeparture;
        const std::uint8_t prevTarget = state.target;
        state.target = static_cast<std::uint8_t>(record.prevStop);
        // Every leg on foot spends allowance, the walk before a boarding included; counting
        // only walks into on-foot states would let the next stop's label walk more.
        if (record.legMode == MODE_WALK) {
            state.allowanceLeft = static_cast<std::uint16_t>(
                state.allowanceLeft -
                static_cast<std::uint16_t>(network.walkTime()[prevTarget][state.target]));
        }
        state.bestMode = record.prevMode;
        sought = LabelRef{met.slot, state.passLinks[met.slot][met.index].parent};
    }

    RouteLeg& origin = nextPlace(route);
    origin.stop = query.origin;
    origin.arrival = static_cast<std::int16_t>(query.departure);
}

}  // namespace jizdoplan
