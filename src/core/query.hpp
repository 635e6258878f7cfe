#pragma once

#include <cstdint>

#include "core/day_minutes.hpp"
#include "core/stop_number.hpp"

namespace jizdoplan {

// What a query may ask for; the form refuses every entry outside these.
inline constexpr std::uint8_t LOWEST_STOP = 1;
inline constexpr std::uint8_t HIGHEST_STOP = 60;
inline constexpr double FASTEST_WALK = 30.0;  // metres per second, above 0 and below this
inline constexpr std::uint16_t LONGEST_WALK_ALLOWANCE = 999;        // minutes, from 0
inline constexpr std::uint16_t LAST_HOUR = HOURS_PER_DAY - 1;       // from 0
inline constexpr std::uint16_t LAST_MINUTE = MINUTES_PER_HOUR - 1;  // from 0

// One traveller's query as the form fills it. The search never changes it; the results
// file prints it as entered.
struct Query {
    StopNo origin = 0;
    StopNo destination = 0;
    double walkSpeed = 0.0;           // metres per second, 0 < speed < FASTEST_WALK
    std::uint16_t walkAllowance = 0;  // minutes on foot at most
    std::uint16_t departure = 0;      // minutes since midnight, hour * 60 + minute
};

}  // namespace jizdoplan
