#pragma once

#include <cstdint>
#include <vector>

#include "core/stop_names.hpp"
#include "search/journey.hpp"
#include "search/route_reconstruction.hpp"
#include "search/travel_mode.hpp"

namespace jizdoplan {

// A leg as a test writes it: the mode, the stop it reaches, and its times.
struct TestLeg {
    int mode = 0;
    int to = 0;
    int departure = 0;
    int arrival = 0;
};

// The journey from `origin` at `departure` over the legs, each leaving the stop the one
// before reached, with the waits the search gives them.
inline Journey journeyOf(int origin, int departure, const std::vector<TestLeg>& legs,
                         std::uint16_t totalMinutes = 0) {
    Journey journey;
    journey.origin = static_cast<StopNo>(origin);
    journey.departure = static_cast<std::uint16_t>(departure);
    journey.totalMinutes = totalMinutes;
    auto from = static_cast<StopNo>(origin);
    for (const TestLeg& leg : legs) {
        journey.legs.push_back(JourneyLeg{
            static_cast<Mode>(leg.mode), from, static_cast<StopNo>(leg.to),
            static_cast<std::uint16_t>(leg.departure), static_cast<std::uint16_t>(leg.arrival), 0});
        from = static_cast<StopNo>(leg.to);
    }
    journey.destination = from;
    journey.arrival = journey.legs.empty() ? journey.departure : journey.legs.back().arrival;
    setWaits(journey);
    return journey;
}

// A route of a larger network from stop 1234 at 07:30, 50 minutes: line 2 to 9999 and 9998,
// a walk to 7, line 4 back to 1234, line 123 to 60.
inline Journey largerNetworkRoute() {
    return journeyOf(1234, 450,
                     {{2, 9999, 454, 460},
                      {2, 9998, 460, 463},
                      {MODE_WALK, 7, 463, 470},
                      {4, 1234, 475, 490},
                      {123, 60, 495, 500}},
                     50);
}

// Lines 2 and 4 of that route named, line 123 not.
inline LineNames largerNetworkLineNames() {
    LineNames lines;
    lines.name(2, "2A");
    lines.name(4, "N7");
    return lines;
}

}  // namespace jizdoplan
