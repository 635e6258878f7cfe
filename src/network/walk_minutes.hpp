#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "network/network_limits.hpp"
#include "network/stop_coordinates.hpp"

namespace jizdoplan {

// A walk takes WALK_FACTOR x distance / speed minutes in map units, distance / speed /
// SECONDS_PER_MINUTE in metres.
inline constexpr double WALK_FACTOR = 6.0;
inline constexpr double SECONDS_PER_MINUTE = 60.0;
// The largest squared distance in map units that the original format's 16-bit arithmetic
// holds: two stops at most 181 units apart.
inline constexpr std::int64_t MAX_SQUARED_DISTANCE = 32767;
// A longer walk is held at this, beyond every allowance, rather than wrapping in 16 bits.
inline constexpr std::int16_t MOST_WALK_MINUTES = 32767;

// The minutes on foot between stops a and b of the coordinates at the walking speed
// (metres per second), rounded to the nearest minute, halves away from zero. In map units
// the squared distance is the model's 16-bit one: beyond MAX_SQUARED_DISTANCE it stops
// with RunTimeError(207), naming the stops and `source`, the file the coordinates came
// from. In metres the distance is taken whole, in double. A speed of zero stops with 200.
std::int16_t walkMinutes(std::span<const StopCoord> coords, int a, int b, double walkSpeed,
                         CoordinateUnit unit, std::string_view source);

// The minutes on foot over dx metres east and dy north at a speed above zero, as walkMinutes
// takes them in metres.
std::int16_t metresWalkMinutes(std::int64_t dx, std::int64_t dy, double walkSpeed);

// Stops as walkMinutes would for the first of all pairs of stops (i <= j, in increasing
// order) where it stops, so that a table of only the walks within reach still fails as the
// whole computation does: 200 at a speed of zero, else 207 for the first pair in map units
// beyond MAX_SQUARED_DISTANCE; nothing else.
void requireWalkable(std::span<const StopCoord> coords, double walkSpeed, CoordinateUnit unit,
                     std::string_view source);

}  // namespace jizdoplan
