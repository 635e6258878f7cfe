#include "search/arrival_bound.hpp"

#include <gtest/gtest.h>

#include "search_fixture.hpp"

namespace jizdoplan {
namespace {

using testing::query;

class ArrivalBoundTest : public testing::SearchTest {
protected:
    // The bound to the query's destination, from the tables derived for the fixture.
    std::array<std::uint16_t, STOP_WIDTH> boundFor(const Query& q) {
        deriveQueryTables(state, network, fixture.walks);
        boundArrivals(state, network, q);
        return state.minutesToTarget;
    }
};

// Line 1 rides 1-2 in 10 minutes and 2-3 in 4, every 30; stop 4 is a 3-minute walk from
// stop 3 and a 20-minute walk from stop 1. The bound to stop 4 is the shortest chain of
// rides and walks, with no waits: from stop 1, 10 + 4 + 3 = 17 by line 1 and a walk, not
// the walk of 20.
TEST_F(ArrivalBoundTest, IsTheShortestChainOfRidesAndWalksWithoutWaits) {
    fixture.segment(1, 1, 2, 10).segment(1, 2, 3, 4).every(1, 30);
    fixture.walk(3, 4, 3).walk(1, 4, 20);
    const auto bound = boundFor(query(1, 4, 30, 600));
    EXPECT_EQ(bound[4], 0);
    EXPECT_EQ(bound[3], 3);
    EXPECT_EQ(bound[2], 7);
    EXPECT_EQ(bound[1], 17);
    EXPECT_EQ(bound[5], testing::FAR);  // reached only by a walk far off
}

// Where a step could go back in time, or the query is beyond the form's limits, there is no
// bound: every stop's is 0.
TEST_F(ArrivalBoundTest, IsNoneWhereAStepCouldGoBackOrTheQueryIsBeyondTheForm) {
    fixture.segment(1, 1, 2, 10).every(1, 30);
    EXPECT_EQ(boundFor(query(1, 2, 30, 600))[1], 10);
    EXPECT_EQ(boundFor(query(1, 2, LONGEST_WALK_ALLOWANCE + 1, 600))[1], 0);
    EXPECT_EQ(boundFor(query(1, 2, 30, MINUTES_PER_DAY))[1], 0);

    fixture.every(1, -5);  // a negative headway, which the loader refuses
    EXPECT_EQ(boundFor(query(1, 2, 30, 600))[1], 0);
}

}  // namespace
}  // namespace jizdoplan
