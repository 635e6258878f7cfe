#include "search/search_steps.hpp"

#include <gtest/gtest.h>

#include "search_fixture.hpp"

namespace jizdoplan {
namespace {

using testing::FixtureNetwork;

// Line 1 rides from stop 6 to stop 7 in 10 minutes and runs every 60; line 2 serves stop 7,
// every 5 minutes before minute 100 and every 20 from it; line 3 serves stop 7 and never
// runs. Stop 3 is a 4-minute walk from stop 7.
class StepTest : public testing::SearchTest {
protected:
    StepTest() {
        fixture.segment(1, 6, 7, 10).every(1, 60);
        fixture.segment(2, 7, 8, 3).periods(2, {{0, 5}, {100, 20}});
        fixture.segment(3, 7, 9, 2).every(3, 0);
        fixture.walk(3, 7, 4);
        resetSearch(state);
        deriveQueryTables(state, network, fixture.walks);
        state.bestTime = NO_TIME;
        state.allowanceLeft = 999;
    }
};

void expectRecord(const PredRecord& record, const PredRecord& expected) {
    EXPECT_EQ(record.prevStop, expected.prevStop);
    EXPECT_EQ(record.prevMode, expected.prevMode);
    EXPECT_EQ(record.legMode, expected.legMode);
    EXPECT_EQ(record.legDeparture, expected.legDeparture);
    EXPECT_EQ(record.legArrival, expected.legArrival);
}

TEST_F(StepTest, RideStaysWithoutWaitAndChangesWithTheWaitAtLeaving) {
    rideStep(state, network, Move{6, 1, 95, 0, 7});

    // Line 1 without its 60-minute wait; line 2 with the wait in force at 95, not at 105.
    ASSERT_EQ(count(7, 1), 1U);
    ASSERT_EQ(count(7, 2), 1U);
    EXPECT_EQ(state.labels[7][1].front.labels()[0].time, 105);
    EXPECT_EQ(state.labels[7][2].front.labels()[0].time, 110);
    EXPECT_EQ(count(7, 3), 0U);  // runs in no period
    expectRecord(state.pred[7][1], {6, 1, 1, 95, 105});
    expectRecord(state.pred[7][2], {6, 1, 1, 95, 105});

    ASSERT_EQ(state.workStack.entryCount, 2);
    const StackEntry& top = state.workStack.entries[2];
    EXPECT_EQ(top.stop, 7);
    EXPECT_EQ(top.mode, 2);
    EXPECT_EQ(top.time, 110);
    EXPECT_EQ(state.workStack.entries[1].mode, 1);
}

TEST_F(StepTest, WalkAndBoardWaitsForEveryLineAndCountsTheWalk) {
    rideStep(state, network, Move{3, MODE_WALK, 95, 2, 7});

    ASSERT_EQ(count(7, 1), 1U);
    ASSERT_EQ(count(7, 2), 1U);
    EXPECT_EQ(state.labels[7][1].front.labels()[0].time, 95 + 4 + 60);
    EXPECT_EQ(state.labels[7][2].front.labels()[0].time, 95 + 4 + 5);
    EXPECT_EQ(state.labels[7][2].front.labels()[0].walked, 6);
    expectRecord(state.pred[7][2], {3, MODE_WALK, MODE_WALK, 95, 99});
}

// Leaving stop 6 at 32760, the ride arrives at 32770, a minute no 16-bit signed time
// holds. Line 3, which never runs, is looked for from the arrival's minute of the day and
// found to run at no time, as from any other minute: no label, and the lookup ends.
TEST_F(StepTest, AnArrivalPastTheLastTimeFindsALineWithoutServiceAsAnyOther) {
    state.bestTime = 0xFFFF;  // so that labels past NO_TIME are made
    rideStep(state, network, Move{6, 1, 32760, 0, 7});
    EXPECT_EQ(count(7, 1), 1U);
    EXPECT_EQ(count(7, 3), 0U);
}

using ChangeWaitTest = testing::SearchTest;

// Line 1 rides from stop 6 to stop 7 in 10 minutes, every 10; line 2 serves stop 7 every 5
// minutes until 1:00, not at all until 2:00, then every 10. Stop 3 is a 4-minute walk from
// stop 7. A line running when the traveller leaves waits its headway then; one that is not
// is waited for from the arrival at stop 7.
TEST_F(ChangeWaitTest, ALineNotRunningAtTheDepartureIsWaitedForFromTheArrival) {
    fixture.segment(1, 6, 7, 10).every(1, 10);
    fixture.segment(2, 7, 8, 3).periods(2, {{0, 5}, {60, 0}, {120, 10}});
    fixture.walk(3, 7, 4);
    struct Case {
        Mode fromMode;
        StopNo fromStop;
        std::uint16_t leaving;
        std::uint16_t label;  // on line 2 at stop 7
    };
    const Case cases[] = {
        {1, 6, 95, 130},           // arrives at 105, line 2 starts at 120 and waits 10
        {1, 6, 115, 135},          // arrives at 125, in line 2's service
        {1, 6, 125, 145},          // running at the departure: its headway of 10 then
        {1, 6, 55, 70},            // running at the departure, though not at the arrival
        {MODE_WALK, 3, 95, 130},   // walks to 99: waits for the start at 120 and 10
        {MODE_WALK, 3, 117, 131},  // walks to 121, in the service
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "from mode " << int{c.fromMode} << " at " << c.leaving);
        resetSearch(state);
        deriveQueryTables(state, network, fixture.walks);
        state.bestTime = NO_TIME;
        state.allowanceLeft = 999;
        rideStep(state, network, Move{c.fromStop, c.fromMode, c.leaving, 0, 7});
        ASSERT_EQ(count(7, 2), 1U);
        EXPECT_EQ(state.labels[7][2].front.labels()[0].time, c.label);
    }
}

TEST_F(StepTest, TheAllowanceAdmitsExactlyItsMinutes) {
    struct Case {
        bool ride;
        std::uint16_t allowance;
        bool kept;
    };
    for (const Case c :
         {Case{true, 6, true}, Case{true, 5, false}, Case{false, 6, true}, Case{false, 5, false}}) {
        SCOPED_TRACE(::testing::Message()
                     << (c.ride ? "ride" : "walk") << " step, allowance " << c.allowance);
        resetSearch(state);
        state.allowanceLeft = c.allowance;
        const int mode = c.ride ? 2 : MODE_WALK;
        if (c.ride) {
            rideStep(state, network, Move{3, MODE_WALK, 95, 2, 7});
        } else {
            walkStep(state, Move{3, MODE_WALK, 95, 2, 7});
        }
        EXPECT_EQ(count(7, mode), c.kept ? 1U : 0U);
    }
}

TEST_F(StepTest, WalkStepMakesTheOnFootLabel) {
    walkStep(state, Move{3, 2, 95, 2, 7});
    ASSERT_EQ(count(7, MODE_WALK), 1U);
    EXPECT_EQ(state.labels[7][MODE_WALK].front.labels()[0].time, 99);
    EXPECT_EQ(state.labels[7][MODE_WALK].front.labels()[0].walked, 6);
    expectRecord(state.pred[7][MODE_WALK], {3, 2, MODE_WALK, 95, 99});
    ASSERT_EQ(state.workStack.entryCount, 1);
    EXPECT_EQ(state.workStack.entries[1].mode, MODE_WALK);
}

TEST_F(StepTest, ForwardSearchKeepsTheFirstLabelOfABestTime) {
    state.target = 7;
    state.bestTime = 105;
    state.bestMode = 4;
    rideStep(state, network, Move{6, 1, 95, 0, 7});
    EXPECT_EQ(state.bestTime, 105);
    EXPECT_EQ(state.bestMode, 4);

    resetSearch(state);
    state.bestTime = 106;
    rideStep(state, network, Move{6, 1, 95, 0, 7});
    EXPECT_EQ(state.bestTime, 105);
    EXPECT_EQ(state.bestMode, 1);
}

// A label later than the best arrival is never expanded and never the best arrival, nor on
// the way to it: neither step makes it. One at the best arrival is made.
TEST_F(StepTest, LabelsLaterThanTheBestArrivalAreNotMade) {
    state.target = 9;
    state.bestTime = 105;
    rideStep(state, network, Move{6, 1, 95, 0, 7});
    walkStep(state, Move{3, 1, 102, 0, 7});
    EXPECT_EQ(count(7, 1), 1U);          // 105
    EXPECT_EQ(count(7, 2), 0U);          // 110
    EXPECT_EQ(count(7, MODE_WALK), 0U);  // 102 + 4
    EXPECT_EQ(state.workStack.entryCount, 1);
    EXPECT_EQ(state.bestTime, 105);
}

// The route ends at the label that first reached the best arrival in the latest pass that
// reached it: the full pass's first label at the bound of the transit-only pass replaces
// that pass's label, a second label at that time does not, and the best arrival's mode
// stays the one first found.
TEST_F(StepTest, TheLatestPassFirstToReachTheBestArrivalEndsTheRoute) {
    state.target = 7;
    beginPass(state, TRANSIT_SLOT);
    rideStep(state, network, Move{6, 1, 95, 0, 7});  // line 1 at 105 sets the bound
    EXPECT_EQ(state.arrivalLabel.slot, TRANSIT_SLOT);
    EXPECT_EQ(state.bestMode, 1);

    resetSearch(state);
    beginPass(state, FULL_SLOT);
    walkStep(state, Move{3, 1, 101, 0, 7});          // on foot at 105: the route's end
    walkStep(state, Move{3, 1, 101, 0, 7});          // dominated: no label
    rideStep(state, network, Move{6, 1, 95, 0, 7});  // line 1 at 105 again
    EXPECT_EQ(state.bestTime, 105);
    EXPECT_EQ(state.bestMode, 1);
    EXPECT_EQ(state.arrivalLabel.slot, FULL_SLOT);
    EXPECT_EQ(state.arrivalLabel.index, 0U);
    EXPECT_EQ(state.passLinks[FULL_SLOT][0].mode, MODE_WALK);
}

}  // namespace
}  // namespace jizdoplan
