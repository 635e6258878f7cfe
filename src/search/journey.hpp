#pragma once

#include <cstdint>
#include <vector>

#include "search/travel_mode.hpp"

namespace jizdoplan {

// One leg of a journey: a ride of one segment of a line, or a walk between two stops. Times
// are minutes of the travel day, 16-bit, going on past midnight beyond 1439.
struct JourneyLeg {
    Mode mode = 0;  // the line ridden, 1..L, or MODE_WALK
    StopNo from = 0;
    StopNo to = 0;
    std::uint16_t departure = 0;  // leaving `from`, after any wait there
    std::uint16_t arrival = 0;    // reaching `to`, before any wait for the next leg
    // The departure less the arrival of the leg before, or less the journey's departure for
    // the first leg, as a signed 16-bit difference: 0 where the traveller stays on board.
    std::int16_t wait = 0;
    // The mode of the walk in the network searched: the one after its last line.
    Mode walkMode = MODE_WALK;

    bool onFoot() const { return mode == walkMode; }
};

// A route as the search found it: its legs in travel order, from the origin to the
// destination. An origin that is the destination has no legs.
struct Journey {
    StopNo origin = 0;
    StopNo destination = 0;
    std::uint16_t departure = 0;     // the query's
    std::uint16_t arrival = 0;       // the earliest arrival
    std::uint16_t totalMinutes = 0;  // the arrival less the departure, in 16 bits
    std::uint16_t walked = 0;        // minutes on foot, the legs' walks added up
    std::vector<JourneyLeg> legs;
};

}  // namespace jizdoplan
