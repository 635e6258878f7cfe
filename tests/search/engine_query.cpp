#include "engine_query.hpp"

#include "search/route_planning.hpp"
#include "search/route_reconstruction.hpp"
#include "search/search_driver.hpp"

namespace jizdoplan::testing {

// planRoute's order, stopping between the forward search and the reconstruction to keep the
// mode the forward search found, which the reconstruction replaces.
EngineResult runEngineQuery(SearchState& state, WaitFlags& flags, const Network& network, const Query& query,
                            Route& route) {
    prepareSearch(state, flags);
    findRoute(state, flags, network, query);
    const EngineResult result{state.bestTime, state.bestMode};
    route.totalMinutes = static_cast<std::uint16_t>(state.bestTime - query.departure);
    if (state.bestTime < NO_TIME) {
        reconstructRoute(state, flags, network, query, route);
    }
    return result;
}

}  // namespace jizdoplan::testing
