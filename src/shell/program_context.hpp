#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>

#include "core/query.hpp"
#include "planning/planning_core.hpp"
#include "ui/console.hpp"

namespace jizdoplan {

inline constexpr std::string_view BY_RIDES_OPTION = "--by-rides";

// All state of one run, owned by main; each operation takes from it what it needs.
struct ProgramContext {
    ProgramContext(Device& device, const std::filesystem::path& dataDir)
        : console(device), baseDir(dataDir), planning(dataDir) {}

    Console console;
    std::filesystem::path baseDir;  // holds data/ and vysledky/
    PlanningCore planning;
    Query query;
    bool listByRides = false;  // --by-rides: the route ride by ride rather than stop by stop
    std::uint16_t startupTextMode = 0;
    std::uint16_t chosenTextMode = 0;
};

}  // namespace jizdoplan
