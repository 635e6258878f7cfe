#include "search/search_driver.hpp"

#include <bit>

#include "search/search_steps.hpp"

namespace jizdoplan {

namespace {

constexpr std::uint64_t stopBit(int stop) { return std::uint64_t{1} << stop; }

// Bits 1..60: every stop.
constexpr std::uint64_t ALL_STOPS = (stopBit(MAX_STOPS + 1) - 1) & ~stopBit(0);

}  // namespace

void findRoute(SearchState& state, WaitFlags& flags, const Network& network, const Query& query) {
    state.target = query.destination;
    state.allowanceLeft = query.walkAllowance;
    state.bestLabel = LabelRef{};
    transitBoundPass(state, flags, network, query);
    resetSearch(state, flags);
    fullPass(state, flags, network, query);
}

void transitBoundPass(SearchState& state, WaitFlags& flags, const Network& network, const Query& query) {
    beginPass(state, network, TRANSIT_SLOT);
    state.workStack.entryCount = 0;
    rideStep(state, flags, network, query.origin, MODE_START, query.departure, query.origin, 0);

    while (state.workStack.entryCount > 0) {
        popEntry(state);
        const StackEntry from = state.current;  // every entry of this pass is on a line
        // The stops s with lineLinks (mode, stop, s), in increasing order; bestTime never
        // rises, so once the popped state is later than it no further call is made.
        std::uint64_t rides = state.lineNeighbours[from.mode][from.stop];
        while (rides != 0 && from.time <= state.bestTime) {
            const auto s = static_cast<std::uint8_t>(std::countr_zero(rides));
            rides &= rides - 1;
            rideStep(state, flags, network, s, from.mode, from.time, from.stop, 0);
        }
    }
}

void fullPass(SearchState& state, WaitFlags& flags, const Network& network, const Query& query) {
    beginPass(state, network, nextFullSlot(state.passSlot));
    state.workStack.entryCount = 0;
    rideStep(state, flags, network, query.origin, MODE_START, query.departure, query.origin, 0);
    walkStep(state, network, query.origin, MODE_START, query.departure, query.origin, 0);

    // The walk seed always pushes; testing the count first only keeps a broken walking
    // matrix (a stop far from itself) from popping an empty stack.
    while (state.workStack.entryCount > 0) {
        popEntry(state);
        const StackEntry from = state.current;
        // On foot, the ride step walks to any stop and boards there, the stop where the
        // traveller stands included (a change of line after walking there); on a line it
        // rides to the line's neighbours other than the stop itself.
        const std::uint64_t rides = from.mode == MODE_WALK
                                        ? ALL_STOPS
                                        : state.lineNeighbours[from.mode][from.stop] & ~stopBit(from.stop);
        for (std::uint8_t s = 1; s <= MAX_STOPS; ++s) {
            // bestTime never rises within a pass: once pruned, every later call would be too.
            if (from.time > state.bestTime) {
                break;
            }
            if ((rides & stopBit(s)) != 0) {
                rideStep(state, flags, network, s, from.mode, from.time, from.stop, from.walked);
                if (state.reconstructing && state.targetFound) {
                    return;
                }
            }
            if (s == from.stop) {
                continue;
            }
            if (from.time > state.bestTime) {
                break;
            }
            walkStep(state, network, s, from.mode, from.time, from.stop, from.walked);
            if (state.reconstructing && state.targetFound) {
                return;
            }
        }
    }
}

}  // namespace jizdoplan
