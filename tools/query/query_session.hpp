#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <unordered_map>

#include "core/query.hpp"
#include "core/stop_names.hpp"
#include "network/network.hpp"
#include "network/stop_coordinates.hpp"
#include "search/route.hpp"
#include "search/route_planner.hpp"

namespace jizdoplan {

// The queries of one run of the tool on one network. The data cannot change during a run,
// so the line files and the stop names are read once, the coordinates once at the first query, and
// the walking times once for every distinct walking speed; each query then costs only its search.
class QuerySession {
public:
    explicit QuerySession(std::filesystem::path baseDir);

    // The route found for the query, valid until the next call, or nullptr when there is
    // none.
    const Route* route(const Query& query);

    // The network with the walking times of that speed, valid until the next call.
    const Network& walkingNetwork(double walkSpeed);

    const StopNames& names() const { return names_; }

private:
    std::filesystem::path baseDir_;
    Network lines_;  // the line tables, no walking times
    StopNames names_;
    std::optional<StopCoordinates> coords_;
    std::unordered_map<std::uint64_t, std::unique_ptr<Network>> bySpeed_;
    RoutePlanner planner_;
};

}  // namespace jizdoplan
