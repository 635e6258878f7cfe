#include "tools/import/stop_places.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace jizdoplan {
namespace {

double distance(StopCoord a, StopCoord b) { return std::hypot(a.x - b.x, a.y - b.y); }

TEST(UnusedStopPlace, IsWithinTheWalkingLimitOfEveryStationAndNeverAShortcut) {
    // A line of stations 100 units long with a cluster at one end.
    const std::vector<StopCoord> stations = {{0, 0}, {50, 0}, {100, 0}, {98, 3}, {99, 1}};
    const auto unused = unusedStopPlace(stations);
    ASSERT_TRUE(unused);
    double smallest = 1e9;
    for (const StopCoord a : stations) {
        const int dx = a.x - unused->place.x;
        const int dy = a.y - unused->place.y;
        EXPECT_LE(dx * dx + dy * dy, 32767);
        for (const StopCoord b : stations) {
            smallest = std::min(
                smallest, distance(a, unused->place) + distance(unused->place, b) - distance(a, b));
        }
    }
    EXPECT_GE(smallest, UNUSED_DETOUR_UNITS);
    EXPECT_NEAR(smallest, unused->detour, 1e-9);
}

TEST(UnusedStopPlace, NoneFitsWhenTheStationsFillTheWalkingLimit) {
    // A centre and eight stations around it, 180 units across: every point within the limit
    // of all of them lies close to the straight walk between two of them.
    const auto unused = unusedStopPlace(
        {{0, 0}, {90, 0}, {64, 64}, {0, 90}, {-64, 64}, {-90, 0}, {-64, -64}, {0, -90}, {64, -64}});
    EXPECT_FALSE(unused);
}

}  // namespace
}  // namespace jizdoplan
