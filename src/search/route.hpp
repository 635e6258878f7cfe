#pragma once

#include <cstdint>
#include <vector>

#include "search/travel_mode.hpp"

namespace jizdoplan {

inline constexpr int MAX_LEGS = 60;  // the usual size; the route grows beyond it when it must

// One leg of a route, or the origin entry (only `stop` and `arrival` are set there).
struct RouteLeg {
    std::int16_t legMode = 0;    // a Mode: the line ridden, or MODE_WALK
    std::int16_t stop = 0;       // the stop the leg reaches
    std::int16_t departure = 0;  // leaving the previous stop, after any wait there
    std::int16_t arrival = 0;    // reaching `stop`, before any wait for the next leg
};

// The legs from the destination backward: legs[1] reaches the destination, legs[legCount]
// is the origin entry. legs[0] is spare, so legs.size() is at least legCount + 1.
struct Route {
    std::vector<RouteLeg> legs;
    std::int16_t legCount = 0;
    std::uint16_t totalMinutes = 0;  // the arrival minus the departure, in 16 bits
};

}  // namespace jizdoplan
