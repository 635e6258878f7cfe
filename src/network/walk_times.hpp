#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string_view>

#include "network/network.hpp"
#include "network/stop_coordinates.hpp"
#include "network/walk_minutes.hpp"

namespace jizdoplan {

// The minutes on foot between every two stops at one walking speed, [from][to], the same
// both ways; element 0 of each is spare.
using WalkTimes = std::array<std::array<std::int16_t, MAX_STOPS + 1>, MAX_STOPS + 1>;

// Reads baseDir/data/sourad.txt and fills the walking times for the given walking speed
// (metres per second): the nearest integer to WALK_FACTOR * distance / speed (map units).
void computeWalkTimes(WalkTimes& walks, double walkSpeed, const std::filesystem::path& baseDir);

// Fills the walking times from the stops' coordinates for the given walking speed, as
// computeWalkTimes does once it has read them. A squared distance beyond what 16 bits hold
// stops with RunTimeError(207), a speed of zero with 200; `source` names the coordinates in
// the message.
void fillWalkTimes(WalkTimes& walks, const StopCoordinates& coords, double walkSpeed,
                   std::string_view source);

}  // namespace jizdoplan
