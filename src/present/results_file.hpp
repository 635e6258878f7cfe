#pragma once

#include <filesystem>
#include <string>

#include "core/query.hpp"
#include "search/route.hpp"
#include "ui/console.hpp"

namespace jizdoplan {

// The walking speed with exactly two decimals, halves rounded upward from the double's exact
// value (2.125 gives "2.13"; 1.005, held as a double just below it, gives "1.00").
std::string speedText(double metresPerSecond);

// One route record of the results file, every line ended by CR LF: the query as entered,
// the legs as on screen without pauses, the total, 70 hyphens and an empty line.
std::string routeRecord(const Route& route, const Query& query);

// Asks whether to save the route and, when baseDir/vysledky/vysledky.txt already exists,
// whether to append to it or write it anew; then writes the record with writeResultsRecord,
// which says how failures end.
void saveRoute(Console& console, const Route& route, const Query& query,
               const std::filesystem::path& baseDir);

}  // namespace jizdoplan
