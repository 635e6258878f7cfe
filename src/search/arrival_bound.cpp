#include "search/arrival_bound.hpp"

#include <algorithm>
#include <array>

#include "core/day_minutes.hpp"

namespace jizdoplan {

namespace {

bool periodsNeverWaitBack(const Network& network, std::size_t line) {
    const auto& periods = network.intervals()[line];
    if (periods[1].start != 0) {
        return false;
    }
    for (std::size_t k = 1; k < MAX_PERIODS; ++k) {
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

bool stepsNeverGoBack(const Network& network, const Query& query) {
    if (query.walkAllowance > LONGEST_WALK_ALLOWANCE || query.departure >= MINUTES_PER_DAY) {
        return false;
    }
    for (std::size_t a = 1; a <= MAX_STOPS; ++a) {
        for (std::size_t b = 1; b <= MAX_STOPS; ++b) {
            if (network.walkTime()[a][b] < 0) {
                return false;
            }
        }
    }
    for (std::size_t line = 1; line <= MAX_LINES; ++line) {
        bool servesAStop = false;
        for (std::size_t s = 1; s <= MAX_STOPS; ++s) {
            servesAStop = servesAStop || network.servesStop()[s][line];
        }
        if (servesAStop && !periodsNeverWaitBack(network, line)) {
            return false;
        }
    }
    return true;
}

// The fewest minutes of one move between two stops, either way: a walk, or a ride of a
// segment of some line.
int shortestMove(const SearchState& state, const Network& network, std::size_t a, std::size_t b) {
    int minutes = std::min(network.walkTime()[a][b], network.walkTime()[b][a]);
    for (std::size_t line = 1; line <= MAX_LINES; ++line) {
        if ((state.lineNeighbours[line][a] >> b & 1U) != 0) {
            minutes = std::min<int>(minutes, network.rideTime()[a][b]);
            minutes = std::min<int>(minutes, network.rideTime()[b][a]);
        }
    }
    return minutes;
}

}  // namespace

void boundArrivals(SearchState& state, const Network& network, const Query& query) {
    auto& bound = state.minutesToTarget;
    bound.fill(0);
    if (!stepsNeverGoBack(network, query)) {
        return;
    }
    // Dijkstra from the target over the 60 stops, every pair of them joined.
    constexpr int UNREACHED = 0x7FFFFFFF;
    std::array<int, MAX_STOPS + 1> minutes{};
    std::array<bool, MAX_STOPS + 1> settled{};
    minutes.fill(UNREACHED);
    minutes[query.destination] = 0;
    for (int round = 0; round < MAX_STOPS; ++round) {
        std::size_t next = 0;
        for (std::size_t s = 1; s <= MAX_STOPS; ++s) {
            if (!settled[s] && (next == 0 || minutes[s] < minutes[next])) {
                next = s;
            }
        }
        settled[next] = true;
        for (std::size_t s = 1; s <= MAX_STOPS; ++s) {
            if (!settled[s]) {
                minutes[s] = std::min(minutes[s], minutes[next] + shortestMove(state, network, s, next));
            }
        }
    }
    for (std::size_t s = 1; s <= MAX_STOPS; ++s) {
        bound[s] = static_cast<std::uint16_t>(std::min<int>(minutes[s], NO_TIME));
    }
}

}  // namespace jizdoplan
