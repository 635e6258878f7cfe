#pragma once

#include <cstdint>
#include <string_view>

#include "core/query.hpp"
#include "core/stop_names.hpp"
#include "network/network.hpp"
#include "search/route_planner.hpp"
#include "ui/console.hpp"

namespace jizdoplan {

inline constexpr std::string_view BY_RIDES_OPTION = "--by-rides";

// All state of one run, owned by main; each operation takes from it what it needs.
struct ProgramContext {
    explicit ProgramContext(Device& device) : console(device) {}

    Console console;
    Network network;
    StopNames names;
    RoutePlanner planner;
    Query query;
    bool listByRides = false;  // --by-rides: the route ride by ride rather than stop by stop
    std::uint16_t startupTextMode = 0;
    std::uint16_t chosenTextMode = 0;
};

}  // namespace jizdoplan
