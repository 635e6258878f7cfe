/*
 * Plans one query in two calls: prepareSearch clears the previous query's results, then planRoute
 * searches and builds the route from the same state.
 */
#include "search/route_planning.hpp"

#include "search/route_reconstruction.hpp"
#include "search/search_driver.hpp"

namespace jizdoplan {

void prepareSearch(SearchState& state, WaitFlags& flags) {
    resetSearch(state, flags);
    state.bestTime = NO_TIME;
    state.reconstructing = false;
}

bool planRoute(SearchState& state, WaitFlags& flags, const Network& network, const Query& query,
               Route& route) {
    findRoute(state, flags, network, query);
    // Set before the test, so it is a travel time only when true is returned.
    route.totalMinutes = static_cast<std::uint16_t>(state.bestTime - query.departure);
    // The reconstruction never raises bestTime, so the one test serves both decisions.
    if (state.bestTime >= NO_TIME) {
        return false;
    }
    reconstructRoute(state, flags, network, query, route);
    return true;
}

}  // namespace jizdoplan
