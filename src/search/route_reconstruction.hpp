#pragma once

#include <algorithm>
#include <optional>

#include "core/query.hpp"
#include "network/network.hpp"
#include "search/full_pass_reading.hpp"
#include "search/route.hpp"
#include "search/search_driver.hpp"
#include "search/search_state.hpp"

namespace jizdoplan {

namespace reconstruction_detail {

// Makes legs[legCount] usable; legs[0] stays spare.
inline RouteLeg& nextPlace(Route& route) {
    ++route.legCount;
    const auto place = static_cast<std::size_t>(route.legCount);
    if (place >= route.legs.size()) {
        route.legs.resize(std::max<std::size_t>(place + 1, 2 * route.legs.size()));
    }
    return route.legs[place];
}

// A label met at the sought state and the leg that made it.
struct MetLeg {
    LabelRef label;
    PredRecord record;
};

// The sought label as the previous pass made it: first the one that set bestTime, then the
// parent of each label met. A re-run that does not meet its label (a transit bound that the
// full pass does not rebuild) leaves that pass's links intact, and from then on the route
// follows them: a label's parent is the label of the previous stop.
struct Trace {
    LabelRef sought;
    bool alongLinks = false;
};

// The forward search's full pass. Where no step goes back in time or in walked minutes, a
// re-run meets the label it would meet in that pass, as long as its limits lie within the
// pass's (see full_pass_reading.hpp), and is read off it instead of being run.
struct ForwardPass {
    std::uint8_t slot = 0;
    bool readOff = false;
    std::uint16_t arrival = 0;
    std::uint16_t allowance = 0;

    bool holds(const SearchState& state) const {
        return readOff && state.bestTime <= arrival && state.allowanceLeft <= allowance;
    }
};

// Whether a re-run for the sought label meets it, and which label it meets.
template <class Counts>
bool reRunMeets(SearchState& state, const Network& network, const Query& query,
                const ForwardPass& forward, Counts& counts) {
    if (forward.holds(state)) {
        state.metLabel = LabelRef{forward.slot, labelAReRunMeets(state, forward.slot)};
        return state.metLabel.index != NO_LABEL;
    }
    resetSearch(state);
    fullPass(state, network, query, counts);
    return state.targetFound;
}

// The leg into the sought state: the record written with the label a re-run meets, while
// re-runs meet their label, then along the links. None only when called without the
// forward search that found the route, which leaves no label to follow.
template <class Counts>
std::optional<MetLeg> meetSought(SearchState& state, const Network& network, const Query& query,
                                 const ForwardPass& forward, Trace& trace, Counts& counts) {
    if (!trace.alongLinks) {
        trace.alongLinks = !reRunMeets(state, network, query, forward, counts);
    }
    const LabelRef met = trace.alongLinks ? trace.sought : state.metLabel;
    if (met.index == NO_LABEL) {
        return std::nullopt;
    }
    const LabelLink& link = state.passLinks[met.slot][met.index];
    state.bestMode = link.mode;
    return MetLeg{met, link.pred};
}

// Boarding where the traveller stands (after walking there) is no leg of its own: the route
// shows the walk into the stop, then the wait and the ride from it.
inline void storeLeg(Route& route, const PredRecord& record, std::uint8_t target) {
    if (record.prevStop == target) {
        return;
    }
    RouteLeg& leg = nextPlace(route);
    leg.legMode = static_cast<std::int16_t>(record.legMode);
    leg.stop = static_cast<std::int16_t>(target);
    leg.departure = static_cast<std::int16_t>(record.legDeparture);
    leg.arrival = static_cast<std::int16_t>(record.legArrival);
}

// The state the leg started from becomes the sought one.
inline void stepBack(SearchState& state, const Network& network, const PredRecord& record) {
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
}

}  // namespace reconstruction_detail

// Builds the legs of the route that findRoute found, from the destination back to the
// origin: for every stop of the route, a re-run of the full pass, pruned by the sought time
// and limited by the allowance left, until a step meets the sought label; its predecessor
// record is the leg. Call it right after findRoute, only when bestTime is below NO_TIME;
// leaves target at the origin, bestTime at the sought time there and allowanceLeft reduced
// by the route's walks.
template <class Counts>
void reconstructRoute(SearchState& state, const Network& network, const Query& query, Route& route,
                      Counts& counts) {
    if (route.legs.size() < static_cast<std::size_t>(MAX_LEGS) + 1) {
        route.legs.resize(static_cast<std::size_t>(MAX_LEGS) + 1);
    }
    state.reconstructing = true;
    route.legCount = 0;

    reconstruction_detail::Trace trace{state.bestLabel};
    const reconstruction_detail::ForwardPass forward{
        state.passSlot, stepsNeverGoBack(network, query), state.bestTime, state.allowanceLeft};
    if (forward.readOff) {
        listLabelsByStop(state, forward.slot);
    }
    while (state.target != query.origin) {
        const std::optional<reconstruction_detail::MetLeg> met =
            reconstruction_detail::meetSought(state, network, query, forward, trace, counts);
        if (!met) {
            break;
        }
        reconstruction_detail::storeLeg(route, met->record, state.target);
        reconstruction_detail::stepBack(state, network, met->record);
        trace.sought =
            LabelRef{met->label.slot, state.passLinks[met->label.slot][met->label.index].parent};
    }

    RouteLeg& origin = reconstruction_detail::nextPlace(route);
    origin.stop = query.origin;
    origin.arrival = static_cast<std::int16_t>(query.departure);
}

}  // namespace jizdoplan
