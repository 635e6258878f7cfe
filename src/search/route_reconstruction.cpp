#include "search/route_reconstruction.hpp"

#include <algorithm>

#include "search/search_steps.hpp"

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

// A re-run of the full pass with the sought time as its bound and the allowance left
// creates exactly the forward full pass's labels that are not later than that time and not
// more walked than that allowance, in the same order: such a label has only such labels as
// ancestors and as possible dominators (times and walked minutes never fall along a route),
// the forward pass pruned less and allowed no less, and the last-in-first-out stack
// finishes every entry's descendants before it takes an entry below it. The re-run would
// stop at the first of them that stands at the target with the sought time and that the
// meeting rule accepts, so that label is found in the forward pass's own order, before
// `before` (the label met for the previous stop, whose parent always qualifies).
std::uint32_t firstMet(const SearchState& state, const std::vector<LabelLink>& links, std::uint32_t before) {
    const std::uint32_t end = std::min(before, static_cast<std::uint32_t>(links.size()));
    for (std::uint32_t index = 0; index < end; ++index) {
        const LabelLink& link = links[index];
        if (link.stop == state.target && link.time == state.bestTime && link.walked <= state.allowanceLeft &&
            (link.mode == MODE_WALK ||
             acceptsMet(static_cast<std::uint8_t>(link.pred.prevMode), link.mode, state.bestMode))) {
            return index;
        }
    }
    return NO_LABEL;
}

}  // namespace

void reconstructRoute(SearchState& state, WaitFlags& flags, const Network& network, const Query& query,
                      Route& route) {
    if (route.legs.size() < static_cast<std::size_t>(MAX_LEGS) + 1) {
        route.legs.resize(static_cast<std::size_t>(MAX_LEGS) + 1);
    }
    state.reconstructing = true;
    state.targetFound = false;
    flags.waitFirstCall = true;
    flags.lineHasService = true;
    route.legCount = 0;

    // When the arrival is a transit-only bound that the full pass did not rebuild, no label
    // of the full pass meets it; the route then follows the links of the labels from the
    // one that set the bound.
    LabelRef met{FULL_SLOT, NO_LABEL};
    LabelRef sought = state.bestLabel;
    bool alongLinks = false;

    while (state.target != query.origin) {
        if (!alongLinks) {
            met.index = firstMet(state, state.passLinks[FULL_SLOT], met.index);
            alongLinks = met.index == NO_LABEL;
        }
        if (alongLinks) {
            if (sought.index == NO_LABEL) {
                break;  // only when called without the forward search that found the route
            }
            met = sought;
        }
        const LabelLink& link = state.passLinks[met.slot][met.index];
        const PredRecord& record = link.pred;
        state.bestMode = link.mode;
        state.targetFound = true;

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
                state.allowanceLeft - static_cast<std::uint16_t>(network.walkTime[prevTarget][state.target]));
        }
        state.bestMode = record.prevMode;
        sought = LabelRef{met.slot, link.parent};
    }

    RouteLeg& origin = nextPlace(route);
    origin.stop = query.origin;
    origin.arrival = static_cast<std::int16_t>(query.departure);
}

}  // namespace jizdoplan
