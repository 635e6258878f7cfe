#include "search/route_reconstruction.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "core/cp852.hpp"
#include "literal_model.hpp"
#include "present/leg_text.hpp"
#include "route_check.hpp"
#include "search_fixture.hpp"

namespace jizdoplan {
namespace {

using testing::FixtureNetwork;
using testing::Leg;
using testing::legsOf;
using testing::query;

class ReconstructionTest : public testing::SearchTest {
protected:
    // Runs the query and checks that its route replays under the search's rules, and that
    // the literal model lists the same route.
    std::vector<Leg> route(const Query& q) {
        const Plan found = engine.run(fixture, q);
        EXPECT_LT(found.arrival, NO_TIME);
        EXPECT_EQ(
            testing::routeFault(fixture.network, fixture.walks, q, found.arrival, engine.journey),
            "");
        Journey modelJourney;
        modelResult = model::runModelQuery(fixture.network, fixture.walks, q, {}, modelJourney);
        EXPECT_EQ(legsOf(engine.journey), legsOf(modelJourney));
        EXPECT_EQ(engine.journey.walked, modelResult.walked);
        return legsOf(engine.journey);
    }

    // The route that the literal reconstruction, a re-run of the full pass for every leg,
    // lists for the query.
    std::vector<Leg> literalRoute(const Query& q) {
        model::ModelOptions literal;
        literal.routeAsChainOfSteps = false;
        Journey literalJourney;
        literalResult =
            model::runModelQuery(fixture.network, fixture.walks, q, literal, literalJourney);
        literalFault = testing::routeFault(fixture.network, fixture.walks, q,
                                           literalResult.bestTime, literalJourney);
        return legsOf(literalJourney);
    }

    model::ModelResult literalResult;
    std::string literalFault;

