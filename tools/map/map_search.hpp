#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "core/query.hpp"
#include "core/stop_names.hpp"
#include "network/network.hpp"
#include "search/route.hpp"

namespace jizdoplan {

// The program's own search on the network of one directory, for the maps: the line files
// and the stop names read once, the walking times built for each query's speed from the directory's
// coordinates, then the same search and reconstruction as in the program.
class MapSearch {
public:
    explicit MapSearch(const std::filesystem::path& baseDir);
    ~MapSearch();
    MapSearch(const MapSearch&) = delete;
    MapSearch& operator=(const MapSearch&) = delete;
    MapSearch(MapSearch&&) = delete;
    MapSearch& operator=(MapSearch&&) = delete;

    const Network& network() const;
    const StopNames& names() const;
    // Builds the walking times at that speed, as every query does, without searching: the
    // coordinates that the program would stop on at its first query stop the map too.
    void buildWalkTimes(double walkSpeed);
    // The route with its total, or none.
    std::optional<Route> plan(const Query& query);

private:
    struct Engine;
    std::unique_ptr<Engine> engine_;
    std::filesystem::path baseDir_;
    double walkSpeed_ = 0.0;  // of the walking times built; 0 before the first
};

}  // namespace jizdoplan
