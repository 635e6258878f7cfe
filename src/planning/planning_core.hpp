#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <unordered_map>
#include <vector>

#include "core/query.hpp"
#include "core/stop_names.hpp"
#include "network/network.hpp"
#include "network/stop_coordinates.hpp"
#include "network/walk_times.hpp"
#include "search/journey.hpp"
#include "search/route_planner.hpp"

namespace jizdoplan {

// What every front end plans with: the network of one data directory, which does not change
// once its line files are read, the walking times of each speed asked for, built once from
// the stop coordinates and kept apart from the network, and the search.
class PlanningCore {
public:
    // Reads nothing yet: the program reads the line files only after its first screens.
    explicit PlanningCore(std::filesystem::path baseDir);

    // Reads the data directory's network once (readNetworkDirectory): data/sit.txt where
    // there is one, data/linky.txt and data/interval.txt, and the names of the stops,
    // data/zastavky.txt, and of the lines, data/nazvy_linek.txt, where there are such files.
    void loadLines();
    // Reads data/sourad.txt (again: the program reads it before every search). Walking times
    // built from other coordinates are dropped.
    void readCoordinates();

    const Network& network() const { return lines_; }
    const StopNames& names() const { return names_; }
    const LineNames& lineNames() const { return lineNames_; }
    // The walking times at the speed, built at the first request for it from the coordinates
    // read, which are read first if they have not been.
    const WalkTimes& walkTimes(double walkSpeed);

    // The earliest arrival for the query and the journey that makes it, or none.
    std::optional<Journey> plan(const Query& query);
    // Only the earliest arrival, NO_TIME when there is none.
    std::uint16_t earliestArrival(const Query& query);
    // The routes that walk less for arriving later, the plan's first (see
    // journey_options.hpp); none without a route.
    std::vector<Journey> options(const Query& query);
    // The latest departure arriving by the query's departure minute, and its route (see
    // arrive_by.hpp).
    std::optional<Journey> latestDeparture(const Query& arriveBy);

private:
    std::filesystem::path baseDir_;
    Network lines_;
    StopNames names_;
    LineNames lineNames_;
    std::optional<StopCoordinates> coords_;
    std::unordered_map<std::uint64_t, WalkTimes> bySpeed_;
    RoutePlanner planner_;
};

}  // namespace jizdoplan
