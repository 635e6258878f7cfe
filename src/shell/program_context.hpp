#pragma once

#include <cstdint>

#include "core/query.hpp"
#include "network/network.hpp"
#include "network/wait_time.hpp"
#include "search/route.hpp"
#include "search/search_state.hpp"
#include "ui/console.hpp"

namespace jizdoplan {

// All state of one run, owned by main; each operation takes from it what it needs.
struct ProgramContext {
    explicit ProgramContext(Device& device) : console(device) {}

    Console console;
    Network network;
    WaitFlags waitFlags;
    SearchState search;
    Query query;
    Route route;
    std::uint16_t startupTextMode = 0;
    std::uint16_t chosenTextMode = 0;
};

}  // namespace jizdoplan
