#pragma once

#include <cstdint>

#include "core/query.hpp"
#include "network/network.hpp"
#include "search/route.hpp"
#include "search/search_state.hpp"
#include "search/travel_mode.hpp"

namespace jizdoplan {

// The work of one plan: ride and walk step calls and labels made.
struct SearchCounters {
    std::uint64_t forwardStepCalls = 0;   // of the forward search
    std::uint64_t forwardLabelsMade = 0;  // by the forward search
    std::uint64_t stepCalls = 0;          // of all passes, the reconstruction's re-runs included
    std::uint64_t labelsMade = 0;         // by all passes
};

// What one plan found.
struct Plan {
    const Route* route = nullptr;     // the planner's, until its next plan; none without an arrival
    std::uint16_t arrival = NO_TIME;  // the earliest arrival, NO_TIME when there is none
    Mode arrivalMode = 0;             // the mode it was reached in, when there is one
    SearchCounters counters;
};

// The route search, one query at a time. Its search state, sized once, serves every query
// of a run, so that nothing is allocated per query in the common case.
class RoutePlanner {
public:
    RoutePlanner();

    // The earliest arrival for the query, once the network's walking times for its speed
    // are built, and the route leg by leg when there is one.
    Plan plan(const Network& network, const Query& query);

    // Only the earliest arrival that plan would find (NO_TIME when there is none), without
    // building the route: for totals alone it saves the reconstruction's re-runs.
    std::uint16_t earliestArrival(const Network& network, const Query& query);

    // The search state as the last plan left it, for checks of what it spent.
    const SearchState& state() const { return state_; }

private:
    SearchState state_;
    Route route_;
};

}  // namespace jizdoplan
