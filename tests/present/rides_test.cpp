#include "present/rides.hpp"

#include <gtest/gtest.h>

#include "search/travel_mode.hpp"
#include "test_route.hpp"

namespace jizdoplan {
namespace {

// From stop 60 at 07:30: on foot to 4, line 1 on to 5 and 6 without a wait, line 1 again
// after a wait at 6 (a new boarding), a change to line 2 at 7, two walks.
Route changingRoute() {
    return routeOf(60, 450,
                   {{MODE_WALK, 4, 450, 463},
                    {1, 5, 468, 470},
                    {1, 6, 470, 473},
                    {1, 7, 476, 478},
                    {2, 8, 480, 484},
                    {MODE_WALK, 9, 484, 490},
                    {MODE_WALK, 10, 490, 495}},
                   45);
}

TEST(Rides, LegsInTravelOrderCarryTheirStartAndTheWaitBeforeEachRide) {
    const std::vector<TravelLeg> legs = travelLegs(changingRoute());
    ASSERT_EQ(legs.size(), 7U);
    EXPECT_EQ(legs[0].from, 60);
    EXPECT_EQ(legs[0].to, 4);
    EXPECT_EQ(legs[0].wait, 0);  // a walk has no wait
    EXPECT_EQ(legs[1].from, 4);
    EXPECT_EQ(legs[1].wait, 5);
    EXPECT_EQ(legs[2].wait, 0);
    EXPECT_EQ(legs[3].wait, 3);
    EXPECT_EQ(legs[6].from, 9);
    EXPECT_EQ(legs[6].arrival, 495);
}

TEST(Rides, ConsecutiveLegsOnOneLineWithoutAWaitAreOneRide) {
    const std::vector<Ride> rides = ridesOf(travelLegs(changingRoute()));
    const struct {
        int mode, from, to, departure, arrival, wait, stops;
    } expected[] = {
        {MODE_WALK, 60, 4, 450, 463, 0, 1}, {1, 4, 6, 468, 473, 5, 2},
        {1, 6, 7, 476, 478, 3, 1},          {2, 7, 8, 480, 484, 2, 1},
        {MODE_WALK, 8, 9, 484, 490, 0, 1},  {MODE_WALK, 9, 10, 490, 495, 0, 1},
    };
    ASSERT_EQ(rides.size(), std::size(expected));
    for (std::size_t i = 0; i < rides.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rides[i].mode, expected[i].mode);
        EXPECT_EQ(rides[i].from, expected[i].from);
        EXPECT_EQ(rides[i].to, expected[i].to);
        EXPECT_EQ(rides[i].departure, expected[i].departure);
        EXPECT_EQ(rides[i].arrival, expected[i].arrival);
        EXPECT_EQ(rides[i].wait, expected[i].wait);
        EXPECT_EQ(rides[i].stops, expected[i].stops);
    }
    EXPECT_TRUE(ridesOf(travelLegs(routeOf(3, 450, {}))).empty());
}

}  // namespace
}  // namespace jizdoplan
