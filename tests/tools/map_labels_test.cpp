// The labels of every kind of map are read as their own stops': none covers a stop, a label
// or a leader, none stands by another stop, and a leader crosses nothing.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "network/stop_coordinates.hpp"
#include "planning/planning_core.hpp"
#include "search/travel_mode.hpp"
#include "tools/drawn_map.hpp"
#include "tools/large_city.hpp"
#include "tools/map/label_layout.hpp"
#include "tools/map/map_query.hpp"
#include "tools/map/network_map.hpp"
#include "tools/map/reach_map.hpp"
#include "tools/map/route_map.hpp"

namespace jizdoplan {
namespace {

using testing::legibilityFaults;

ReachTimes reachFrom(PlanningCore& planning, Query query) {
    ReachTimes times(static_cast<std::size_t>(planning.network().limits().stops) + 1);
    for (int stop = 1; stop <= planning.network().limits().stops; ++stop) {
        query.destination = static_cast<std::uint8_t>(stop);
        if (const auto journey = planning.plan(query)) {
            times[static_cast<std::size_t>(stop)] = journey->totalMinutes;
        }
    }
    return times;
}

// A stop hemmed in by others: a name that would stand by one of them or cover it finds no
// place and is left out, while a short one beside a stop with room is placed next to it.
TEST(MapLabelsTest, ANameWithoutAPlaceThatReadsAsItsStopsIsLeftOut) {
    const map::Box page{0, 0, 400, 400};
    map::LabelLayout layout(page);
    std::vector<map::Point> stops;
    for (int row = 0; row < 5; ++row) {
        for (int column = 0; column < 5; ++column) {
            stops.push_back({100.0 + column * 30.0, 100.0 + row * 30.0});
        }
    }
    stops.push_back({350, 350});
    for (const map::Point& stop : stops) {
        layout.avoidStop(stop, map::STOP_RADIUS);
    }
    EXPECT_FALSE(layout.place(stops[12], map::STOP_RADIUS, 60, 12, 4));  // the middle one
    const auto alone = layout.place(stops.back(), map::STOP_RADIUS, 30, 12, 4);
    ASSERT_TRUE(alone);
    EXPECT_FALSE(alone->leader);
    EXPECT_LT(map::distanceTo(alone->box, stops.back()), map::STOP_RADIUS + 4.0);
    // Beside it now a second name of the same stop goes elsewhere, not over the first.
    const auto second = layout.place(stops.back(), map::STOP_RADIUS, 30, 12, 4);
    ASSERT_TRUE(second);
    EXPECT_FALSE(map::overlaps(alone->box, second->box));
}

// The bundled city with its names: the network, the reach from stops in its crowded centre
// and at its ends (the README's from stop 9 among them) and routes that change and walk.
TEST(MapLabelsTest, TheBundledCitysLabelsAreEachReadAsTheirOwnStops) {
    PlanningCore planning(JIZDO_SOURCE_DIR);
    planning.loadLines();
    const StopCoordinates coords = readStopCoordinates(JIZDO_SOURCE_DIR, ORIGINAL_LIMITS);
    std::vector<std::pair<std::string, std::string>> maps{
        {"network", networkMapSvg(planning.network(), coords, MAX_STOPS, planning.names())}};
    for (const char* entries : {"9 1,5 10 7 30", "1 1,5 10 7 30", "23 3 30 12 0", "60 1 5 6 0"}) {
        const Query query = std::get<Query>(parseReachQuery(entries));
        maps.emplace_back(std::string("reach ") + entries,
                          reachMapSvg(planning.network(), coords, query, reachFrom(planning, query),
                                      planning.names()));
    }
    for (const char* entries :
         {"60 52 1,5 20 7 30", "9 30 1,5 10 7 30", "1 45 1,5 20 7 30", "59 58 1,5 30 22 50"}) {
        const Query query = std::get<Query>(parseRouteQuery(entries));
        maps.emplace_back(
            std::string("route ") + entries,
            routeMapSvg(planning.network(), coords, query, planning.plan(query), planning.names()));
    }
    for (const auto& [what, svg] : maps) {
        EXPECT_EQ(legibilityFaults(svg), std::vector<std::string>{}) << what;
        EXPECT_GE(testing::drawnLabelBoxes(svg).size(), 50U) << what;
    }
}

// A generated town of 3,000 stops and 300 lines in metres: the network with every name, the
// reach from a stop and a route with a change and a walk keep the rules, and nearly all of
// the names find a place.
TEST(MapLabelsTest, AGeneratedTownOfThousandsOfStopsKeepsItsLabelsReadable) {
    const fixtures::LargeCity town(3000, 300);
    ReachTimes times(3001);
    for (std::size_t stop = 1; stop <= 3000; stop += 1 + stop % 3) {
        times[stop] = static_cast<int>(stop % 70);
    }
    const Query reach = std::get<Query>(parseReachQuery("1 1,5 10 7 30"));
    Journey route{1, 120, 450, 490, 40, 5, {}};
    route.legs = {{1, 1, 2, 455, 457, 5},
                  {1, 2, 3, 457, 459, 0},
                  {2, 3, 58, 462, 470, 3},
                  {MODE_WALK, 58, 120, 470, 490, 0}};
    Query trip = std::get<Query>(parseRouteQuery("1 60 1,5 10 7 30"));
    trip.destination = 120;
    const std::vector<std::pair<std::string, std::string>> maps{
        {"network", networkMapSvg(town.network, town.coords, INT_MAX, town.names)},
        {"reach", reachMapSvg(town.network, town.coords, reach, times, town.names)},
        {"route", routeMapSvg(town.network, town.coords, trip, route, town.names)}};
    for (const auto& [what, svg] : maps) {
        const auto stops = testing::drawnStopCircles(svg);
        const auto labels = testing::drawnLabelBoxes(svg);
        EXPECT_EQ(legibilityFaults(stops, labels), std::vector<std::string>{}) << what;
        EXPECT_EQ(stops.size(), 3000U) << what;
        EXPECT_GE(labels.size(), 2900U) << what;
    }
    EXPECT_EQ(testing::drawnLabelBoxes(maps[2].second).front().text, "07:35 linka 1");
}

}  // namespace
}  // namespace jizdoplan
