#pragma once

#include <cstdint>
#include <span>

#include "core/day_minutes.hpp"
#include "core/query.hpp"
#include "network/network.hpp"
#include "search/journey.hpp"
#include "search/route_reconstruction.hpp"
#include "search/search_driver.hpp"
#include "search/search_state.hpp"
#include "search/step_counts.hpp"
#include "search/travel_mode.hpp"
#include "search/wide_search.hpp"

namespace jizdoplan {

// A departure and the latest arrival that it must make.
struct Deadline {
    std::uint16_t departure = 0;
    std::uint16_t latest = 0;
};

// What one plan found.
struct Plan {
    // The planner's, until its next plan; none without an arrival.
    const Journey* journey = nullptr;
    std::uint16_t arrival = NO_TIME;  // the earliest arrival, NO_TIME when there is none
    Mode arrivalMode = 0;             // the mode it was first reached in, when there is one
};

// Which search plans: the one of the network's size (the original format's 60 stops and
// 4 lines on 64-bit stop sets, any other on states and stop sets of the network's size), or
// the latter whatever the size, for the checks that both answer alike.
enum class SearchWidth : std::uint8_t { BY_NETWORK, WIDE };

// The route search, one query at a time. Its search state, sized once, serves every query
// of a run, so that nothing is allocated per query in the common case. `Counts` is what it
// counts of its work (see step_counts.hpp): RoutePlanner, the program's, counts nothing.
template <class Counts>
class BasicRoutePlanner {
public:
    explicit BasicRoutePlanner(SearchWidth width = SearchWidth::BY_NETWORK) : width_(width) {
        initialiseAll(state_);
    }

    // The earliest arrival for the query, with the walking times of its speed, and the
    // journey when there is one.
    Plan plan(const Network& network, const WalkTimes& walkTimes, const Query& query) {
        Plan plan;
        plan.arrival = earliestArrival(network, walkTimes, query);
        if (wide_) {
            plan.arrivalMode = wideSearch_.bestMode();
            if (plan.arrival < NO_TIME) {
                wideSearch_.reconstruct(query, journey_);
                plan.journey = &journey_;
            }
            return plan;
        }
        plan.arrivalMode = static_cast<Mode>(state_.bestMode);
        if (state_.bestTime < NO_TIME) {
            reconstructRoute(state_, query, journey_);
            plan.journey = &journey_;
        }
        return plan;
    }

    // Only the earliest arrival that plan would find (NO_TIME when there is none), without
    // building the route.
    std::uint16_t earliestArrival(const Network& network, const WalkTimes& walkTimes,
                                  const Query& query) {
        search(network, walkTimes, query, NO_TIME);
        return bestTime();
    }

    // The index of the first of the deadlines at which the query, leaving at its departure,
    // has an earliest arrival (as plan would find it) at most its latest arrival; the number
    // of deadlines when there is none.
    //
    // Where the search takes the bound (arrivalBoundHolds), each search runs as if an
    // arrival at latest + 1 were known from the start, and answers exactly as the plain one.
    // The plain search starts from no arrival or from the direct walk's, awaited; this one
    // from the lower of that and latest + 1, which is then not awaited. Call a label late
    // when its time plus its stop's bound exceeds latest + 1. A step from a late label makes
    // only late labels: its time grows by at least the minutes of the move, and a stop's
    // bound is at most those minutes plus the next stop's bound. A late label dominates only
    // late labels: what it dominates, at its own stop, is not earlier. So the plain search
    // makes the labels that are not late from labels that are not late, tested only against
    // labels that are not late; and this one makes no late label, since pruning by a best
    // arrival B leaves out exactly the labels whose time plus bound exceed B. By induction
    // over the plain search's steps, both make the same labels that are not late, in the
    // same order, and the best arrival of this one is at every moment the lower of the plain
    // one's and latest + 1. (While the plain search awaits its arrival, that is later than
    // latest + 1 or the two searches start alike; so a label at the target, whose bound is
    // 0, that is not late, arriving by latest + 1, lowers the best arrival in both or in
    // neither below the lower of the two, and a late one is later than latest + 1.) Each
    // test of a label that is not late, against the best arrival, the allowance or the
    // labels of its state, and each test of its expansion's end, answers alike. An arrival
    // at most `latest` is not late, so both find the same one or neither does.
    //
    // By the same steps, each label's time plus its stop's bound is at least the departure
    // plus the origin's bound: a departure later than `latest` less the origin's bound
    // arrives too late and is not searched. The bound to the destination, once a search has
    // taken it, holds for every departure within the day. Where the search does not take
    // the bound, a late label may lead to an early one: the plain search answers.
    std::size_t firstInTime(const Network& network, const WalkTimes& walkTimes, const Query& query,
                            std::span<const Deadline> deadlines) {
        Query leaving = query;
        bool bounded = false;  // the last search took the bound
        for (std::size_t i = 0; i < deadlines.size(); ++i) {
            leaving.departure = deadlines[i].departure;
            const std::uint16_t latest = deadlines[i].latest;
            const int soonest = int{leaving.departure} + int{boundAt(query.origin)};
            if (bounded && leaving.departure < MINUTES_PER_DAY && soonest > int{latest}) {
                continue;
            }
            search(network, walkTimes, leaving,
                   latest < NO_TIME ? static_cast<std::uint16_t>(latest + 1) : NO_TIME);
            bounded = wide_ ? wideSearch_.boundHeld() : arrivalBoundHolds(state_, leaving);
            const std::uint16_t arrival =
                bounded ? bestTime() : earliestArrival(network, walkTimes, leaving);
            if (arrival <= latest) {
                return i;
            }
        }
        return deadlines.size();
    }

    // The search state of the original format's size as the last plan on such a network left
    // it, for checks of what it spent.
    const SearchState& state() const { return state_; }

    // The work of the last plan's search.
    const Counts& counts() const requires Counts::COUNTING { return counts_; }

private:
    // A fresh search of the query, its passes starting from `known` where that is earlier
    // (see findRoute).
    void search(const Network& network, const WalkTimes& walkTimes, const Query& query,
                std::uint16_t known) {
        counts_ = Counts{};
        wide_ = width_ == SearchWidth::WIDE || network.stopCount() != MAX_STOPS ||
                network.lineCount() != MAX_LINES || walkTimes.stopCount() != MAX_STOPS;
        if (wide_) {
            wideSearch_.search(network, walkTimes, query, counts_, known);
            return;
        }
        resetSearch(state_);
        state_.bestTime = NO_TIME;
        findRoute(state_, network, walkTimes, query, counts_, known);
    }

    std::uint16_t bestTime() const { return wide_ ? wideSearch_.bestTime() : state_.bestTime; }
    std::uint16_t boundAt(StopNo stop) const {
        return wide_ ? wideSearch_.boundAt(stop) : state_.minutesToTarget[stop];
    }

    SearchWidth width_;
    bool wide_ = false;  // the last search was the wide one
    SearchState state_;
    WideSearch wideSearch_;
    Journey journey_;
    [[no_unique_address]] Counts counts_;
};

extern template class BasicRoutePlanner<NoStepCounts>;
using RoutePlanner = BasicRoutePlanner<NoStepCounts>;

}  // namespace jizdoplan
