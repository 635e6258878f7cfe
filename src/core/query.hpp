#pragma once

#include <cstdint>

namespace jizdoplan {

// One traveller's query as the form fills it. The search never changes it; the results
// file prints it as entered.
struct Query {
    std::uint8_t origin = 0;
    std::uint8_t destination = 0;
    double walkSpeed = 0.0;           // metres per second, 0 < speed < 30
    std::uint16_t walkAllowance = 0;  // minutes on foot at most, 0..999
    std::uint16_t departure = 0;      // minutes since midnight, hour * 60 + minute
};

}  // namespace jizdoplan
