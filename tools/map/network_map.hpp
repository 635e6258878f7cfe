#pragma once

#include <climits>
#include <span>
#include <string>

#include "core/stop_names.hpp"
#include "network/network.hpp"
#include "network/stop_coordinates.hpp"

namespace jizdoplan {

// The walking speed at which the scale bar gives minutes on foot, metres per second.
inline constexpr double MAP_WALK_SPEED = 1.5;

// An SVG map of the network for travellers: its stops up to stopCount at their coordinates
// ([stop], element 0 spare) with their numbers (x, east, to the right, y, north, upward), each
// line along its segments in its own colour and pattern, stops that no line serves marked as
// reachable only on foot, a legend and a scale bar in coordinate units or metres and walking
// minutes; each named stop has its name beside it where it can be read as that stop's. The
// same network always gives the same bytes.
std::string networkMapSvg(const Network& network, std::span<const StopCoord> coords,
                          int stopCount = INT_MAX, const StopNames& names = {});

}  // namespace jizdoplan
