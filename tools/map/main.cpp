// jizdoplan-map [--route Q | --reach Q] DIR [OUT.svg]: draws the network that the program
// would load in DIR (its data/ below it) as an SVG map, with the route of a query or the
// reach from a stop on it, to OUT.svg or to standard output.
#include <sysexits.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "core/command_line.hpp"
#include "core/missing_directory_hint.hpp"
#include "core/run_time_error.hpp"
#include "core/shown_bytes.hpp"
#include "core/stop_finder.hpp"
#include "network/data_file.hpp"
#include "network/names_file.hpp"
#include "network/network_size_file.hpp"
#include "network/stop_coordinates.hpp"
#include "planning/planning_core.hpp"
#include "tools/map/map_command_line.hpp"
#include "tools/map/map_query.hpp"
#include "tools/map/network_map.hpp"
#include "tools/map/reach_map.hpp"
#include "tools/map/route_map.hpp"
#include "tools/map/svg_output.hpp"

namespace {

using namespace jizdoplan;

// The map is written, but the query has no route; a usage error is EXIT_USAGE, a query that
// the form would not take EX_DATAERR.
constexpr int EXIT_NO_ROUTE = 3;
// The query has fewer options than --option asks for (none when it has no route): no map
// is written.
constexpr int EXIT_NO_SUCH_OPTION = 4;

struct DrawnMap {
    std::string svg;
    bool routeFound = true;
    std::size_t optionCount = 0;  // with --option, how many the query has
};

// The route map of the query's option N (--option N); none of it beyond the options, and a
// query without a route has none.
DrawnMap optionMap(PlanningCore& planning, const MapRequest& request, const Query& query) {
    const std::vector<Journey> options = planning.options(query);
    const auto number = static_cast<std::size_t>(*request.option);
    if (number > options.size()) {
        return {{}, !options.empty(), options.size()};
    }
    return {routeMapSvg(planning.network(), planning.coordinates(), query, options[number - 1],
                        planning.names(), RouteOption{number, options.size()}),
            true, options.size()};
}

ReachTimes reachTimes(PlanningCore& planning, Query query) {
    const int stops = planning.network().limits().stops;
    ReachTimes times(static_cast<std::size_t>(stops) + 1);
    for (int stop = 1; stop <= stops; ++stop) {
        query.destination = static_cast<StopNo>(stop);
        if (const auto journey = planning.plan(query)) {
            times.at(static_cast<std::size_t>(stop)) = journey->totalMinutes;
        }
    }
    return times;
}

DrawnMap drawMap(const MapRequest& request, const Query& query) {
    requireDataDirectory(request.baseDir, "jizdoplan-map /usr/share/jizdoplan/example mapa.svg");
    PlanningCore planning(request.baseDir);
    planning.loadLines();
    switch (request.kind) {
        case MapKind::route: {
            if (request.option) {
                return optionMap(planning, request, query);
            }
            const auto journey = planning.plan(query);
            return {routeMapSvg(planning.network(), planning.coordinates(), query, journey,
                                planning.names()),
                    journey.has_value()};
        }
        case MapKind::reach: {
            const ReachTimes times = reachTimes(planning, query);
            return {reachMapSvg(planning.network(), planning.coordinates(), query, times,
                                planning.names())};
        }
        case MapKind::network:
            break;
    }
    // Built, not used: the coordinates that the program would stop on at its first query
    // stop the map too.
    planning.walkTimes(MAP_WALK_SPEED);
    return {networkMapSvg(planning.network(), planning.coordinates(),
                          planning.network().limits().stops, planning.names())};
}

// The limits that a query's stops are taken at: those of the network that data/sit.txt
// declares, read before the query is; without the file (or where it cannot be seen) the
// original format's, and the network is read, and any fault in it told, only after the query.
NetworkLimits queryLimitsOf(const std::string& baseDir) {
    std::error_code unseen;
    if (!std::filesystem::exists(std::filesystem::path(baseDir) / "data" / SIZE_FILE, unseen)) {
        return ORIGINAL_LIMITS;
    }
    return readNetworkLimits(baseDir);
}

// The files that every map is drawn from.
std::vector<std::filesystem::path> dataFiles(const std::string& baseDir) {
    std::vector<std::filesystem::path> files;
    files.reserve(DATA_FILE_NAMES.size());
    for (const char* name : DATA_FILE_NAMES) {
        files.push_back(std::filesystem::path(baseDir) / "data" / name);
    }
    return files;
}

int run(const MapRequest& request) {
    if (request.outPath) {
        if (const auto input = inputNamedBy(*request.outPath, dataFiles(request.baseDir))) {
            std::fprintf(stderr,
                         "jizdoplan-map: výstup %s je datový soubor %s; mapa ho nepřepíše\n",
                         shownName(*request.outPath).c_str(), shownName(input->string()).c_str());
            return EX_USAGE;
        }
    }
    Query query;
    if (request.kind != MapKind::network) {
        const NetworkLimits limits = queryLimitsOf(request.baseDir);
        const auto highestStop = static_cast<std::uint16_t>(limits.stops);
        // A stop given by its name: the names are read first.
        const StopNames names =
            namesAStop(request.queryText) ? readStopNames(request.baseDir, limits) : StopNames();
        const StopFinder stops(names, highestStop);
        const NamedStops named{&stops, &names};
        const auto parsed = request.kind == MapKind::route
                                ? parseRouteQuery(request.queryText, highestStop, named)
                                : parseReachQuery(request.queryText, highestStop, named);
        if (const auto* refused = std::get_if<QueryRefusal>(&parsed)) {
            std::fprintf(stderr, "jizdoplan-map: %s\n", refused->message.c_str());
            return EX_DATAERR;
        }
        query = std::get<Query>(parsed);
    }
    const DrawnMap map = drawMap(request, query);
    if (request.option && static_cast<std::size_t>(*request.option) > map.optionCount) {
        std::fprintf(stderr, "jizdoplan-map: možnost %d neexistuje, dotaz jich má %zu%s\n",
                     *request.option, map.optionCount,
                     map.routeFound ? "" : " (cesta podle zadaného dotazu neexistuje)");
        return EXIT_NO_SUCH_OPTION;
    }
    writeSvg(request.outPath, map.svg);
    if (!map.routeFound) {
        std::fprintf(stderr, "jizdoplan-map: cesta podle zadaného dotazu neexistuje\n");
        return EXIT_NO_ROUTE;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const auto parsed = parseMapCommandLine(
        std::span<const char* const>(argv + 1, static_cast<std::size_t>(argc - 1)));
    const ProgramTexts texts{"jizdoplan-map", JIZDO_VERSION, mapUsageText()};
    if (const auto* error = std::get_if<UsageError>(&parsed)) {
        return answerCommandLine({CommandLine::Request::usageError, {}, error->message}, texts);
    }
    if (const auto* info = std::get_if<InfoRequest>(&parsed)) {
        return answerCommandLine({*info == InfoRequest::help ? CommandLine::Request::help
                                                             : CommandLine::Request::version,
                                  {},
                                  {}},
                                 texts);
    }
    try {
        return run(std::get<MapRequest>(parsed));
    } catch (const RunTimeError& error) {
        std::fputs(runTimeReport("jizdoplan-map", error).c_str(), stderr);
        return error.errorNumber();
    }
}
