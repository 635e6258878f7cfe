#pragma once

// Which steps of one expansion can make a label. Nine in ten step calls of a dense network
// make none: the label they compute is dominated by the latest label of its state's front,
// the one that has walked least. The driver answers those calls without carrying them out,
// so the labels made, and their order, are those of calling every step. The answer is
// exact for the whole expansion: a step towards stop s reads and writes only the states of
// stop s, so the steps towards other stops leave it as it was.

#include <bit>
#include <cstdint>

#include "network/network.hpp"
#include "network/wait_time.hpp"
#include "search/search_state.hpp"
#include "search/search_steps.hpp"

namespace jizdoplan {

// True when the state's latest label dominates (time, walked): then some label of the state
// does, and the state rejects it. An empty state holds (NO_LABEL_TIME, NO_LABEL_TIME), which
// only the label of both NO_LABEL_TIME would seem dominated by; that one is left to the step.
inline bool latestDominates(std::uint16_t latestTime, std::uint16_t latestWalked, std::uint16_t time,
                            std::uint16_t walked) {
    return latestTime <= time && latestWalked <= walked && (time & walked) != NO_LABEL_TIME;
}

// The stops to which the walk step from `from` may make a label (bits 1..60).
inline std::uint64_t walksThatMayMakeLabels(const SearchState& state, const Network& network,
                                            const StackEntry& from) {
    const auto& latestTime = state.latestTime[MODE_WALK];
    const auto& latestWalked = state.latestWalked[MODE_WALK];
    std::uint64_t stops = 0;
    for (std::size_t s = 1; s <= MAX_STOPS; ++s) {
        const auto walk = static_cast<std::uint16_t>(network.walkTime[s][from.stop]);
        const std::uint16_t arrival = step_detail::plus(from.time, walk);
        const std::uint16_t walked = step_detail::plus(from.walked, walk);
        const bool none =
            walked > state.allowanceLeft || latestDominates(latestTime[s], latestWalked[s], arrival, walked);
        stops |= static_cast<std::uint64_t>(!none) << s;
    }
    return stops;
}

// The stops at which the ride step from the on-foot state `from` (a walk there and a
// boarding) may make a label for some line.
inline std::uint64_t boardingsThatMayMakeLabels(SearchState& state, WaitFlags& flags, const Network& network,
                                                const StackEntry& from) {
    const auto& walkFrom = network.walkTime[from.stop];
    std::uint64_t stops = 0;
    for (std::uint8_t line = 1; line <= MAX_LINES; ++line) {
        std::int16_t wait = 0;
        if (!step_detail::lineWait(state, flags, network, line, from.time, wait)) {
            continue;  // the line makes no label anywhere
        }
        const auto& latestTime = state.latestTime[line];
        const auto& latestWalked = state.latestWalked[line];
        for (std::uint64_t served = state.lineStops[line] & ~stops; served != 0; served &= served - 1) {
            const auto s = static_cast<std::size_t>(std::countr_zero(served));
            const auto walk = static_cast<std::uint16_t>(walkFrom[s]);
            const std::uint16_t walked = step_detail::plus(from.walked, walk);
            const std::uint16_t t = step_detail::plus(step_detail::plus(from.time, walk), static_cast<std::uint16_t>(wait));
            const bool none =
                walked > state.allowanceLeft || latestDominates(latestTime[s], latestWalked[s], t, walked);
            stops |= static_cast<std::uint64_t>(!none) << s;
        }
    }
    return stops;
}

}  // namespace jizdoplan