    model::ModelResult modelResult;
};

TEST_F(ReconstructionTest, OriginAsDestinationGivesTheOriginEntryOnly) {
    fixture.segment(1, 4, 5, 3).every(1, 10);
    EXPECT_EQ(route(query(4, 4, 10, 480)), std::vector<Leg>{});
    EXPECT_TRUE(engine.journey.legs.empty());
    EXPECT_EQ(engine.journey.origin, 4);
    EXPECT_EQ(engine.journey.arrival, 480);
    EXPECT_EQ(engine.journey.totalMinutes, 0);
}

TEST_F(ReconstructionTest, ADirectRideIsOneLeg) {
    fixture.segment(2, 1, 2, 7).every(2, 12);
    EXPECT_EQ(route(query(1, 2, 0, 600)), (std::vector<Leg>{{2, 2, 612, 619}}));
    EXPECT_EQ(engine.journey.legs.size(), 1U);
    EXPECT_EQ(engine.journey.legs[0].wait, 12);
    EXPECT_EQ(engine.journey.totalMinutes, 19);
}

TEST_F(ReconstructionTest, ARideOverThreeSegmentsIsThreeLegsWithoutWaits) {
    fixture.segment(1, 1, 2, 3).segment(1, 2, 3, 4).segment(1, 3, 4, 5).every(1, 10);
    EXPECT_EQ(route(query(1, 4, 0, 600)),
              (std::vector<Leg>{{1, 2, 610, 613}, {1, 3, 613, 617}, {1, 4, 617, 622}}));
}

TEST_F(ReconstructionTest, AWalkThenABoardingWaitsAsAtTheDeparture) {
    // From stop 3 at 7:30, line 1 would reach stop 7 at 471; walking 6 minutes to stop 5
    // and line 2 there (a wait of 4, taken at 450) reaches it at 468.
    fixture.segment(1, 3, 7, 11).every(1, 10).segment(2, 5, 7, 8).every(2, 4).walk(3, 5, 6);
    EXPECT_EQ(route(query(3, 7, 10, 450)),
              (std::vector<Leg>{{MODE_WALK, 5, 450, 456}, {2, 7, 460, 468}}));
    EXPECT_EQ(engine.journey.totalMinutes, 18);
}

TEST_F(ReconstructionTest, AWalkAtTheEndIsTheLastLeg) {
    fixture.segment(1, 1, 2, 5).every(1, 10).walk(2, 3, 4);
    EXPECT_EQ(route(query(1, 3, 10, 600)),
              (std::vector<Leg>{{1, 2, 610, 615}, {MODE_WALK, 3, 615, 619}}));
    EXPECT_EQ(engine.journey.walked, 4);
}

// Line 1 runs 1-2 in 7 minutes and 2-3 in 3, every 5; stop 2 is a 12-minute walk from the
// origin. Riding, the traveller reaches stop 2 at 7:12 still on board, and walking there
// takes as long, so a re-run for the ride's label at stop 2 meets the walk's first: the
// literal reconstruction lists a walk followed by line 1 with no wait, which no step makes.
// The route is the chain of the steps that made the arrival.
TEST_F(ReconstructionTest, TheRouteIsTheChainOfTheStepsThatMadeTheArrival) {
    fixture.segment(1, 1, 2, 7).segment(1, 2, 3, 3).every(1, 5).walk(1, 2, 12);
    const Query q = query(1, 3, 12, 420);
    EXPECT_EQ(route(q), (std::vector<Leg>{{1, 2, 425, 432}, {1, 3, 432, 435}}));
    EXPECT_EQ(engine.journey.walked, 0);

    EXPECT_EQ(literalRoute(q), (std::vector<Leg>{{MODE_WALK, 2, 420, 432}, {1, 3, 432, 435}}));
    EXPECT_NE(literalFault, "");
}

// Stop 3 is reached at 110 first by walking 10 minutes from the origin, then by line 1 to
// stop 2 and a walk of 3. Only the second leaves room, within 12 minutes, for the walk of 4
// to stop 4 and line 2 there. The literal reconstruction, which spends allowance only on
// walks into on-foot states, takes the first label at stop 3 and lists a route walking 14
// minutes; the chain walks exactly the minutes of its labels.
TEST_F(ReconstructionTest, TheRouteWalksTheMinutesOfItsLabels) {
    fixture.segment(1, 1, 2, 2).every(1, 5).segment(2, 4, 5, 3).every(2, 10);
    fixture.walk(1, 3, 10).walk(2, 3, 3).walk(3, 4, 4);
    const Query q = query(1, 5, 12, 100);
    EXPECT_EQ(route(q), (std::vector<Leg>{{1, 2, 105, 107},
                                          {MODE_WALK, 3, 107, 110},
                                          {MODE_WALK, 4, 110, 114},
                                          {2, 5, 124, 127}}));
    EXPECT_EQ(modelResult.walked, 7);

    EXPECT_EQ(
        literalRoute(q),
        (std::vector<Leg>{{MODE_WALK, 3, 100, 110}, {MODE_WALK, 4, 110, 114}, {2, 5, 124, 127}}));
    EXPECT_NE(literalFault, "");
}

// Line 1 from stop 6 reaches stop 7 in 10 minutes; line 2 on from there runs every 5
// minutes until 1:00, not at all until 2:00, then every 10. Leaving stop 6 at 95, the
// change waits for line 2's first departure after the arrival at 105, at 130, not 35
// minutes from 95 as a wait looked up at the departure alone would have it.
TEST_F(ReconstructionTest, AChangeToALineNotYetRunningTakesItsFirstDeparture) {
    fixture.segment(1, 6, 7, 10).every(1, 10);
    fixture.segment(2, 7, 8, 3).periods(2, {{0, 5}, {60, 0}, {120, 10}});
    const Query q = query(6, 8, 0, 85);
    EXPECT_EQ(route(q), (std::vector<Leg>{{1, 7, 95, 105}, {2, 8, 130, 133}}));

    model::ModelOptions literal;
    literal.waitFromArrivalWhenNotRunning = false;
    Journey literalJourney;
    EXPECT_EQ(
        model::runModelQuery(fixture.network, fixture.walks, q, literal, literalJourney).bestTime,
        143);
}

// Line 1 runs every 10 minutes from the origin 1 to stop 3 (5 minutes) and on to stop 4;
// line 2 leaves stop 4 every 30 minutes before 1:53 and every 2 from then. Riding on line 1
// transit only changes at stop 4 at 120 and arrives at 124. Stop 2 lies on the origin's
// spot, and line 1 from there reaches stop 3 four minutes earlier, so the full pass drops
// the transit route's label at stop 3 for one from which the change waits 30 minutes: no
// label of the full pass arrives at 124, and the route follows the transit labels' links.
TEST_F(ReconstructionTest, ATransitBoundTheFullPassDoesNotRebuildStillGivesItsRoute) {
    fixture.segment(1, 1, 3, 5).segment(1, 2, 3, 1).segment(1, 3, 4, 3).every(1, 10);
    fixture.segment(2, 4, 5, 4).periods(2, {{0, 30}, {113, 2}});
    fixture.walk(1, 2, 0);
    const Query q = query(1, 5, 0, 100);
    const std::vector<Leg> legs{{1, 3, 110, 115}, {1, 4, 115, 118}, {2, 5, 120, 124}};
    EXPECT_EQ(route(q), legs);
    EXPECT_EQ(literalRoute(q), legs);
    EXPECT_TRUE(literalResult.completedAlongLinks);
}

// A negative headway (which the loader refuses) makes a wait go back in time. From the
// origin 1 the traveller walks to stop 5, line 1 leaves at 111 and reaches stop 2 at 112,
// where line 2 "waits" -5 minutes: 107, and stop 3 at 117. The chain of the steps needs no
// re-run and lists that route; the literal reconstruction's second re-run, bounded by 107,
// prunes the label of 111 that led to 107 and meets nothing.
TEST_F(ReconstructionTest, AWaitThatGoesBackStillGivesTheChain) {
    fixture.segment(1, 5, 2, 1).every(1, 10).segment(2, 2, 3, 10).every(2, -5);
    fixture.walk(1, 4, 1).walk(1, 5, 1).walk(4, 7, 1).walk(4, 8, 1);
    const Query q = query(1, 3, 5, 100);
    const std::vector<Leg> legs{{MODE_WALK, 5, 100, 101}, {1, 2, 111, 112}, {2, 3, 107, 117}};
    EXPECT_EQ(engine.run(fixture, q).arrival, 117);
    EXPECT_EQ(legsOf(engine.journey), legs);
    Journey modelJourney;
    model::runModelQuery(fixture.network, fixture.walks, q, {}, modelJourney);
    EXPECT_EQ(legsOf(modelJourney), legs);
    EXPECT_EQ(literalRoute(q), legs);
    EXPECT_TRUE(literalResult.completedAlongLinks);
}

// Line 1 rides 1-2 in 5 minutes every 5, and the walk takes 10: both reach stop 2 at 10:10.
// The transit-only pass finds the ride first and its mode stays the arrival's; the full
// pass walks there first (its walk seed is expanded before the ride seed), and the journey
// is the full pass's walk. Starting from the direct walk's arrival changes neither.
TEST_F(ReconstructionTest, TheFullPassFirstToReachTheArrivalGivesTheJourney) {
    fixture.segment(1, 1, 2, 5).every(1, 5).walk(1, 2, 10);
    const Query q = query(1, 2, 10, 600);
    EXPECT_EQ(route(q), (std::vector<Leg>{{MODE_WALK, 2, 600, 610}}));
    EXPECT_EQ(engine.run(fixture, q).arrivalMode, 1);
    EXPECT_EQ(modelResult.bestMode, 1);
}

// A segment may join a stop to itself. Line 2 rides from the origin back to it in 3
// minutes, every 10; line 4 runs from the origin to stop 2 every 60 minutes until 0:10 and
// every minute from then. Even the seed rides that segment: line 2 leaves at 0:13. The
// transit-only pass rides line 2 round and changes to line 4, waiting a minute as from
// 0:13: the ride to the origin itself is a leg of the route.
TEST_F(ReconstructionTest, ARideAlongASegmentFromAStopToItselfIsALeg) {
    fixture.segment(2, 1, 1, 3).every(2, 10);
    fixture.segment(4, 1, 2, 5).periods(4, {{0, 60}, {10, 1}});
    EXPECT_EQ(route(query(1, 2, 0, 0)), (std::vector<Leg>{{2, 1, 13, 16}, {4, 2, 17, 22}}));
    EXPECT_EQ(engine.journey.legs[0].wait, 13);
    EXPECT_EQ(engine.journey.legs[1].wait, 1);
}

// After line 1 to stop 2, a walk of 2 to stop 3 and line 2 there: the boarding where the
// walk ends is no leg, and the listing shows the wait between the walk and the ride. Read
// literally, the pass boards only after walking on to a third stop: with room for it (on to stop 4
// and back, boarding at stop 3 four minutes later) it arrives later, and without it not at all.
TEST_F(ReconstructionTest, AWalkingChangeBoardsWhereTheWalkEnds) {
    fixture.segment(1, 1, 2, 5).every(1, 10);
    fixture.segment(2, 4, 3, 3).segment(2, 3, 5, 6).every(2, 4);
    fixture.walk(2, 3, 2).walk(3, 4, 2);
    const std::vector<Leg> legs{{1, 2, 610, 615}, {MODE_WALK, 3, 615, 617}, {2, 5, 621, 627}};
    model::ModelOptions literal;
    literal.boardWhereStanding = false;

    for (const int allowance : {10, 2}) {
        SCOPED_TRACE(::testing::Message() << "allowance " << allowance);
        const Query q = query(1, 5, allowance, 600);
        EXPECT_EQ(route(q), legs);
        Journey literalJourney;
        const model::ModelResult result =
            model::runModelQuery(fixture.network, fixture.walks, q, literal, literalJourney);
        EXPECT_EQ(result.bestTime, allowance == 10 ? 631 : NO_TIME);
    }

    const char* const listing[] = {
        "Čekání  10 min. Linkou č.  1 do zast.   2, odjezd 10:10, příjezd 10:15",
        "                Pěšky        do zast.   3, odchod 10:15, příchod 10:17",
        "Čekání   4 min. Linkou č.  2 do zast.   5, odjezd 10:21, příjezd 10:27",
    };
    ASSERT_EQ(engine.journey.legs.size(), std::size(listing));
    for (std::size_t k = 0; k < engine.journey.legs.size(); ++k) {
        EXPECT_EQ(cp852ToUtf8(legLine(engine.journey.legs[k])), listing[k]);
    }
}

}  // namespace
}  // namespace jizdoplan
