/*
 * Checks how the distance between two stops becomes whole walking minutes, on coordinates built in
 * memory. In map units the time is 6 * distance / speed, in metres distance / speed / 60; both
 * round to the nearest minute and stop at 32767. The table cases go through expectMinutes, which
 * asks for the time in both directions. The failure tests catch the run-time error and check its
 * number, and for distances out of reach its text too.
 */
#include "network/walk_minutes.hpp"

#include <gtest/gtest.h>

#include <string>

#include "run_time_error_of.hpp"

namespace jizdoplan {
namespace {

using fixtures::runTimeErrorOf;

const std::string SOURCE = "data/sourad.txt";

// Stop 1 at a, stop 2 at b.
StopCoordinates pair(StopCoord a, StopCoord b) { return {{}, a, b}; }

struct WalkCase {
    StopCoord a;
    StopCoord b;
    double speed = 0;
    int minutes = 0;
};

void expectMinutes(const WalkCase& c, CoordinateUnit unit) {
    SCOPED_TRACE(::testing::Message() << c.b.x << "," << c.b.y << " at " << c.speed);
    const StopCoordinates coords = pair(c.a, c.b);
    EXPECT_EQ(walkMinutes(coords, 1, 2, c.speed, unit, SOURCE), c.minutes);
    EXPECT_EQ(walkMinutes(coords, 2, 1, c.speed, unit, SOURCE), c.minutes);
}

// The third case has a square of 180 * 180 + 10 * 10 = 32500, just under the limit of 32767 on
// squares in map units; its root 180.28 times 6 gives 1081.7, so 1082.
TEST(WalkMinutes, InMapUnitsSixTimesDistanceOverSpeed) {
    const WalkCase cases[] = {
        {{0, 0}, {3, 4}, 1.5, 20},
        {{0, 0}, {3, 4}, 4.0, 8},  // 7.5, half away from zero
        {{-90, -10}, {90, 0}, 1.0, 1082},
        {{0, 0}, {181, 0}, 0.01, 32767},  // 108600 minutes, held
    };
    for (const WalkCase& c : cases) {
        expectMinutes(c, CoordinateUnit::MAP_UNITS);
    }
}

TEST(WalkMinutes, InMetresDistanceOverSpeedOverSixty) {
    const WalkCase cases[] = {
        {{0, 0}, {300, 400}, 1.5, 6},   // 5.56
        {{0, 0}, {300, 400}, 1.0, 8},   // 8.33
        {{0, 0}, {90, 0}, 1.0, 2},      // 1.5, half away from zero
        {{10, 10}, {10, 160}, 1.0, 3},  // 2.5
        {{0, 0}, {29, 0}, 1.0, 0},      // 0.48
        {{5, 5}, {5, 5}, 1.0, 0},
        // Beyond 16 bits: a 16-bit square of 40000 would wrap.
        {{0, 0}, {40000, 0}, 2.0, 333},
        {{1'000'000, 0}, {0, 1'000'000}, 1.5, 15713},   // 1,414,213.6 m
        {{0, 0}, {1'000'000, 1'000'000}, 0.01, 32767},  // 2,357,023 minutes, held
    };
    for (const WalkCase& c : cases) {
        expectMinutes(c, CoordinateUnit::METRES);
    }
}

TEST(WalkMinutesFailures, MapUnitsBeyondSixteenBitsStopWith207AndZeroSpeedWith200) {
    const StopCoordinates far = pair({0, 0}, {182, 0});
    // The escape character in the source name must come out in the message as the four visible
    // characters \x1B.
    auto error = runTimeErrorOf(
        [&] { walkMinutes(far, 1, 2, 1.2, CoordinateUnit::MAP_UNITS, "dir\x1B/sourad.txt"); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->errorNumber(), ERR_INVALID_FLOAT_OPERATION);
    EXPECT_EQ(error->what(), std::string("dir\\x1B/sourad.txt: zastávky 1 a 2 jsou od sebe příliš "
                                         "daleko (čtverec vzdálenosti 33124 přesahuje 32767)"));
    // The same place in metres is a walk of 182 m.
    EXPECT_EQ(walkMinutes(far, 1, 2, 1.2, CoordinateUnit::METRES, SOURCE), 3);

    for (const CoordinateUnit unit : {CoordinateUnit::MAP_UNITS, CoordinateUnit::METRES}) {
        error = runTimeErrorOf([&] { walkMinutes(pair({0, 0}, {3, 4}), 1, 2, 0.0, unit, SOURCE); });
        ASSERT_TRUE(error);
        EXPECT_EQ(error->errorNumber(), ERR_DIVISION_BY_ZERO);
    }
}

// A table of only the walks within reach fails as the whole computation: at the first pair
// in the order i <= j, and at a speed of zero before any distance.
TEST(WalkMinutesFailures, WalkableFailsAtTheFirstPairTheWholeComputationFailsAt) {
    StopCoordinates coords(61);
    // Stops 7 and 40 both lie 182 units from stop 1. The pair 1-7 comes before 1-40 in the order
    // of pairs, so the message must name 7, although 40 is set first.
    coords[40] = {0, 182};
    coords[7] = {182, 0};
    auto error =
        runTimeErrorOf([&] { requireWalkable(coords, 1.5, CoordinateUnit::MAP_UNITS, SOURCE); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->errorNumber(), ERR_INVALID_FLOAT_OPERATION);
    EXPECT_EQ(error->what(), SOURCE +
                                 ": zastávky 1 a 7 jsou od sebe příliš daleko (čtverec "
                                 "vzdálenosti 33124 přesahuje 32767)");
    for (const CoordinateUnit unit : {CoordinateUnit::MAP_UNITS, CoordinateUnit::METRES}) {
        // The coordinates are still out of reach in map units, so error 200 here shows that the
        // speed is checked first.
        error = runTimeErrorOf([&] { requireWalkable(coords, 0.0, unit, SOURCE); });
        ASSERT_TRUE(error);
        EXPECT_EQ(error->errorNumber(), ERR_DIVISION_BY_ZERO);
    }
    EXPECT_NO_THROW(requireWalkable(coords, 1.5, CoordinateUnit::METRES, SOURCE));
    // With both stops at one place the longest distance is 181, whose square 32761 still fits
    // under 32767.
    coords[40] = coords[7] = {181, 0};
    EXPECT_NO_THROW(requireWalkable(coords, 1.5, CoordinateUnit::MAP_UNITS, SOURCE));
}

}  // namespace
}  // namespace jizdoplan
