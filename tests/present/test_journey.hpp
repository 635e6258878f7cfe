#pragma once

#include <cstdint>
#include <vector>

#include "search/journey.hpp"
#include "search/route_reconstruction.hpp"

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
    journey.origin = static_cast<std::uint8_t>(origin);
    journey.departure = static_cast<std::uint16_t>(departure);
    journey.totalMinutes = totalMinutes;
    auto from = static_cast<std::uint8_t>(origin);
    for (const TestLeg& leg : legs) {
        journey.legs.push_back(JourneyLeg{
            static_cast<Mode>(leg.mode), from, static_cast<std::uint8_t>(leg.to),
            static_cast<std::uint16_t>(leg.departure), static_cast<std::uint16_t>(leg.arrival), 0});
        from = static_cast<std::uint8_t>(leg.to);
    }
    journey.destination = from;
    journey.arrival = journey.legs.empty() ? journey.departure : journey.legs.back().arrival;
    setWaits(journey);
    return journey;
}

}  // namespace jizdoplan
