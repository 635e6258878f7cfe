// The latest departure that arrives in time, on small networks, generated ones and the city.
#include "planning/arrive_by.hpp"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "network/line_files.hpp"
#include "network/stop_coordinates.hpp"
#include "network/walk_times.hpp"
#include "planning/plain_latest_departure.hpp"
#include "present/results_record.hpp"
#include "search/network_generator.hpp"
#include "search/search_fixture.hpp"

namespace jizdoplan {
namespace {

using testing::FixtureNetwork;
using testing::Leg;

constexpr int NONE = -1;

struct Case {
    const char* what;
    int latest;             // the latest arrival, minutes of the travel day
    int departure;          // the journey's, NONE for no route
    std::vector<Leg> legs;  // in the departure's day
};

// The fast scan and the plain one give the same journey; both the case's.
void expectLatestDepartures(const FixtureNetwork& fixture, int origin, int destination,
                            const std::vector<Case>& cases) {
    RoutePlanner planner;
    RoutePlanner plain;
    for (const Case& c : cases) {
        const Query arriveBy = testing::query(origin, destination, 0, c.latest);
        const auto found = latestDeparture(planner, fixture.network, fixture.walks, arriveBy);
        const auto expected =
            testing::plainLatestDeparture(plain, fixture.network, fixture.walks, arriveBy);
        ASSERT_EQ(found.has_value(), expected.has_value()) << c.what;
        if (c.departure == NONE) {
            EXPECT_FALSE(found.has_value()) << c.what;
            continue;
        }
        ASSERT_TRUE(found.has_value()) << c.what;
        EXPECT_EQ(found->departure, c.departure) << c.what;
        EXPECT_EQ(testing::legsOf(*found), c.legs) << c.what;
        EXPECT_EQ(testing::legsOf(*found), testing::legsOf(*expected)) << c.what;
    }
}

// Line 1 rides 1-2 in 5 minutes, every 30 minutes until 8:00 and every 5 after: leaving at
// 7:59 arrives at 8:34, leaving at 8:00 at 8:10.
TEST(LatestDeparture, ScansPastDeparturesThatArriveLateBetweenOnesInTime) {
    FixtureNetwork fixture;
    fixture.segment(1, 1, 2, 5).periods(1, {{0, 30}, {480, 5}});
    expectLatestDepartures(
        fixture, 1, 2,
        {
            {"by 8:10, the first departure of the short headway", 490, 480, {{1, 2, 485, 490}}},
            {"by 8:09, back past the departures from 7:35 to 8:00 that arrive later",
             489,
             454,
             {{1, 2, 484, 489}}},
            {"by 8:30", 510, 500, {{1, 2, 505, 510}}},
        });
}

// Line 1 rides 1-2 in 5 minutes, every 10 minutes from 6:00 to 22:00, not at night; it is
// waited for into the next day's service.
TEST(LatestDeparture, LeavesTheDayBeforeWhereNothingOfTheDayArrivesInTime) {
    FixtureNetwork fixture;
    fixture.segment(1, 1, 2, 5).periods(1, {{0, 0}, {360, 10}, {1320, 0}});
    expectLatestDepartures(
        fixture, 1, 2,
        {
            {"by 5:00: at 21:59 the day before", 300, 1319, {{1, 2, 1329, 1334}}},
            {"by 6:15: at 6:00, the first service", 375, 360, {{1, 2, 370, 375}}},
            {"by 6:14: every departure of the night arrives at 6:15",
             374,
             1319,
             {{1, 2, 1329, 1334}}},
            {"by 0:10, across midnight", 10, 1319, {{1, 2, 1329, 1334}}},
        });
    FixtureNetwork allDay;
    allDay.segment(1, 1, 2, 5).every(1, 30);
    expectLatestDepartures(allDay, 1, 2,
                           {{"by 0:10 with service all night: at 23:35 the day before",
                             10,
                             1415,
                             {{1, 2, 1445, 1450}}}});
}

TEST(LatestDeparture, IsNoneWithoutARouteAtAnyTime) {
    FixtureNetwork fixture;
    fixture.segment(1, 1, 2, 5).every(1, 10).periods(2, {{0, 0}}).segment(2, 2, 3, 5);
    expectLatestDepartures(fixture, 1, 3, {{"a line that never runs", 600, NONE, {}}});
    expectLatestDepartures(fixture, 1, 4, {{"a stop no line serves", 600, NONE, {}}});
}

// A line whose first period starts after midnight lets no bound hold: the search is not
// cut short, and the answer is still the plain one.
TEST(LatestDeparture, IsThePlainAnswerWhereNoBoundHolds) {
    FixtureNetwork fixture;
    fixture.segment(1, 1, 2, 5);
    fixture.network.setPeriod(1, 1, Period{60, 10});
    fixture.network.setPeriod(1, 2, Period{END_OF_DAY, 0});
    expectLatestDepartures(fixture, 1, 2, {{"by 8:00", 480, 465, {{1, 2, 475, 480}}}});
}

// Departures past the day, which no query of the form has, are searched as plans search
// them, and so is every one after them.
TEST(FirstInTime, IsThePlainAnswerForDeparturesPastTheDay) {
    FixtureNetwork fixture;
    fixture.segment(1, 1, 2, 5).periods(1, {{0, 0}, {360, 10}, {1320, 0}});
    const Query query = testing::query(1, 2, 0, 0);
    const std::vector<std::vector<Deadline>> lists{
        {{1800, 1815}, {1810, 1825}, {370, 385}},
        {{370, 380}, {1800, 1814}, {1319, 1334}},
        {{1319, 1333}, {1810, 1824}, {380, 395}},
    };
    RoutePlanner planner;
    RoutePlanner plain;
    for (const auto& deadlines : lists) {
        std::size_t expected = 0;
        while (expected < deadlines.size()) {
            Query leaving = query;
            leaving.departure = deadlines[expected].departure;
            if (plain.earliestArrival(fixture.network, fixture.walks, leaving) <=
                deadlines[expected].latest) {
                break;
            }
            ++expected;
        }
        EXPECT_EQ(planner.firstInTime(fixture.network, fixture.walks, query, deadlines), expected)
            << deadlines.front().departure;
    }
}

// The fast scan against the plain one on generated networks and on the city.
void expectPlainAnswers(const Network& network, const StopCoordinates& coords, std::mt19937& rng,
                        int queries, const std::string& where) {
    RoutePlanner planner;
    RoutePlanner plain;
    for (int q = 0; q < queries; ++q) {
        const Query arriveBy = testing::generateQuery(rng, testing::NetworkShape::VARIED);
        WalkTimes walks{};
        fillWalkTimes(walks, coords, arriveBy.walkSpeed, "stop coordinates");
        const auto found = latestDeparture(planner, network, walks, arriveBy);
        const auto expected = testing::plainLatestDeparture(plain, network, walks, arriveBy);
        const std::string which = where + ", query " + std::to_string(q);
        ASSERT_EQ(found.has_value(), expected.has_value()) << which;
        if (found) {
            Query leaving = arriveBy;
            leaving.departure = found->departure;
            EXPECT_EQ(routeRecord(*found, leaving), routeRecord(*expected, leaving)) << which;
        }
    }
}

TEST(LatestDeparture, IsThePlainScansAnswerOnGeneratedNetworks) {
    std::mt19937 rng(2400);
    for (int n = 0; n < 16; ++n) {
        const auto generated = testing::generateNetwork(rng, testing::NetworkShape::VARIED);
        expectPlainAnswers(generated.network, generated.coords, rng, 3,
                           "network " + std::to_string(n));
    }
}

TEST(LatestDeparture, IsThePlainScansAnswerOnTheBundledCity) {
    Network city;
    loadLineFiles(city, JIZDO_SOURCE_DIR);
    std::mt19937 rng(2401);
    expectPlainAnswers(city, readStopCoordinates(JIZDO_SOURCE_DIR, city.limits()), rng, 30, "city");
}

}  // namespace
}  // namespace jizdoplan
