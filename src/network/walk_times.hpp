#pragma once

#include <filesystem>
#include <string_view>

#include "network/network.hpp"
#include "network/stop_coordinates.hpp"

namespace jizdoplan {

inline constexpr double WALK_FACTOR = 6.0;

// Reads baseDir/data/sourad.txt and fills network.walkTime() for the given walking speed
// (metres per second): the nearest integer to WALK_FACTOR * distance / speed.
void computeWalkTimes(Network& network, double walkSpeed, const std::filesystem::path& baseDir);

// Fills network.walkTime() from the stops' coordinates for the given walking speed, as
// computeWalkTimes does once it has read them. A squared distance beyond what 16 bits hold
// stops with RunTimeError(207), a speed of zero with 200; `source` names the coordinates in
// the message.
void fillWalkTimes(Network& network, const StopCoordinates& coords, double walkSpeed,
                   std::string_view source);

}  // namespace jizdoplan
