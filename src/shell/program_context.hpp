#pragma once

#include <cstdint>
#include <filesystem>

#include "core/query.hpp"
#include "planning/planning_core.hpp"
#include "ui/console.hpp"

namespace jizdoplan {

// All state of one run, owned by main; each operation takes from it what it needs.
struct ProgramContext {
    ProgramContext(Device& device, const std::filesystem::path& dataDir)
        : console(device), baseDir(dataDir), planning(dataDir) {}

    Console console;
    std::filesystem::path baseDir;  // holds data/ and vysledky/
    PlanningCore planning;
    Query query;
    std::uint16_t startupTextMode = 0;
    std::uint16_t chosenTextMode = 0;
};

}  // namespace jizdoplan
