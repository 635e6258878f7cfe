#pragma once

// Which steps of one expansion can make a label. Nine in ten step calls of a dense network
// make none: the label they compute is dominated by the latest label of its state's front,
// the one that has walked least, or later than the best arrival. The driver answers those
// calls without carrying them out, so the labels made, and their order, are those of
// calling every step. The answer holds for the whole expansion: a step towards stop s reads
// and writes only the states of stop s, so the steps towards other stops leave it as it
// was, and the best arrival only falls.
//
// The tests run over all stops at once, on stop-indexed tables, so that they compile to
// vector code: one flag a stop, gathered into a bit mask at the end.

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "network/network.hpp"
#include "search/search_state.hpp"
#include "search/search_steps.hpp"

namespace jizdoplan {

// True when the state's latest label dominates (time, walked): then some label of the state
// does, and the state rejects it. An empty state holds (NO_LABEL_TIME, NO_LABEL_TIME), which
// only the label of both NO_LABEL_TIME would seem dominated by; that one is left to the step.
inline bool latestDominates(std::uint16_t latestTime, std::uint16_t latestWalked,
                            std::uint16_t time, std::uint16_t walked) {
    // Without short cuts, so that a loop over the stops compiles without branches.
    const unsigned dominates =
        static_cast<unsigned>(latestTime <= time) & static_cast<unsigned>(latestWalked <= walked) &
        static_cast<unsigned>(static_cast<std::uint16_t>(time & walked) != NO_LABEL_TIME);
    return dominates != 0;
}

namespace filter_detail {

using StopFlags = std::array<std::uint8_t, STOP_WIDTH>;  // 0 or 1 for each stop

// Bit s set where flags[s] is 1: eight flags at a time, gathered by one multiplication.
static_assert(STOP_WIDTH % 8 == 0 && STOP_WIDTH <= 64,
              "the flags are whole groups of eight, and their bits fit in a 64-bit word");
inline std::uint64_t bitsOf(const StopFlags& flags) {
    std::uint64_t bits = 0;
    for (std::size_t k = 0; k < STOP_WIDTH; k += 8) {
        std::uint64_t eight = 0;
        std::memcpy(&eight, &flags[k], sizeof eight);
        bits |= (eight * 0x0102040810204080ULL) >> 56 << k;
    }
    return bits;
}

// Bits 1..60.
static_assert(MAX_STOPS + 1 < 64, "the bit above the last stop fits in a 64-bit word");
inline constexpr std::uint64_t STOPS =
    ((std::uint64_t{1} << (MAX_STOPS + 1)) - 1) & ~std::uint64_t{1};

// For each stop, the latest time at which a label there may still reach the target by the
// best arrival: the best arrival less the stop's bound, or 0 where the bound exceeds it (0
// lets the step decide).
inline std::array<std::uint16_t, STOP_WIDTH> latestUseful(const SearchState& state) {
    std::array<std::uint16_t, STOP_WIDTH> latest{};
    const std::uint16_t bestTime = state.bestTime;
    for (std::size_t s = 0; s < STOP_WIDTH; ++s) {
        const std::uint16_t bound = state.minutesToTarget[s];
        latest[s] = static_cast<std::uint16_t>(bestTime > bound ? bestTime - bound : 0);
    }
    return latest;
}

}  // namespace filter_detail

// The stops to which the walk step from `from` may make a label (among bits 1..60).
inline std::uint64_t walksThatMayMakeLabels(const SearchState& state, const StackEntry& from) {
    const auto& walkTime = state.walkStepTime[from.stop];
    const auto& latestTime = state.latestTime[MODE_WALK];
    const auto& latestWalked = state.latestWalked[MODE_WALK];
    const std::uint16_t allowance = state.allowanceLeft;
    const auto latest = filter_detail::latestUseful(state);
    filter_detail::StopFlags may{};
    for (std::size_t s = 0; s < STOP_WIDTH; ++s) {
        const auto walk = static_cast<std::uint16_t>(walkTime[s]);
        const auto arrival = static_cast<std::uint16_t>(from.time + walk);
        const auto walked = static_cast<std::uint16_t>(from.walked + walk);
        const unsigned none =
            static_cast<unsigned>(walked > allowance) | static_cast<unsigned>(arrival > latest[s]) |
            static_cast<unsigned>(latestDominates(latestTime[s], latestWalked[s], arrival, walked));
        may[s] = static_cast<std::uint8_t>(none ^ 1U);
    }
    return filter_detail::bitsOf(may) & filter_detail::STOPS;
}

// The stops at which the ride step from the on-foot state `from` (a walk there and a
// boarding) may make a label for some line.
inline std::uint64_t boardingsThatMayMakeLabels(const SearchState& state, const StackEntry& from) {
    const auto& walkTime = state.rideWalkTime[from.stop];
    const std::uint16_t allowance = state.allowanceLeft;
    const auto latest = filter_detail::latestUseful(state);
    filter_detail::StopFlags may{};
    for (LineNo line = 1; line <= MAX_LINES; ++line) {
        const LineWaitAt& wait = step_detail::waitAt(state, line, from.time);
        if (!wait.hasService) {
            continue;  // the line makes no label anywhere
        }
        const auto& served = state.servedBy[line];
        const auto& latestTime = state.latestTime[line];
        const auto& latestWalked = state.latestWalked[line];
        const auto leaving =
            static_cast<std::uint16_t>(from.time + static_cast<std::uint16_t>(wait.wait));
        if (wait.runs && leaving > state.bestTime) {
            continue;  // it leaves no stop by the best arrival
        }
        // A line running at from.time leaves `walk` minutes after `leaving`. One that does not
        // is waited for from the arrival: a walk that ends before its next period starts
        // leaves at its first departure, `leaving` itself (the minutes walked come off the
        // wait); for a longer walk, or a time past NO_TIME, the filter takes 0, which bounds
        // every time from below and lets the step decide.
        const std::uint16_t walkCounts = wait.runs ? 0xFFFFU : 0U;
        const std::uint16_t sameDeparture = wait.runs
                                                ? 0xFFFFU
                                                : static_cast<std::uint16_t>(std::min<int>(
                                                      wait.untilNext, NO_TIME + 1 - from.time));
        for (std::size_t s = 0; s < STOP_WIDTH; ++s) {
            const auto walk = static_cast<std::uint16_t>(walkTime[s]);
            const auto walked = static_cast<std::uint16_t>(from.walked + walk);
            const auto bound =
                static_cast<std::uint16_t>(-static_cast<unsigned>(walk < sameDeparture));
            const auto t = static_cast<std::uint16_t>((leaving + (walk & walkCounts)) & bound);
            const unsigned none =
                static_cast<unsigned>(walked > allowance) | static_cast<unsigned>(t > latest[s]) |
                static_cast<unsigned>(latestDominates(latestTime[s], latestWalked[s], t, walked));
            may[s] = static_cast<std::uint8_t>(may[s] | (served[s] & (none ^ 1U)));
        }
    }
    return filter_detail::bitsOf(may) & filter_detail::STOPS;
}

}  // namespace jizdoplan
