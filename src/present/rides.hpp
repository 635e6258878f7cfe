#pragma once

#include <cstdint>
#include <vector>

#include "search/journey.hpp"

namespace jizdoplan {

// A ride or a walk as the traveller takes it: the legs that follow each other on one line
// without a wait between them are one ride; each walk leg is one walk.
struct Ride {
    int mode = 0;  // the line ridden, or the network's walk
    int from = 0;
    int to = 0;
    std::uint16_t departure = 0;  // minutes of the travel day, past midnight beyond 1439
    std::uint16_t arrival = 0;
    std::int16_t wait = 0;  // before boarding; 0 for a walk
    int stops = 0;          // stops ridden, or 1 for a walk
    bool onFoot = false;
};

// The rides of a journey's legs, in travel order.
std::vector<Ride> ridesOf(const std::vector<JourneyLeg>& legs);

}  // namespace jizdoplan
