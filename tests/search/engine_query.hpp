#pragma once

#include <cstdint>

#include "core/query.hpp"
#include "network/network.hpp"
#include "network/wait_time.hpp"
#include "search/route.hpp"
#include "search/search_state.hpp"

namespace jizdoplan::testing {

struct EngineResult {
    std::uint16_t bestTime = 0;  // as the forward search left them
    std::uint16_t bestMode = 0;
    std::uint64_t forwardStepCalls = 0;  // ride and walk steps of the forward search
    std::uint64_t stepCalls = 0;         // and of the reconstruction's re-runs
    std::uint64_t labelsMade = 0;        // by all passes of the query
};

// One query through the engine in the program's order: reset, bestTime NO_TIME, forward
// search, total, reconstruction when an arrival was found. The state must have been
// through initialiseAll once; the network's line tables and walking times must be filled.
EngineResult runEngineQuery(SearchState& state, WaitFlags& flags, const Network& network,
                            const Query& query, Route& route);

}  // namespace jizdoplan::testing
