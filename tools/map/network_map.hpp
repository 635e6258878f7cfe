#pragma once

#include <string>

#include "core/stop_names.hpp"
#include "network/network.hpp"
#include "network/stop_coordinates.hpp"

namespace jizdoplan {

// The walking speed at which the scale bar gives minutes on foot, metres per second.
inline constexpr double MAP_WALK_SPEED = 1.5;

// An SVG map of the network for travellers: stops 1..stopCount at their coordinates with
// their numbers (x to the right, y upward), each line along its segments in its own colour
// and pattern, stops that no line serves marked as reachable only on foot, a legend and a
// scale bar in coordinate units and walking minutes; each named stop has its name beside
// it. The same network always gives the same bytes.
std::string networkMapSvg(const Network& network, const StopCoordinates& coords,
                          int stopCount = MAX_STOPS, const StopNames& names = {});

}  // namespace jizdoplan
