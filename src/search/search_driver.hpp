#pragma once

// The passes of the search. They are templates of what they count (see step_counts.hpp),
// defined here so that the checks can build the counting instantiation.

#include <bit>
#include <cstdint>

#include "core/query.hpp"
#include "network/network.hpp"
#include "search/arrival_bound.hpp"
#include "search/search_state.hpp"
#include "search/search_steps.hpp"
#include "search/step_counts.hpp"
#include "search/step_filter.hpp"

namespace jizdoplan {

namespace driver_detail {

constexpr std::uint64_t stopBit(int stop) { return std::uint64_t{1} << stop; }

// Bits 1..60: every stop.
static_assert(MAX_STOPS + 1 < 64, "stopBit takes every stop and the bit above the last");
inline constexpr std::uint64_t ALL_STOPS = (stopBit(MAX_STOPS + 1) - 1) & ~stopBit(0);

// The ride and walk calls that expanding `from` makes towards the stops first..last: a walk
// to every stop but its own, a ride to each stop of `rides` (all of them on foot). Counted
// without a population count, which the baseline instruction set lacks.
inline std::uint64_t callsBetween(const StackEntry& from, std::uint64_t rides, int first,
                                  int last) {
    if (first > last) {
        return 0;
    }
    const int count = last - first + 1;
    const auto stops = static_cast<std::uint64_t>(count);
    const std::uint64_t walks = stops - (first <= from.stop && from.stop <= last ? 1 : 0);
    if (from.mode == MODE_WALK) {
        return walks + stops;
    }
    std::uint64_t rideCalls = 0;  // a line has a few neighbours at a stop
    for (std::uint64_t r = rides & (stopBit(last + 1) - 1) & ~(stopBit(first) - 1); r != 0;
         r &= r - 1) {
        ++rideCalls;
    }
    return walks + rideCalls;
}

// The calls of the full pass for the popped state `from`, towards every stop in increasing
// order, each pruned by bestTime.
template <class Counts>
void expandFully(SearchState& state, const Network& network, const StackEntry from,
                 Counts& counts) {
    // On foot, the ride step walks to any stop and boards there, the stop where the traveller
    // stands included (a change of line after walking there); on a line it rides to the
    // line's neighbours other than the stop itself. The walk step goes to every other stop.
    const bool onFoot = from.mode == MODE_WALK;
    const std::uint64_t rides =
        onFoot ? ALL_STOPS : state.lineNeighbours[from.mode][from.stop] & ~stopBit(from.stop);
    const std::uint64_t walks = ALL_STOPS & ~stopBit(from.stop);
    // The calls that can make no label are counted, in their places, but not made.
    const std::uint64_t ridesMade = onFoot ? boardingsThatMayMakeLabels(state, from) : rides;
    const std::uint64_t walksMade = walks & walksThatMayMakeLabels(state, from);
    // After a step: the best arrival now prunes the rest.
    const auto ended = [&] { return from.time > state.bestTime; };

    int counted = 0;  // the calls towards stops 1..counted are accounted for
    for (std::uint64_t made = ridesMade | walksMade; made != 0; made &= made - 1) {
        const auto s = static_cast<StopNo>(std::countr_zero(made));
        if constexpr (Counts::COUNTING) {
            counts.stepCalls += callsBetween(from, rides, counted + 1, s - 1);
            counted = s;
        }
        if ((ridesMade & stopBit(s)) != 0) {
            countStepCalls(counts, 1);
            rideStep(state, network, moveFrom(from, s));
            if (ended()) {
                return;
            }
        } else if ((rides & stopBit(s)) != 0) {
            countStepCalls(counts, 1);
        }
        if ((walksMade & stopBit(s)) != 0) {
            countStepCalls(counts, 1);
            walkStep(state, moveFrom(from, s));
            if (ended()) {
                return;
            }
        } else if ((walks & stopBit(s)) != 0) {
            countStepCalls(counts, 1);
        }
    }
    if constexpr (Counts::COUNTING) {
        counts.stepCalls += callsBetween(from, rides, counted + 1, MAX_STOPS);
    }
}

}  // namespace driver_detail

// Rides the lines from the origin without walking, for an upper bound in bestTime.
template <class Counts>
void transitBoundPass(SearchState& state, const Network& network, const Query& query,
                      Counts& counts) {
    beginPass(state, TRANSIT_SLOT);
    state.workStack.entryCount = 0;
    countStepCalls(counts, 1);
    rideStep(state, network, startAt(static_cast<std::uint8_t>(query.origin), query.departure));

    while (state.workStack.entryCount > 0) {
        popEntry(state);
        const StackEntry from = state.current;  // every entry of this pass is on a line
        // The stops s with lineLinks (mode, stop, s), in increasing order; bestTime never
        // rises, so once the popped state is later than it no further call is made.
        std::uint64_t rides = state.lineNeighbours[from.mode][from.stop];
        while (rides != 0 && from.time <= state.bestTime) {
            const auto s = static_cast<StopNo>(std::countr_zero(rides));
            rides &= rides - 1;
            countStepCalls(counts, 1);
            rideStep(state, network, Move{from.stop, from.mode, from.time, 0, s});
        }
    }
    countLabels(counts, state.passLinks[TRANSIT_SLOT].size());
}

// Rides, walks and walks-and-boards under the allowance in force, pruned by bestTime.
template <class Counts>
void fullPass(SearchState& state, const Network& network, const Query& query, Counts& counts) {
    beginPass(state, FULL_SLOT);
    state.workStack.entryCount = 0;
    countStepCalls(counts, 2);
    rideStep(state, network, startAt(static_cast<std::uint8_t>(query.origin), query.departure));
    walkStep(state, startAt(static_cast<std::uint8_t>(query.origin), query.departure));

    // The walk seed always pushes; testing the count first only keeps a broken walking
    // matrix (a stop far from itself) from popping an empty stack.
    while (state.workStack.entryCount > 0) {
        popEntry(state);
        // bestTime never rises within a pass: once pruned, every later call would be too.
        if (state.current.time <= state.bestTime) {
            driver_detail::expandFully(state, network, state.current, counts);
        }
    }
    countLabels(counts, state.passLinks[state.passSlot].size());
}

// Where the walk from the origin to the destination is within the allowance, the full pass
// makes it, from its walk seed, unless an arrival as early is made first: the earliest
// arrival is at most that walk's. Both passes start with it as bestTime, awaited, instead of
// NO_TIME. That changes nothing they make with a time of at most the earliest arrival (as
// with the bound of arrival_bound.hpp, it only leaves out labels too late to lead to it),
// and the first label to reach the awaited time takes it as a label reaching an earlier
// one would: the arrival, its mode and the journey are those without it. Only where the
// bound holds, so that no step goes back in time.
inline void awaitDirectWalk(SearchState& state, const Query& query) {
    const auto walk = state.walkStepTime[query.origin][query.destination];
    state.arrivalAwaited = arrivalBoundHolds(state, query) && walk >= 0 &&
                           static_cast<std::uint16_t>(walk) <= query.walkAllowance;
    if (state.arrivalAwaited) {
        state.bestTime = static_cast<std::uint16_t>(query.departure + walk);
    }
}

// The earliest arrival at the query's destination: leaves it in state.bestTime (NO_TIME
// when there is none), the mode of the state that first reached it in state.bestMode and
// the label the route ends at in state.arrivalLabel. Expects the state reset, bestTime
// NO_TIME and the walking times of the query built. With `known` earlier than the arrival
// the passes would start from, they start from `known` instead, as if it were reached
// (see BasicRoutePlanner::firstInTime).
template <class Counts>
void findRoute(SearchState& state, const Network& network, const WalkTimes& walkTimes,
               const Query& query, Counts& counts, std::uint16_t known = NO_TIME) {
    state.target = static_cast<std::uint8_t>(query.destination);
    state.allowanceLeft = query.walkAllowance;
    state.arrivalLabel = LabelRef{};
    deriveQueryTables(state, network, walkTimes);
    boundArrivals(state, network, query);
    awaitDirectWalk(state, query);
    if (known < state.bestTime) {
        state.bestTime = known;
        state.arrivalAwaited = false;
    }
    transitBoundPass(state, network, query, counts);
    resetSearch(state);
    fullPass(state, network, query, counts);
}

}  // namespace jizdoplan
