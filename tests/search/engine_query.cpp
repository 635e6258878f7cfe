#include "engine_query.hpp"

#include "search/route_planning.hpp"
#include "search/route_reconstruction.hpp"
#include "search/search_driver.hpp"

namespace jizdoplan::testing {

// planRoute's order, stopping between the forward search and the reconstruction to keep the
// mode the forward search found, which the reconstruction replaces.
EngineResult runEngineQuery(SearchState& state, WaitFlags& flags, const Network& network,
                            const Query& query, Route& route) {
    const std::uint64_t before = state.stepCalls;
    const std::uint64_t labelsBefore = state.labelsMade;
    prepareSearch(state, flags);
    findRoute(state, flags, network, query);
    EngineResult result{state.bestTime, state.bestMode, state.stepCalls - before, 0, 0};
    route.totalMinutes = static_cast<std::uint16_t>(state.bestTime - query.departure);
    if (state.bestTime < NO_TIME) {
        reconstructRoute(state, flags, network, query, route);
    }
    result.stepCalls = state.stepCalls - before;
    result.labelsMade = state.labelsMade - labelsBefore;
    return result;
}

}  // namespace jizdoplan::testing
