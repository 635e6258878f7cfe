#include "present/rides.hpp"

#include <gtest/gtest.h>

#include "search/travel_mode.hpp"
#include "test_journey.hpp"

namespace jizdoplan {
namespace {

TEST(Rides, ConsecutiveLegsOnOneLineWithoutAWaitAreOneRide) {
    // From stop 60 at 07:30: on foot to 4, line 1 on to 5 and 6 without a wait, line 1 again
    // after a wait at 6 (a new boarding), a change to line 2 at 7, two walks.
    const Journey journey = journeyOf(60, 450,
                                      {{MODE_WALK, 4, 450, 463},
                                       {1, 5, 468, 470},
                                       {1, 6, 470, 473},
                                       {1, 7, 476, 478},
                                       {2, 8, 480, 484},
                                       {MODE_WALK, 9, 486, 490},
                                       {MODE_WALK, 10, 490, 495}},
                                      45);
    const std::vector<Ride> rides = ridesOf(journey.legs);
    const struct {
        int mode, from, to, departure, arrival, wait, stops;
    } expected[] = {
        {MODE_WALK, 60, 4, 450, 463, 0, 1}, {1, 4, 6, 468, 473, 5, 2},
        {1, 6, 7, 476, 478, 3, 1},          {2, 7, 8, 480, 484, 2, 1},
        {MODE_WALK, 8, 9, 486, 490, 0, 1},  {MODE_WALK, 9, 10, 490, 495, 0, 1},
    };
    ASSERT_EQ(rides.size(), std::size(expected));
    for (std::size_t i = 0; i < rides.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rides[i].mode, expected[i].mode);
        EXPECT_EQ(rides[i].from, expected[i].from);
        EXPECT_EQ(rides[i].to, expected[i].to);
        EXPECT_EQ(rides[i].departure, expected[i].departure);
        EXPECT_EQ(rides[i].arrival, expected[i].arrival);
        EXPECT_EQ(rides[i].wait, expected[i].wait);  // none shown before a walk
        EXPECT_EQ(rides[i].stops, expected[i].stops);
        EXPECT_EQ(rides[i].onFoot, expected[i].mode == MODE_WALK);
    }
    EXPECT_TRUE(ridesOf(journeyOf(3, 450, {}).legs).empty());
}

// In a network of more lines than four, line 5 is a line and the walk comes after the last.
TEST(Rides, TheWalkIsTheNetworksOwn) {
    const Mode walk = walkMode(300);
    const std::vector<JourneyLeg> legs = {
        {5, 1, 2, 455, 460, 5, walk},
        {walk, 2, 3, 460, 470, 0, walk},
    };
    const std::vector<Ride> rides = ridesOf(legs);
    ASSERT_EQ(rides.size(), 2U);
    EXPECT_FALSE(rides[0].onFoot);
    EXPECT_EQ(rides[0].wait, 5);
    EXPECT_TRUE(rides[1].onFoot);
}

}  // namespace
}  // namespace jizdoplan
