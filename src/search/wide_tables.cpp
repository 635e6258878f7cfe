/*
 * Turns a network and its walking times into flat tables that many searches can share, then works
 * out from them a lower limit on the travel time to a destination. The line tables give every stop
 * a run of consecutive states, one per line serving it and a last one for walking, and keep
 * neighbours and waits in arrays indexed by state or by line and minute. The walking tables list,
 * for each stop, the stops within a cutoff, or only note that nothing is listed. The bound is
 * computed last, since it follows both sets of tables backwards from the destination.
 */
#include "search/wide_tables.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <queue>
#include <unordered_map>
#include <utility>

#include "network/wait_time.hpp"
#include "search/arrival_bound.hpp"

namespace jizdoplan {

namespace {

std::size_t at(int value) { return static_cast<std::size_t>(value); }

// Fills one row of MINUTES_PER_DAY entries per line, so that a wait is a single lookup at line *
// MINUTES_PER_DAY + minute. Lines count from 1; row 0 stays at its defaults so that the index
// needs no shift.
void deriveWaits(WideLines& lines, const Network& network) {
    lines.waits.assign(at(network.lineCount() + 1) * MINUTES_PER_DAY, LineWaitAt{});
    for (int line = 1; line <= network.lineCount(); ++line) {
        const auto periods = network.periods(line);
        const auto l = static_cast<std::int16_t>(line);
        for (int minute = 0; minute < MINUTES_PER_DAY; ++minute) {
            const auto t = static_cast<std::int16_t>(minute);
            const auto inForce = at(periodInForce(network, l, t));
            // Reads the period after the one in force, so the list must hold an entry beyond it.
            // The start is cut to the end of the day, and untilNext never reaches past midnight.
            const int nextStart = std::min<int>(periods[inForce + 1].start, MINUTES_PER_DAY);
            const LineWait wait = waitTime(network, l, t);
            LineWaitAt& w = lines.waits[at(line) * MINUTES_PER_DAY + at(minute)];
            w.wait = wait.minutes;
            w.hasService = wait.runsAtAll;
            w.runs = periods[inForce].headway != 0;
            w.untilNext = static_cast<std::uint16_t>(std::max(nextStart - minute, 0));
        }
    }
}

}  // namespace

// The binary search relies on linesAt being sorted. The line must serve the stop: for another one
// the result is the state of the next higher line there, or the walking state when there is none.
std::uint32_t WideLines::lineState(StopNo stop, Mode line) const {
    const auto lines = linesAt(stop);
    const auto found = std::lower_bound(lines.begin(), lines.end(), line);
    return stateBase[stop] + static_cast<std::uint32_t>(found - lines.begin());
}

std::shared_ptr<const WideLines> deriveWideLines(const Network& network) {
    auto lines = std::make_shared<WideLines>();
    const int stops = network.stopCount();
    lines->stops = stops;
    lines->walkMode = walkMode(network.lineCount());
    lines->stateBase.assign(at(stops) + 2, 0);
    for (int s = 0; s <= stops; ++s) {
        const std::size_t states = s == 0 ? 1 : network.linesAt(s).size() + 1;
        lines->stateBase[at(s) + 1] = lines->stateBase[at(s)] + static_cast<std::uint32_t>(states);
    }
    // The stops each line joins to each stop, from its segments, both ways.
    std::vector<std::vector<StopNo>> joined(lines->stateBase.back());
    // Every state starts as walking; the copy below overwrites the line states and leaves the last
    // state of each stop as it is.
    lines->stateMode.assign(lines->stateBase.back(), lines->walkMode);
    for (int s = 1; s <= stops; ++s) {
        const auto served = network.linesAt(s);
        std::copy(served.begin(), served.end(), lines->stateMode.begin() + lines->stateBase[at(s)]);
    }
    for (int line = 1; line <= network.lineCount(); ++line) {
        const auto segments = network.segments(line);
        for (std::size_t k = 1; k < segments.size(); ++k) {
            const Segment& segment = segments[k];
            // A segment with an end below 1 joins no pair of stops.
            if (segment.stopA < 1 || segment.stopB < 1) {
                continue;
            }
            const auto mode = static_cast<Mode>(line);
            joined[lines->lineState(segment.stopA, mode)].push_back(segment.stopB);
            joined[lines->lineState(segment.stopB, mode)].push_back(segment.stopA);
        }
    }
    lines->neighbourStart.assign(joined.size() + 1, 0);
    for (std::size_t state = 0; state < joined.size(); ++state) {
        auto& stops = joined[state];
        // Increasing order without repeats: expandScanning moves through these neighbours in step
        // with the stops and would miss one out of order.
        std::sort(stops.begin(), stops.end());
        stops.erase(std::unique(stops.begin(), stops.end()), stops.end());
        lines->neighbourStart[state + 1] =
            lines->neighbourStart[state] + static_cast<std::uint32_t>(stops.size());
    }
    lines->neighbours.reserve(lines->neighbourStart.back());
    // Must visit the states in the order neighbourStart was summed in. Walking states are skipped,
    // which keeps the offsets right only because no segment puts a neighbour there.
    for (int s = 1; s <= stops; ++s) {
        for (std::uint32_t state = lines->stateBase[at(s)];
             state < lines->walkState(static_cast<StopNo>(s)); ++state) {
            for (const StopNo b : joined[state]) {
                lines->neighbours.push_back(RideLink{b, network.rideMinutes(s, b)});
            }
        }
    }
    deriveWaits(*lines, network);
    lines->waitsNeverGoBack = true;
    for (int line = 1; line <= network.lineCount(); ++line) {
        // A line whose segments name no stop cannot be boarded, so its periods have no say in the
        // flag.
        bool servesAStop = !network.segments(line).empty() && network.segments(line)[1].stopA != 0;
        for (std::size_t k = 1; !servesAStop && k < network.segments(line).size(); ++k) {
            servesAStop = network.segments(line)[k].stopA != 0;
        }
        if (servesAStop && !periodsNeverWaitBack(network.periods(line))) {
            lines->waitsNeverGoBack = false;
        }
    }
    return lines;
}

// Rounds the allowance up to 16 or a doubling of it, so that nearby allowances can share one
// table: 17 and 32 both give 32. Zero means that no walks are to be listed. LONGEST_WALK_ALLOWANCE
// must not exceed 32768, as doubling that wraps to 0 and the loop would not end.
std::uint16_t walkCutoff(std::uint16_t allowance) {
    if (allowance > LONGEST_WALK_ALLOWANCE) {
        return 0;
    }
    std::uint16_t cutoff = 16;
    while (cutoff < allowance) {
        cutoff = static_cast<std::uint16_t>(cutoff * 2);
    }
    return cutoff;
}

std::shared_ptr<const WideWalks> deriveWideWalks(const WalkTimes& walkTimes, std::uint16_t cutoff) {
    auto walks = std::make_shared<WideWalks>();
    const int stops = walkTimes.stopCount();
    const auto places = walkTimes.places();
    walks->cutoff = cutoff;
    // Without coordinates or a cutoff nothing is listed, and every pair is read just to learn
    // whether some walk is negative.
    if (places.empty() || cutoff == 0) {
        std::int16_t least = 0;
        for (int a = 1; a <= stops; ++a) {
            for (int b = 1; b <= stops; ++b) {
                least = std::min(least, walkTimes.minutes(a, b));
            }
        }
        walks->neverNegative = least >= 0;
        return walks;
    }
    walks->listed = true;
    walks->neverNegative = true;
    // A walk of at most `cutoff` minutes (rounded) is shorter than this many metres.
    const double reach = (cutoff + 1.0) * 60.0 * walkTimes.walkSpeed();
    // A cell is at least as wide as the reach, so a stop within it lies at most one cell away on
    // each axis and the nine cells around a stop are enough. At 1.25 metres a second, a cutoff of
    // 16 gives cells of 17 * 60 * 1.25 = 1275 metres.
    const double cell = std::max(reach, 1.0);
    const auto cellOf = [&](const WalkTimes::Place& p) {
        return std::pair<std::int64_t, std::int64_t>{
            static_cast<std::int64_t>(std::floor(static_cast<double>(p.x) / cell)),
            static_cast<std::int64_t>(std::floor(static_cast<double>(p.y) / cell))};
    };
    const auto keyOf = [](std::int64_t cx, std::int64_t cy) {
        return static_cast<std::uint64_t>(cx) * 0x9E3779B97F4A7C15ULL ^
               static_cast<std::uint64_t>(cy);
    };
    std::unordered_map<std::uint64_t, std::vector<StopNo>> grid;
    for (int s = 1; s <= stops; ++s) {
        const auto [cx, cy] = cellOf(places[at(s)]);
        grid[keyOf(cx, cy)].push_back(static_cast<StopNo>(s));
    }
    walks->nearStart.assign(at(stops) + 2, 0);
    std::vector<WalkLink> found;
    for (int s = 1; s <= stops; ++s) {
        found.clear();
        const auto [cx, cy] = cellOf(places[at(s)]);
        for (std::int64_t dx = -1; dx <= 1; ++dx) {
            for (std::int64_t dy = -1; dy <= 1; ++dy) {
                const auto cellStops = grid.find(keyOf(cx + dx, cy + dy));
                if (cellStops == grid.end()) {
                    continue;
                }
                for (const StopNo b : cellStops->second) {
                    const std::int16_t minutes = walkTimes.minutes(s, b);
                    // The cells only narrow the choice; this test decides, and also drops distant
                    // stops whose cell shares a key.
                    if (minutes <= cutoff) {
                        found.push_back(WalkLink{b, minutes});
                    }
                }
            }
        }
        // Nearest first. Ordering ties by stop puts two copies of the same stop side by side,
        // which the removal below needs.
        std::sort(found.begin(), found.end(), [](const WalkLink& a, const WalkLink& b) {
            return a.minutes != b.minutes ? a.minutes < b.minutes : a.stop < b.stop;
        });
        // Two cells may share a key: a stop found twice is the same walk.
        found.erase(
            std::unique(found.begin(), found.end(),
                        [](const WalkLink& a, const WalkLink& b) { return a.stop == b.stop; }),
            found.end());
        walks->near.insert(walks->near.end(), found.begin(), found.end());
        walks->nearStart[at(s) + 1] = static_cast<std::uint32_t>(walks->near.size());
    }
    walks->nearStart[at(stops) + 1] = static_cast<std::uint32_t>(walks->near.size());
    walks->near.shrink_to_fit();
    return walks;
}

// Dijkstra's algorithm run backwards from the target. Waits are left out and each ride takes its
// quicker direction, so the result stays low: tooLateFor drops labels by it, and a bound too high
// would lose journeys. With listed walks it holds only for allowances up to their cutoff.
void wideBoundTo(const WideLines& lines, const Network& network, const WideWalks& walks,
                 const WalkTimes& walkTimes, StopNo target, std::vector<std::uint16_t>& bound) {
    constexpr int CAP = 16383;
    const int stops = lines.stops;
    std::vector<int> minutes(at(stops) + 1, CAP);
    using Reached = std::pair<int, StopNo>;
    std::priority_queue<Reached, std::vector<Reached>, std::greater<>> open;
    minutes[target] = 0;
    open.emplace(0, target);
    // The moves into `to`, taken backwards: a walk either way, a ride of a segment either way.
    const auto relax = [&](StopNo from, int move, int reached) {
        // A negative move counts as 0, because settling stops in order of time needs moves that
        // never shorten it. Totals stop at CAP, so a stop that cannot be reached keeps 16383,
        // which fits the 16-bit result.
        const int through = std::min(reached + std::max(move, 0), CAP);
        if (through < minutes[from]) {
            minutes[from] = through;
            open.emplace(through, from);
        }
    };
    while (!open.empty()) {
        const auto [reached, to] = open.top();
        open.pop();
        // The queue keeps old entries when a stop improves: one queued at 12 and then at 9 is
        // expanded at 9 and skipped at 12.
        if (reached > minutes[to]) {
            continue;
        }
        for (std::uint32_t state = lines.stateBase[to]; state < lines.walkState(to); ++state) {
            for (const RideLink& link : lines.neighboursOf(state)) {
                relax(link.stop,
                      std::min(network.rideMinutes(link.stop, to),
                               network.rideMinutes(to, link.stop)),
                      reached);
            }
        }
        if (walks.listed) {
            for (const WalkLink& link : walks.nearOf(to)) {
                relax(link.stop, link.minutes, reached);
            }
        } else {
            // A table of times may differ by direction, so the shorter of the two is taken. Each
            // stop settled scans all the others here.
            for (int s = 1; s <= stops; ++s) {
                const auto from = static_cast<StopNo>(s);
                relax(from, std::min(walkTimes.minutes(from, to), walkTimes.minutes(to, from)),
                      reached);
            }
        }
    }
    bound.assign(at(stops) + 1, 0);
    for (int s = 1; s <= stops; ++s) {
        bound[at(s)] = static_cast<std::uint16_t>(minutes[at(s)]);
    }
}

}  // namespace jizdoplan
