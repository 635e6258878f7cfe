#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/query.hpp"
#include "core/stop_names.hpp"
#include "network/network.hpp"
#include "network/stop_coordinates.hpp"

namespace jizdoplan {

// For every stop, the total time of the route to it, none when there is no route:
// [stop 1..N], element 0 spare; a stop beyond the table has no route.
using ReachTimes = std::vector<std::optional<int>>;

// The minutes that each band of the reach map spans, and how many bands it shows at most;
// the last band takes all longer times.
inline constexpr int REACH_BAND_MINUTES = 10;
inline constexpr int MAX_REACH_BANDS = 6;

// The band of a total time: 0 for 0..9 minutes, 1 for 10..19, ..., the last for the rest.
int reachBand(int minutes);

// The network map with every stop coloured by its band of total time from the query's
// origin at its departure, stops without a route in grey, and a legend of the origin and
// the bands; beside each stop its name, where it has one, and its minutes, where they can
// be read as that stop's.
std::string reachMapSvg(const Network& network, std::span<const StopCoord> coords,
                        const Query& query, const ReachTimes& times, const StopNames& names = {});

}  // namespace jizdoplan
