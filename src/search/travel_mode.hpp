#pragma once

#include <cstdint>

#include "network/network.hpp"

namespace jizdoplan {

// How the traveller stands at a stop, and how a leg of the route is travelled: on board
// line 1..MAX_LINES, or on foot. The search's tables are indexed by it from 1.
using Mode = std::uint8_t;

inline constexpr Mode MODE_START = 0;  // at the origin before any move, only as a step's start
inline constexpr Mode MODE_WALK = MAX_LINES + 1;
inline constexpr int MAX_MODES = MODE_WALK;
static_assert(MODE_WALK == MAX_LINES + 1, "every line and the walk have their own Mode");

}  // namespace jizdoplan
