#pragma once

#include <filesystem>

#include "core/query.hpp"
#include "core/stop_names.hpp"
#include "search/journey.hpp"
#include "ui/console.hpp"

namespace jizdoplan {

// Asks whether to save the route and, when baseDir/vysledky/vysledky.txt already exists,
// whether to append to it or write it anew; then writes its record (routeRecord) with
// writeResultsRecord, which says how failures end. The record shows the lines by their
// names where they have them.
void saveRoute(Console& console, const Journey& journey, const Query& query,
               const std::filesystem::path& baseDir, const LineNames& lineNames = {});

}  // namespace jizdoplan
