#pragma once

#include <cstdint>

#include "core/query.hpp"
#include "network/network.hpp"
#include "search/journey.hpp"
#include "search/route_reconstruction.hpp"
#include "search/search_driver.hpp"
#include "search/search_state.hpp"
#include "search/step_counts.hpp"
#include "search/travel_mode.hpp"

namespace jizdoplan {

// What one plan found.
struct Plan {
    // The planner's, until its next plan; none without an arrival.
    const Journey* journey = nullptr;
    std::uint16_t arrival = NO_TIME;  // the earliest arrival, NO_TIME when there is none
    Mode arrivalMode = 0;             // the mode it was first reached in, when there is one
};

// The route search, one query at a time. Its search state, sized once, serves every query
// of a run, so that nothing is allocated per query in the common case. `Counts` is what it
// counts of its work (see step_counts.hpp): RoutePlanner, the program's, counts nothing.
template <class Counts>
class BasicRoutePlanner {
public:
    BasicRoutePlanner() { initialiseAll(state_); }

    // The earliest arrival for the query, with the walking times of its speed, and the
    // journey when there is one.
    Plan plan(const Network& network, const WalkTimes& walkTimes, const Query& query) {
        Plan plan;
        plan.arrival = earliestArrival(network, walkTimes, query);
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
        counts_ = Counts{};
        resetSearch(state_);
        state_.bestTime = NO_TIME;
        findRoute(state_, network, walkTimes, query, counts_);
        return state_.bestTime;
    }

    // The search state as the last plan left it, for checks of what it spent.
    const SearchState& state() const { return state_; }

    // The work of the last plan's search.
    const Counts& counts() const requires Counts::COUNTING { return counts_; }

private:
    SearchState state_;
    Journey journey_;
    [[no_unique_address]] Counts counts_;
};

extern template class BasicRoutePlanner<NoStepCounts>;
using RoutePlanner = BasicRoutePlanner<NoStepCounts>;

}  // namespace jizdoplan
