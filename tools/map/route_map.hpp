#pragma once

#include <optional>
#include <span>
#include <string>

#include "core/query.hpp"
#include "core/stop_names.hpp"
#include "network/network.hpp"
#include "network/stop_coordinates.hpp"
#include "search/journey.hpp"

namespace jizdoplan {

// Which of the query's options a map shows (see journey_options.hpp): number of count.
struct RouteOption {
    std::size_t number = 1;
    std::size_t count = 1;
};

// The network map with the route of the query on it: each ride leg along its segment in
// its line's colour and pattern, each walk dashed, the boarding stop, every change and the
// alighting stop marked with the time and the line there, and a caption with the query and
// the total time, with the wait before each boarding, and for one of the query's options its
// minutes on foot and its number; each named stop has its name beside it, faded off the
// route. Without a route the caption gives the no-route notice.
std::string routeMapSvg(const Network& network, std::span<const StopCoord> coords,
                        const Query& query, const std::optional<Journey>& journey,
                        const StopNames& names = {},
                        std::optional<RouteOption> option = std::nullopt);

}  // namespace jizdoplan
