#include "search/arrival_bound.hpp"

#include <algorithm>
#include <array>
#include <bit>

#include "core/day_minutes.hpp"

namespace jizdoplan {

bool periodsNeverWaitBack(std::span<const Period> periods) {
    if (periods.size() < 2 || periods[1].start != 0) {
        return false;
    }
    for (std::size_t k = 1; k + 1 < periods.size(); ++k) {
        if (periods[k].headway < 0 || periods[k].headway > MAX_HEADWAY ||
            periods[k + 1].start <= periods[k].start) {
            return false;
        }
        if (periods[k + 1].start == MINUTES_PER_DAY) {
            return true;
        }
    }
    return false;
}

bool stepsNeverGoBack(const SearchState& state, const Network& network) {
    int leastWalk = 0;
    for (std::size_t a = 1; a <= MAX_STOPS; ++a) {
        for (std::size_t b = 1; b <= MAX_STOPS; ++b) {
            leastWalk = std::min<int>(leastWalk, state.rideWalkTime[a][b]);
        }
    }
    if (leastWalk < 0) {
        return false;
    }
    for (std::size_t line = 1; line <= MAX_LINES; ++line) {
        bool servesAStop = false;
        for (std::size_t s = 1; s <= MAX_STOPS; ++s) {
            servesAStop = servesAStop || state.servedBy[line][s] != 0;
        }
        if (servesAStop && !periodsNeverWaitBack(network.periods(static_cast<int>(line)))) {
            return false;
        }
    }
    return true;
}

namespace {

// Minutes of the bound are capped here, which keeps it a lower bound and lets the sum of two
// stay within a signed 16-bit number, for which the processor has a minimum.
constexpr std::int16_t CAP = 16383;

using StopTable = std::array<std::array<std::int16_t, STOP_WIDTH>, STOP_WIDTH>;

// The fewest minutes of one move between each two stops, either way: a walk, or a ride of a
// segment of some line, at most CAP; CAP to and from the stop numbers that name no stop.
void shortestMoves(const SearchState& state, StopTable& moves) {
    for (std::size_t a = 0; a < STOP_WIDTH; ++a) {
        moves[a].fill(CAP);
    }
    for (std::size_t a = 1; a <= MAX_STOPS; ++a) {
        for (std::size_t b = 1; b <= MAX_STOPS; ++b) {
            moves[a][b] = std::min({state.walkStepTime[a][b], state.rideWalkTime[a][b], CAP});
        }
    }
    for (std::size_t line = 1; line <= MAX_LINES; ++line) {
        for (std::size_t a = 1; a <= MAX_STOPS; ++a) {
            for (std::uint64_t bs = state.lineNeighbours[line][a]; bs != 0; bs &= bs - 1) {
                const auto b = static_cast<std::size_t>(std::countr_zero(bs));
                const auto ride = static_cast<std::int16_t>(
                    std::min(state.rideMinutes[a][b], state.rideMinutes[b][a]));
                moves[a][b] = std::min(moves[a][b], ride);
                moves[b][a] = std::min(moves[b][a], ride);
            }
        }
    }
}

// The bound to `target` into `bound`.
void boundTo(const SearchState& state, StopNo target,
             std::array<std::uint16_t, STOP_WIDTH>& bound) {
    StopTable moves;
    shortestMoves(state, moves);
    // Relaxed until nothing changes, all stops in each round: a few rounds do, each a loop
    // the compiler turns into vector code.
    std::array<std::int16_t, STOP_WIDTH> minutes{};
    minutes.fill(CAP);
    minutes[target] = 0;
    for (bool changed = true; changed;) {
        changed = false;
        for (std::size_t s = 1; s <= MAX_STOPS; ++s) {
            std::int16_t best = minutes[s];
            for (std::size_t b = 0; b < STOP_WIDTH; ++b) {
                best = std::min(best, static_cast<std::int16_t>(moves[s][b] + minutes[b]));
            }
            changed = changed || best != minutes[s];
            minutes[s] = best;
        }
    }
    bound.fill(0);
    for (std::size_t s = 1; s <= MAX_STOPS; ++s) {
        bound[s] = static_cast<std::uint16_t>(minutes[s]);
    }
}

}  // namespace

bool arrivalBoundHolds(const SearchState& state, const Query& query) {
    return state.stepsNeverGoBack && query.walkAllowance <= LONGEST_WALK_ALLOWANCE &&
           query.departure < MINUTES_PER_DAY;
}

void boundArrivals(SearchState& state, const Network& /*network*/, const Query& query) {
    auto& bound = state.minutesToTarget;
    if (!arrivalBoundHolds(state, query)) {
        bound.fill(0);
        return;
    }
    if (!state.boundKnown[query.destination]) {
        boundTo(state, static_cast<std::uint8_t>(query.destination),
                state.boundTo[query.destination]);
        state.boundKnown[query.destination] = true;
    }
    bound = state.boundTo[query.destination];
}

}  // namespace jizdoplan
