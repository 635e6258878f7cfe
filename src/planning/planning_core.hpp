#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/query.hpp"
#include "core/stop_names.hpp"
#include "network/network.hpp"
#include "network/stop_coordinates.hpp"
#include "network/walk_times.hpp"
#include "search/journey.hpp"
#include "search/route_planner.hpp"

namespace jizdoplan {

// What every front end plans with: a network, which does not change once loaded, its stops'
// coordinates and names, the walking times of each speed asked for, built once from the
// coordinates and kept apart from the network, and the search.
class PlanningCore {
public:
    // Over a data directory, reading nothing yet: the program reads the line files only after
    // its first screens (loadLines), and the coordinates when it first needs them.
    explicit PlanningCore(std::filesystem::path baseDir);
    // Over a network loaded already, with its coordinates and names; it reads no file.
    PlanningCore(Network network, const StopCoordinates& coords, StopNames names = {});

    // Reads the data directory's network once (readNetworkDirectory): data/sit.txt where
    // there is one, data/linky.txt and data/interval.txt, and the names of the stops,
    // data/zastavky.txt, and of the lines, data/nazvy_linek.txt, where there are such files.
    void loadLines();
    // Reads data/sourad.txt again, as the program does before every search; walking times
    // built from other coordinates are dropped. A core made from a loaded network has no
    // directory to read and keeps its coordinates.
    void readCoordinates();

    const Network& network() const { return lines_; }
    const StopNames& names() const { return names_; }
    const LineNames& lineNames() const { return lineNames_; }
    // The coordinates, read first where they have not been.
    const StopCoordinates& coordinates();
    // The walking times at the speed, built at the first request for it from the coordinates.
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
    std::optional<std::filesystem::path> baseDir_;
    std::string coordinatesFile_;  // as the walking times' messages name it
    Network lines_;
    StopNames names_;
    LineNames lineNames_;
    std::optional<StopCoordinates> coords_;
    struct KeptWalks {
        double walkSpeed = 0.0;
        WalkTimes walks;
    };
    std::vector<KeptWalks> bySpeed_;  // room for all of them made with the core
    std::size_t keptBytes_ = 0;       // of the walking times kept
    RoutePlanner planner_;
};

}  // namespace jizdoplan
