/*
 * Checks how trip counts become hourly headways and how a day's headways become periods.
 * mergedPeriods takes one headway per time step, joins equal neighbours, then merges the closest
 * pair until the limit holds, and notes what it merged. The hourly helper fixes the step at 60
 * minutes and drops the notes.
 */
#include "tools/import/headway_periods.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace jizdoplan {
namespace {

TEST(HourlyHeadway, IsSixtyByTheTripsRoundedHalfUpAndNeverZeroWithTrips) {
    // 60 / 8 is 7.5 and gives 8. 60 / 121 is just under 0.5 and would round to 0, the value for no
    // trips, so it is held at 1.
    const struct {
        std::size_t trips;
        int headway;
    } cases[] = {{0, 0}, {1, 60}, {7, 9}, {8, 8}, {9, 7}, {40, 2}, {120, 1}, {121, 1}, {500, 1}};
    for (const auto& c : cases) {
        EXPECT_EQ(hourlyHeadway(c.trips), c.headway) << c.trips;
    }
}

// The headway at index k starts at minute 60 * k, so hour 6 gives start 360.
std::vector<PeriodRecord> hourly(const std::vector<int>& headways, std::size_t limit = 9) {
    return mergedPeriods(headways, 60, limit).periods;
}

TEST(MergedPeriods, HoursOfEqualHeadwayMakeOnePeriod) {
    std::vector<int> headways(24, 0);
    for (int hour = 6; hour < 20; ++hour) {
        headways[static_cast<std::size_t>(hour)] = hour < 9 ? 5 : 10;
    }
    EXPECT_EQ(hourly(headways),
              (std::vector<PeriodRecord>{{0, 0}, {360, 5}, {540, 10}, {1200, 0}}));
}

TEST(MergedPeriods, TheClosestNeighboursMergeFirstKeepingTheLargerHeadway) {
    // Differences 10, 2, 1, 3: 12 and 13 merge (13), then 10 and 13 (13), keeping the start.
    EXPECT_EQ(hourly({0, 10, 12, 13, 16}, 3),
              (std::vector<PeriodRecord>{{0, 0}, {60, 13}, {240, 16}}));
    EXPECT_EQ(mergedPeriods({0, 10, 12, 13, 16}, 60, 3).notes.at(0),
              "období 2:00 (interval 12 min) a 3:00 (interval 13 min) sloučena do 2:00 "
              "(interval 13 min)");
}

TEST(MergedPeriods, OnATieTheEarliestPairMergesAndEqualNeighboursThenJoin) {
    // Three pairs differ by 1: the earliest, 5 and 6, becomes 6.
    EXPECT_EQ(hourly({5, 6, 5, 6}, 3), (std::vector<PeriodRecord>{{0, 6}, {120, 5}, {180, 6}}));
    // 9 5 and 5 9 differ by 4: the first becomes 9, which joins the 9 after it, leaving two.
    EXPECT_EQ(hourly({3, 9, 5, 9}, 3), (std::vector<PeriodRecord>{{0, 3}, {60, 9}}));
}

TEST(MergedPeriods, NoMoreThanTheLimitRemain) {
    std::vector<int> headways;
    headways.reserve(24);
    for (int hour = 0; hour < 24; ++hour) {
        // Even hours get even headways and odd hours odd ones (0, 29, 2, 27, ...), so no
        // neighbours start out equal and 24 periods must be merged down to the limit of 9.
        headways.push_back(hour % 2 == 0 ? hour : 30 - hour);
    }
    const auto periods = hourly(headways);
    EXPECT_LE(periods.size(), 9U);
    EXPECT_EQ(periods.front().start, 0);
    for (std::size_t k = 1; k < periods.size(); ++k) {
        EXPECT_GT(periods[k].start, periods[k - 1].start);
        EXPECT_NE(periods[k].headway, periods[k - 1].headway);
    }
}

}  // namespace
}  // namespace jizdoplan
