#pragma once

#include <cstdint>

#include "core/stop_number.hpp"

namespace jizdoplan {

// A line number 1..L of the network in force; 0 names none. (StopNo, the stop number 1..N,
// is the query's too: core/stop_number.hpp.)
using LineNo = std::uint16_t;

// What a stop's coordinates count in: the original format's map units (a walk takes
// 6 x distance / speed minutes), or whole metres east and north of the network's
// south-west corner (distance / speed / 60 minutes).
enum class CoordinateUnit : std::uint8_t { MAP_UNITS, METRES };

// The sizes of one network and the unit of its coordinates, read with its data and passed
// to every loader, check and message. The original format's are the defaults: 60 stops,
// 4 lines, 21 segments and 10 periods a line (the end-of-day record included), map units.
// A directory with data/sit.txt declares its own numbers of stops and lines, with 255
// segments and 48 periods a line and coordinates in metres.
struct NetworkLimits {
    int stops = 60;
    int lines = 4;
    int segments = 21;  // after one header of a line
    int periods = 10;   // after one header of a line, the end-of-day record included
    CoordinateUnit coordinates = CoordinateUnit::MAP_UNITS;

    bool operator==(const NetworkLimits&) const = default;
    // True for a network that data/sit.txt declares.
    bool declared() const { return coordinates == CoordinateUnit::METRES; }
};

inline constexpr NetworkLimits ORIGINAL_LIMITS{};

// The bounds of a declared network.
inline constexpr int MOST_DECLARED_STOPS = 9999;
inline constexpr int MOST_DECLARED_LINES = 999;
inline constexpr int DECLARED_SEGMENTS = 255;
inline constexpr int DECLARED_PERIODS = 48;
inline constexpr int MOST_METRES = 1'000'000;  // either coordinate, from 0

constexpr NetworkLimits declaredLimits(int stops, int lines) {
    return NetworkLimits{stops, lines, DECLARED_SEGMENTS, DECLARED_PERIODS, CoordinateUnit::METRES};
}

}  // namespace jizdoplan
