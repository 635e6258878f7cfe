#pragma once

#include <filesystem>

#include "network/network.hpp"

namespace jizdoplan {

inline constexpr double WALK_FACTOR = 6.0;

// Reads baseDir/data/sourad.txt and fills network.walkTime for the given walking speed
// (metres per second): the nearest integer to WALK_FACTOR * distance / speed.
void computeWalkTimes(Network& network, double walkSpeed, const std::filesystem::path& baseDir);

}  // namespace jizdoplan
