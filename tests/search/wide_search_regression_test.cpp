// The search of any size on small declared networks whose faults the towns once showed: stop
// numbers above 255, and waits looked up at the minute of leaving, which let a later label
// lead to an earlier arrival. Each answer is the literal model's.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "counting_planner.hpp"
#include "literal_model.hpp"
#include "network/network.hpp"
#include "network/stop_coordinates.hpp"
#include "network/walk_times.hpp"
#include "route_check.hpp"

namespace jizdoplan {
namespace {

using testing::CountingPlanner;

constexpr int STOPS = 300;
constexpr double SPEED = 1.5;  // 90 m a minute

// A declared network of 300 stops and 3 lines, every stop 5 km from the next (no walk
// within any allowance here) but where a test places it.
struct SmallTown {
    Network network{declaredLimits(STOPS, 3)};
    std::vector<StopCoord> coords;
    std::vector<int> nextSlot = std::vector<int>(4, 1);

    SmallTown() {
        for (int s = 0; s <= STOPS; ++s) {
            coords.push_back(StopCoord{(s % 100) * 5000, (s / 100) * 5000});
        }
    }
    SmallTown& segment(int line, int a, int b, int minutes) {
        network.setSegment(line, nextSlot[static_cast<std::size_t>(line)]++, a, b,
                           static_cast<std::uint8_t>(minutes));
        return *this;
    }
    SmallTown& periods(int line, const std::vector<Period>& list) {
        int slot = 1;
        for (const Period& period : list) {
            network.setPeriod(line, slot++, period);
        }
        network.setPeriod(line, slot, Period{END_OF_DAY, 0});
        return *this;
    }
    SmallTown& place(int stop, int x, int y) {
        coords[static_cast<std::size_t>(stop)] = StopCoord{x, y};
        return *this;
    }
};

Query townQuery(int origin, int destination, int allowance, int departure) {
    Query query;
    query.origin = static_cast<StopNo>(origin);
    query.destination = static_cast<StopNo>(destination);
    query.walkSpeed = SPEED;
    query.walkAllowance = static_cast<std::uint16_t>(allowance);
    query.departure = static_cast<std::uint16_t>(departure);
    return query;
}

std::string legsText(const Journey& journey) {
    std::ostringstream text;
    for (const JourneyLeg& leg : journey.legs) {
        text << "[" << leg.mode << " " << leg.from << " to " << leg.to << " " << leg.departure
             << "-" << leg.arrival << " wait " << leg.wait << "]";
    }
    return text.str();
}

// The planner's answer against the model's; the model's arrival, NO_TIME for none.
std::uint16_t expectAsTheModel(CountingPlanner& planner, const SmallTown& town,
                               const Query& query) {
    const WalkTimes walks(town.coords, query.walkSpeed, CoordinateUnit::METRES, "town");
    std::ostringstream where;
    where << query.origin << " -> " << query.destination << " allowance " << query.walkAllowance
          << " at " << query.departure;
    model::ModelOptions options;
    options.literalScans = false;  // the same answers, from the segments at each stop
    Journey modelJourney;
    const model::ModelResult expected =
        model::runModelQuery(town.network, walks, query, options, modelJourney);
    const Plan found = planner.plan(town.network, walks, query);
    EXPECT_EQ(found.arrival, expected.bestTime) << where.str();
    EXPECT_EQ(found.journey != nullptr, expected.bestTime < NO_TIME) << where.str();
    if (found.journey != nullptr && expected.bestTime < NO_TIME) {
        EXPECT_EQ(found.arrivalMode, expected.bestMode) << where.str();
        EXPECT_EQ(legsText(*found.journey), legsText(modelJourney)) << where.str();
        EXPECT_EQ(found.journey->walked, expected.walked) << where.str();
        EXPECT_EQ(
            testing::routeFault(town.network, walks, query, expected.bestTime, *found.journey), "")
            << where.str();
    }
    return expected.bestTime;
}

// Stop 300 is the destination and 44 (300 less 256) a stop reached earlier; from 257 (1 more
// than 256), whose line 3 would go from stop 1 instead. A search that held a stop in 8 bits
// would arrive at 44 or leave from 1.
TEST(WideSearchRegression, StopsNumberedAbove255AreTheirOwn) {
    SmallTown town;
    town.segment(1, 257, 44, 2)
        .segment(2, 257, 300, 20)
        .segment(3, 1, 300, 1)
        .periods(1, {{0, 5}})
        .periods(2, {{0, 5}})
        .periods(3, {{0, 1}});
    CountingPlanner planner;
    for (const int departure : {0, 600, 1439}) {
        const Query query = townQuery(257, 300, 5, departure);
        EXPECT_EQ(expectAsTheModel(planner, town, query), departure + 25);
        const WalkTimes walks(town.coords, SPEED, CoordinateUnit::METRES, "town");
        const Plan found = planner.plan(town.network, walks, query);
        ASSERT_NE(found.journey, nullptr);
        ASSERT_EQ(found.journey->legs.size(), 1U);
        EXPECT_EQ(found.journey->legs.back().from, 257);
        EXPECT_EQ(found.journey->legs.back().to, 300);
    }
}

// From 260, stop 261 is 2 minutes on foot or one minute on line 2, and line 1 goes on to the
// destination 262 every 30 minutes until 8:00 and every 2 after, every 20 from 23:50 and
// every 3 after midnight. The wait for line 1 is that of the minute of leaving the stop
// before, so a traveller who leaves later may arrive earlier; line 3 goes straight through.
// Every departure around both changes of headway, with each allowance, is the model's.
TEST(WideSearchRegression, WaitsOfTheMinuteOfLeavingAroundAChangeOfHeadway) {
    SmallTown town;
    town.place(260, 100'000, 100'000)
        .place(261, 100'180, 100'000)
        .place(262, 200'000, 100'000)
        .segment(1, 261, 262, 10)
        .segment(2, 260, 261, 1)
        .segment(3, 260, 262, 45)
        .periods(1, {{0, 3}, {470, 30}, {480, 2}, {1430, 20}})
        .periods(2, {{0, 2}})
        .periods(3, {{0, 10}});
    CountingPlanner planner;
    bool laterArrivesEarlier = false;
    for (const int allowance : {0, 1, 2, 4}) {
        int lastArrival = 0;
        for (const int first : {460, 1420}) {
            for (int departure = first; departure < first + 25; ++departure) {
                const int arrival =
                    expectAsTheModel(planner, town, townQuery(260, 262, allowance, departure));
                laterArrivesEarlier =
                    laterArrivesEarlier || (departure != first && arrival < lastArrival);
                lastArrival = arrival;
            }
        }
    }
    EXPECT_TRUE(laterArrivesEarlier) << "the fixture shows no later departure arriving earlier";
}

}  // namespace
}  // namespace jizdoplan
