/*
 * Checks the table of walking minutes between stops, built in two ways: computeWalkTimes reads
 * sourad.txt from a data directory, while the WalkTimes constructor and fillWalkTimes take
 * coordinates from memory. The file tests write a temporary sourad.txt first, then compute from
 * that directory and look up entries by stop number. The later tests cover metres, writes to
 * single entries, and the identity, which stays equal for equal inputs and changes with the speed,
 * the coordinates or a write. Failures are caught as run-time errors and compared by number.
 */
#include "network/walk_times.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "run_time_error_of.hpp"
#include "support/temp_data_dir.hpp"

namespace jizdoplan {
namespace {

using fixtures::runTimeErrorOf;
using fixtures::TempDataDir;

struct Coord {
    int x;
    int y;
};

// A sourad.txt listing all 60 stops: the given ones where given, every other one at the
// place of stop 1 (so only the given pairs have distances of interest).
std::string coordinateFile(const std::map<int, Coord>& given) {
    std::string text;
    // Without a given stop 1 the shared place is 0,0, so a test that moves only stop 2 measures
    // from the origin.
    const Coord home = given.contains(1) ? given.at(1) : Coord{0, 0};
    for (int stop = 1; stop <= MAX_STOPS; ++stop) {
        const Coord c = given.contains(stop) ? given.at(stop) : home;
        text += std::to_string(stop) + " " + std::to_string(c.x) + " " + std::to_string(c.y) + "\n";
    }
    return text;
}

TEST(WalkTimes, NearestMinuteOfSixTimesDistanceOverSpeed) {
    const struct {
        Coord a;
        Coord b;
        double speed;
        int minutes;
    } cases[] = {
        {{0, 0}, {3, 4}, 1.5, 20},        {{0, 0}, {3, 4}, 1.2, 25},
        {{0, 0}, {3, 4}, 4.0, 8},                                    // 7.5, half away from zero
        {{10, 10}, {7, 10}, 4.0, 5},                                 // 4.5
        {{0, 0}, {0, 1}, 25.0, 0},                                   // 0.24
        {{-3, -4}, {0, 0}, 1.5, 20},      {{5, 5}, {5, 5}, 1.2, 0},  // same place
        {{0, 0}, {181, 0}, 1.0, 1086},     // the longest distance the model holds
        {{-90, -10}, {90, 0}, 1.0, 1082},  // 180.3 units
        {{0, 0}, {181, 0}, 0.01, 32767},   // 108600 minutes, held at the 16-bit limit
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.b.x << "," << c.b.y << " at " << c.speed);
        TempDataDir dir;
        // The remaining stops stand at stop 1's place, so a case cannot fail over a pair it does
        // not list.
        dir.write("sourad.txt", coordinateFile({{1, c.a}, {2, c.b}}));
        WalkTimes walks{};
        computeWalkTimes(walks, c.speed, dir.base());
        EXPECT_EQ(walks[1][2], c.minutes);
        EXPECT_EQ(walks[2][1], c.minutes);
    }
}

TEST(WalkTimes, MatrixIsSymmetricWithZeroDiagonal) {
    TempDataDir dir;
    std::map<int, Coord> grid;
    for (int stop = 1; stop <= MAX_STOPS; ++stop) {
        // Quotient and remainder by 8 together differ for each stop, so no two stops share a
        // place. The closest neighbours are 2 units apart, which at 1.3 is 6 * 2 / 1.3 = 9.2
        // minutes; no walk between different stops rounds to 0, as the check on positive entries
        // needs.
        grid[stop] = Coord{stop % 8 * 3, stop / 8 * 2};
    }
    dir.write("sourad.txt", coordinateFile(grid));
    WalkTimes walks{};
    computeWalkTimes(walks, 1.3, dir.base());
    for (std::size_t i = 1; i <= MAX_STOPS; ++i) {
        EXPECT_EQ(walks[i][i], 0);
        for (std::size_t j = 1; j <= MAX_STOPS; ++j) {
            ASSERT_EQ(walks[i][j], walks[j][i]) << i << "-" << j;
            ASSERT_EQ(walks[i][j] > 0, i != j) << i << "-" << j;
        }
    }
}

TEST(WalkTimes, RecordsInAnyOrderLaterRecordWins) {
    TempDataDir dir;
    // Stop 2 listed three times: the last record holds.
    dir.write("sourad.txt", "2 50 50\n" + coordinateFile({{2, {9, 9}}, {3, {7, 7}}}) + "2 0 4\n");
    WalkTimes walks{};
    computeWalkTimes(walks, 1.2, dir.base());
    // The earlier records would give other times: 50,50 is 70.7 units or 354 minutes, and 9,9 is
    // 12.7 units or 64 minutes.
    EXPECT_EQ(walks[1][2], 20);  // 4 units at 1.2 m/s
}

TEST(WalkTimes, FileIsReadAgainForEveryCall) {
    TempDataDir dir;
    WalkTimes walks{};
    dir.write("sourad.txt", coordinateFile({{2, {3, 4}}}));
    computeWalkTimes(walks, 1.5, dir.base());
    EXPECT_EQ(walks[1][2], 20);
    dir.write("sourad.txt", coordinateFile({{2, {6, 8}}}));
    // The same table is filled again, so neither the old file contents nor the old entries may
    // survive: 10 units at 1.5 is 40 minutes where 5 units gave 20.
    computeWalkTimes(walks, 1.5, dir.base());
    EXPECT_EQ(walks[1][2], 40);
}

TEST(WalkTimesFailures, DistanceBeyondSixteenBitsStopsWith207) {
    const struct {
        Coord far;
        long squared;
    } cases[] = {
        {{182, 0}, 33124},    {{200, 0}, 40000},
        {{256, 0}, 65536},  // 16-bit arithmetic would wrap this to 0 minutes
        {{300, 100}, 100000}, {{-30000, 0}, 900000000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.squared);
        TempDataDir dir;
        // Stops 2 to 39 stand with stop 1 at 0,0, which makes 1-40 the first pair out of reach and
        // so the one the message names. The path returned by the write is the prefix of that
        // message.
        const auto path = dir.write("sourad.txt", coordinateFile({{1, {0, 0}}, {40, c.far}}));
        WalkTimes walks{};
        const auto error = runTimeErrorOf([&] { computeWalkTimes(walks, 1.2, dir.base()); });
        ASSERT_TRUE(error);
        EXPECT_EQ(error->errorNumber(), ERR_INVALID_FLOAT_OPERATION);
        EXPECT_EQ(error->what(),
                  path.string() +
                      ": zastávky 1 a 40 jsou od sebe příliš daleko (čtverec vzdálenosti " +
                      std::to_string(c.squared) + " přesahuje 32767)");
    }
}

TEST(WalkTimesFailures, ZeroSpeedStopsWith200) {
    TempDataDir dir;
    // With no stop given, all of them stand at 0,0. A speed of zero must stop the computation even
    // though no distance is longer than zero.
    dir.write("sourad.txt", coordinateFile({}));
    WalkTimes walks{};
    const auto error = runTimeErrorOf([&] { computeWalkTimes(walks, 0.0, dir.base()); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->errorNumber(), ERR_DIVISION_BY_ZERO);
}

TEST(WalkTimes, InMetresTheNearestMinuteOfDistanceOverSpeedPerPairAsAsked) {
    const struct {
        StopCoord b;
        double speed = 0.0;
        int minutes = 0;
    } cases[] = {
        {{300, 400}, 1.5, 6},  // 5.56 minutes
        {{90, 0}, 1.5, 1},     // 1.0
        {{135, 0}, 1.5, 2},    // 1.5, half away from zero
        {{44, 0}, 1.5, 0},     // 0.49
        {{30000, 30000}, 0.5, 1414},
        {{30000, 30000}, 0.01, 32767},  // 70711 minutes, held at the 16-bit limit
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.b.x << "," << c.b.y << " at " << c.speed);
        // Index 0 is a filler, so four elements make three stops, while places() keeps all four.
        // Stop 3 shares the place of stop 1, which gives a zero walk between two different stops.
        const std::vector<StopCoord> coords{{}, {0, 0}, c.b, {0, 0}};
        const WalkTimes walks(coords, c.speed, CoordinateUnit::METRES, "sourad.txt");
        EXPECT_EQ(walks.stopCount(), 3);
        EXPECT_EQ(walks.minutes(1, 2), c.minutes);
        EXPECT_EQ(walks.minutes(2, 1), c.minutes);
        EXPECT_EQ(walks.minutes(1, 3), 0);
        EXPECT_EQ(walks.places().size(), coords.size());
    }
}

TEST(WalkTimes, AWriteMakesATableOfTheComputedTimesAndRenewsTheIdentity) {
    const std::vector<StopCoord> coords{{}, {0, 0}, {300, 400}, {600, 800}};
    WalkTimes walks(coords, 1.5, CoordinateUnit::METRES, "sourad.txt");
    // The copy keeps the computed times for comparison: it shares the identity until the original
    // is written to, and the write must leave it unchanged.
    const WalkTimes computed = walks;
    EXPECT_EQ(computed.identity(), walks.identity());
    // A write sets one direction only. From 3 to 1 the computed time stays: 1000 m / 1.5 / 60 =
    // 11.1, so 11. The places are dropped, since the table no longer follows from the coordinates.
    walks.set(1, 3, 99);
    EXPECT_NE(walks.identity(), computed.identity());
    EXPECT_TRUE(walks.places().empty());
    EXPECT_EQ(walks.minutes(1, 3), 99);
    EXPECT_EQ(walks.minutes(3, 1), 11);
    EXPECT_EQ(walks[1][2], 6);
    EXPECT_FALSE(walks == computed);
    walks.set(1, 3, 11);
    // Equality compares the times, not how they came about: a written table with 11 put back
    // equals the computed one.
    EXPECT_TRUE(walks == computed);
}

TEST(WalkTimes, TimesComputedAgainFromTheSameCoordinatesAndSpeedHaveTheSameIdentity) {
    const std::vector<StopCoord> coords{{}, {0, 0}, {3, 4}};
    for (const CoordinateUnit unit : {CoordinateUnit::MAP_UNITS, CoordinateUnit::METRES}) {
        const WalkTimes walks(coords, 1.5, unit, "sourad.txt");
        WalkTimes again;
        fillWalkTimes(again, coords, 1.5, "sourad.txt", unit);
        EXPECT_EQ(again.identity(), walks.identity());
        // The identity follows the inputs and not the resulting minutes. In metres the 5 m walk
        // rounds to 0 at 1.5 and at 1.6 alike, and so does the walk to the moved stop below, yet
        // the identities must differ.
        EXPECT_NE(WalkTimes(coords, 1.6, unit, "sourad.txt").identity(), walks.identity());
        const std::vector<StopCoord> moved{{}, {0, 0}, {3, 5}};
        EXPECT_NE(WalkTimes(moved, 1.5, unit, "sourad.txt").identity(), walks.identity());
    }
    EXPECT_NE(WalkTimes(coords, 1.5, CoordinateUnit::METRES, "m").identity(),
              WalkTimes(coords, 1.5, CoordinateUnit::MAP_UNITS, "u").identity());
}

TEST(WalkTimesFailures, ZeroSpeedInMetresStopsWith200) {
    // A single stop leaves no pair of different stops to walk between, and the constructor must
    // still refuse a speed of zero.
    const std::vector<StopCoord> coords{{}, {0, 0}};
    const auto error = runTimeErrorOf(
        [&] { const WalkTimes walks(coords, 0.0, CoordinateUnit::METRES, "sourad.txt"); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->errorNumber(), ERR_DIVISION_BY_ZERO);
}

}  // namespace
}  // namespace jizdoplan
