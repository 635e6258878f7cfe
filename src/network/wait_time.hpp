#pragma once

#include <cstdint>

#include "network/network.hpp"

namespace jizdoplan {

// The program-wide flags of the waiting-time computation, shared with the search, which
// re-arms them (zero-filled at start, like every program-wide value).
struct WaitFlags {
    bool waitFirstCall = false;        // the next call is a top-level call
    std::uint8_t waitFirstPeriod = 0;  // scan index found by the top-level call
    bool lineHasService = false;       // false after a call that found no period with service
};

// The slot of the line's period in force at minute `t` of the travel day: the last whose
// start is at most t mod 1440 (slot 0, which holds no period, before the first).
int periodInForce(const Network& network, std::int16_t line, std::int16_t t);

// Minutes waited on boarding `line` when leaving at minute `t` of the travel day: one
// headway of the period in force, carried to the next period with service when the line
// does not run at t. When the line runs at no time of day, clears flags.lineHasService
// and the result is of no use.
std::int16_t waitTime(const Network& network, WaitFlags& flags, std::int16_t line, std::int16_t t);

}  // namespace jizdoplan
