#pragma once

#include <cstdint>

#include "network/network.hpp"

namespace jizdoplan {

// The minute of the day of `t` minutes since midnight of the travel day, t read unsigned.
int minuteOfDay(std::int16_t t);

// The slot of the line's period in force at minute `t` of the travel day: the last whose
// start is at most t mod 1440 (slot 0, which holds no period, before the first).
int periodInForce(const Network& network, std::int16_t line, std::int16_t t);

struct LineWait {
    std::int16_t minutes = 0;  // of no use when the line does not run at all
    bool runsAtAll = false;    // some period of the day has service
};

// Minutes waited on boarding `line` when leaving at minute `t` of the travel day: one
// headway of the period in force, carried to the next period with service when the line
// does not run at t.
LineWait waitTime(const Network& network, std::int16_t line, std::int16_t t);

}  // namespace jizdoplan
