#include "search/search_driver.hpp"

#include <gtest/gtest.h>

#include "search_fixture.hpp"

namespace jizdoplan {
namespace {

using testing::FixtureNetwork;
using testing::query;

class DriverTest : public testing::SearchTest {
protected:
    // Ready for a pass as the program flow leaves the state before findRoute, with the
    // tables that findRoute derives for the passes.
    void prepare(const Query& q) { prepare(q, fixture); }
    void prepare(const Query& q, const FixtureNetwork& lines) {
        deriveQueryTables(state, lines.network, lines.walks);
        resetSearch(state);
        state.bestTime = NO_TIME;
        state.target = static_cast<std::uint8_t>(q.destination);
        state.allowanceLeft = q.walkAllowance;
    }

    NoStepCounts uncounted;
};

TEST_F(DriverTest, OriginAsDestinationIsReachedOnFootAtOnce) {
    struct Case {
        int headway1;
        int headway2;
        std::uint16_t boundMode;
    };
    // The bound takes the smallest wait, the lower line on a tie.
    for (const Case c : {Case{10, 6, 2}, Case{6, 6, 1}}) {
        SCOPED_TRACE(::testing::Message() << "headways " << c.headway1 << " and " << c.headway2);
        FixtureNetwork lines;
        lines.segment(1, 4, 5, 3).every(1, c.headway1).segment(2, 4, 6, 3).every(2, c.headway2);
        const Query q = query(4, 4, 10, 480);
        prepare(q, lines);
        transitBoundPass(state, lines.network, q, uncounted);
        EXPECT_EQ(state.bestTime, 486);
        EXPECT_EQ(state.bestMode, c.boundMode);

        prepare(q, lines);
        findRoute(state, lines.network, lines.walks, q, uncounted);
        EXPECT_EQ(state.bestTime, 480);
        EXPECT_EQ(state.bestMode, MODE_WALK);
    }
}

TEST_F(DriverTest, NoLineAtTheOriginLeavesTheBoundOpen) {
    // Stop 1 has no line; a 5-minute walk leads to stop 2 on line 1.
    fixture.segment(1, 2, 3, 4).every(1, 10).walk(1, 2, 5);
    const Query q = query(1, 3, 10, 600);
    prepare(q);
    transitBoundPass(state, network, q, uncounted);
    EXPECT_EQ(state.workStack.entryCount, 0);
    EXPECT_EQ(state.bestTime, NO_TIME);

    prepare(q);
    findRoute(state, network, fixture.walks, q, uncounted);
    EXPECT_EQ(state.bestTime, 600 + 5 + 10 + 4);
    EXPECT_EQ(state.bestMode, 1);
}

TEST_F(DriverTest, AStopNoLineServesIsReachedOnFoot) {
    fixture.segment(1, 1, 2, 4).every(1, 10).walk(2, 3, 6);
    const Query q = query(1, 3, 10, 600);
    prepare(q);
    findRoute(state, network, fixture.walks, q, uncounted);
    EXPECT_EQ(state.bestTime, 600 + 10 + 4 + 6);
    EXPECT_EQ(state.bestMode, MODE_WALK);
}

TEST_F(DriverTest, APoppedStateAsLateAsTheBoundIsStillExpanded) {
    // The walk seed at 600 is expanded only while the bound is not earlier than 600; stop 2
    // is on the same spot.
    fixture.walk(1, 2, 0);
    const Query q = query(1, 9, 10, 600);
    for (const int bound : {600, 599}) {
        SCOPED_TRACE(bound);
        prepare(q);
        state.bestTime = static_cast<std::uint16_t>(bound);
        fullPass(state, network, q, uncounted);
        EXPECT_EQ(count(2, MODE_WALK), bound == 600 ? 1U : 0U);
    }
}

TEST_F(DriverTest, BoardingWhereOneStandsAtTheOriginAddsNothing) {
    // The walk seed boards line 1 at the origin with the ride seed's very label.
    fixture.segment(1, 1, 2, 4).every(1, 10);
    const Query q = query(1, 9, 10, 600);
    prepare(q);
    fullPass(state, network, q, uncounted);
    EXPECT_EQ(count(1, 1), 1U);
    const PredRecord& seed = state.pred[1][1];
    EXPECT_EQ(seed.prevMode, MODE_START);
    EXPECT_EQ(seed.legMode, MODE_START);
}

}  // namespace
}  // namespace jizdoplan
