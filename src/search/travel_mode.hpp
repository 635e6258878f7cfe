#pragma once

#include <cstdint>

#include "network/network.hpp"

namespace jizdoplan {

// How the traveller stands at a stop, and how a leg of the route is travelled: on board
// line 1..L, or on foot, L + 1, after every line of the network.
using Mode = std::uint16_t;

inline constexpr Mode MODE_START = 0;  // at the origin before any move, only as a step's start

// On foot in a network of `lines` lines.
constexpr Mode walkMode(int lines) { return static_cast<Mode>(lines + 1); }

// On foot in a network of the original format's four lines, as the search of such a network
// numbers its modes.
inline constexpr Mode MODE_WALK = walkMode(MAX_LINES);
inline constexpr int MAX_MODES = MODE_WALK;
static_assert(MODE_WALK == MAX_LINES + 1, "every line and the walk have their own Mode");

}  // namespace jizdoplan
