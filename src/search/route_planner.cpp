#include "search/route_planner.hpp"

#include "search/route_reconstruction.hpp"
#include "search/search_driver.hpp"

namespace jizdoplan {

RoutePlanner::RoutePlanner() { initialiseAll(state_); }

std::uint16_t RoutePlanner::earliestArrival(const Network& network, const Query& query) {
    resetSearch(state_);
    state_.bestTime = NO_TIME;
    state_.reconstructing = false;
    findRoute(state_, network, query);
    return state_.bestTime;
}

Plan RoutePlanner::plan(const Network& network, const Query& query) {
    const std::uint64_t stepsBefore = state_.stepCalls;
    const std::uint64_t labelsBefore = state_.labelsMade;
    Plan plan;
    plan.arrival = earliestArrival(network, query);
    plan.arrivalMode = static_cast<Mode>(state_.bestMode);
    plan.counters.forwardStepCalls = state_.stepCalls - stepsBefore;
    plan.counters.forwardLabelsMade = state_.labelsMade - labelsBefore;
    route_.totalMinutes = static_cast<std::uint16_t>(state_.bestTime - query.departure);
    if (state_.bestTime < NO_TIME) {
        reconstructRoute(state_, network, query, route_);
        plan.route = &route_;
    }
    plan.counters.stepCalls = state_.stepCalls - stepsBefore;
    plan.counters.labelsMade = state_.labelsMade - labelsBefore;
    return plan;
}

}  // namespace jizdoplan
