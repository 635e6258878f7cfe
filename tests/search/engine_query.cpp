#include "engine_query.hpp"

#include "search/route_reconstruction.hpp"
#include "search/search_driver.hpp"

namespace jizdoplan::testing {

EngineResult runEngineQuery(SearchState& state, WaitFlags& flags, const Network& network, const Query& query, Route& route) {
    resetSearch(state, flags);
    state.bestTime = NO_TIME;
    state.reconstructing = false;
    findRoute(state, flags, network, query);
    const EngineResult result{state.bestTime, state.bestMode};
    route.totalMinutes = static_cast<std::uint16_t>(state.bestTime - query.departure);
    if (state.bestTime < NO_TIME) {
        reconstructRoute(state, flags, network, query, route);
    }
    return result;
}

}  // namespace jizdoplan::testing
