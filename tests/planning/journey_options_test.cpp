// The options that walk less for arriving later, on small networks and on the city.
#include "planning/journey_options.hpp"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "network/line_files.hpp"
#include "network/stop_coordinates.hpp"
#include "network/walk_times.hpp"
#include "search/network_generator.hpp"
#include "search/route_check.hpp"
#include "search/search_fixture.hpp"

namespace jizdoplan {
namespace {

using testing::FixtureNetwork;
using testing::Leg;
using testing::legsOf;

struct Option {
    int arrival = 0;
    int walked = 0;
    std::vector<Leg> legs;
};

void expectOptions(const FixtureNetwork& fixture, const Query& query,
                   const std::vector<Option>& expected) {
    RoutePlanner planner;
    const std::vector<Journey> options =
        journeyOptions(planner, fixture.network, fixture.walks, query);
    ASSERT_EQ(options.size(), expected.size());
    for (std::size_t i = 0; i < options.size(); ++i) {
        EXPECT_EQ(options[i].arrival, expected[i].arrival) << "option " << i + 1;
        EXPECT_EQ(options[i].walked, expected[i].walked) << "option " << i + 1;
        EXPECT_EQ(legsOf(options[i]), expected[i].legs) << "option " << i + 1;
    }
}

constexpr int WALK = MODE_WALK;

// Line 1 rides 1-2 in 3 minutes and 2-3 in 5, every 10 minutes; stop 1 is 3 minutes on foot
// from stop 2 and 10 from stop 3.
FixtureNetwork threeStops() {
    FixtureNetwork fixture;
    fixture.segment(1, 1, 2, 3).segment(1, 2, 3, 5).every(1, 10);
    fixture.walk(1, 2, 3).walk(1, 3, 10).walk(2, 3, 20);
    return fixture;
}

TEST(JourneyOptions, WalkingLessArrivesLaterUntilNothingIsWalked) {
    // Walking all the way arrives first; then the ride, one headway later, on foot not at all.
    expectOptions(
        threeStops(), testing::query(1, 3, 15, 100),
        {{110, 10, {{WALK, 3, 100, 110}}}, {118, 0, {{1, 2, 110, 113}, {1, 3, 113, 118}}}});
}

TEST(JourneyOptions, TheSameArrivalWithLessWalkingTakesTheFirstOnesPlace) {
    // Walking to stop 2 and boarding there arrives at 118 as riding from stop 1 does, after
    // 3 minutes on foot; with less allowed the ride alone is the route, so it is the only one.
    FixtureNetwork fixture = threeStops();
    fixture.walk(1, 3, testing::FAR);
    RoutePlanner planner;
    const Plan first = planner.plan(fixture.network, fixture.walks, testing::query(1, 3, 5, 100));
    ASSERT_NE(first.journey, nullptr);
    ASSERT_EQ(first.journey->walked, 3) << "the fixture no longer shows a replaced option";
    expectOptions(fixture, testing::query(1, 3, 5, 100),
                  {{118, 0, {{1, 2, 110, 113}, {1, 3, 113, 118}}}});
}

TEST(JourneyOptions, OneOptionWhereLessWalkingFindsNothingOrNothingIsWalked) {
    FixtureNetwork walksOnly;
    walksOnly.walk(1, 3, 10);
    expectOptions(walksOnly, testing::query(1, 3, 10, 100), {{110, 10, {{WALK, 3, 100, 110}}}});
    // The ride is first and walks nothing.
    expectOptions(threeStops(), testing::query(1, 3, 9, 100),
                  {{118, 0, {{1, 2, 110, 113}, {1, 3, 113, 118}}}});
    // An origin that is its destination, and no route at all.
    expectOptions(walksOnly, testing::query(2, 2, 10, 100), {{100, 0, {}}});
    expectOptions(walksOnly, testing::query(1, 3, 9, 100), {});
}

// Each option of a city query against the plans that the allowances imply: the first is
// the query's own arrival; every one is the earliest arrival with as much walking as it
// has, and is a route under the search's rules; with a minute less than it walks the plan
// arrives when the next option does, walking no less than it, and after the last there is
// no route unless the last walks nothing.
TEST(JourneyOptions, AreThePlansOfTheAllowancesTheyImplyOnTheBundledCity) {
    Network city;
    loadLineFiles(city, JIZDO_SOURCE_DIR);
    const StopCoordinates coords = readStopCoordinates(JIZDO_SOURCE_DIR, city.limits());
    RoutePlanner planner;
    RoutePlanner checker;
    std::mt19937 rng(2424);
    for (int q = 0; q < 200; ++q) {
        const Query query = testing::generateQuery(rng, testing::NetworkShape::VARIED);
        const std::string where =
            "query " + std::to_string(q) + ": " + std::to_string(query.origin) + " to " +
            std::to_string(query.destination) + " at " + std::to_string(query.departure) +
            ", allowance " + std::to_string(query.walkAllowance);
        WalkTimes walks{};
        fillWalkTimes(walks, coords, query.walkSpeed, "stop coordinates");
        const std::vector<Journey> options = journeyOptions(planner, city, walks, query);
        EXPECT_EQ(options.empty() ? NO_TIME : options.front().arrival,
                  checker.earliestArrival(city, walks, query))
            << where;
        Query allowing = query;
        for (std::size_t i = 0; i < options.size(); ++i) {
            const Journey& option = options[i];
            const std::string which = where + ", option " + std::to_string(i + 1);
            allowing.walkAllowance = option.walked;
            ASSERT_EQ(testing::routeFault(city, walks, allowing, option.arrival, option), "")
                << which;
            EXPECT_EQ(checker.earliestArrival(city, walks, allowing), option.arrival) << which;
            if (option.walked == 0) {
                EXPECT_EQ(i + 1, options.size()) << which;
                break;
            }
            allowing.walkAllowance = static_cast<std::uint16_t>(option.walked - 1);
            const Plan less = checker.plan(city, walks, allowing);
            if (i + 1 == options.size()) {
                EXPECT_EQ(less.journey, nullptr) << which;
                break;
            }
            ASSERT_NE(less.journey, nullptr) << which;
            EXPECT_EQ(less.arrival, options[i + 1].arrival) << which;
            EXPECT_GT(less.arrival, option.arrival) << which;
            EXPECT_GE(less.journey->walked, options[i + 1].walked) << which;
        }
    }
}

}  // namespace
}  // namespace jizdoplan
