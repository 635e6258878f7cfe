/*
 * Checks the sample city's own data files as a whole. The fixture loads the line files from the
 * source tree into a new network before each test. Two tests read rides and served stops from that
 * network, while the walking-time test fills a table of its own from the same directory, once for
 * each speed.
 */
#include <gtest/gtest.h>

#include "network/line_files.hpp"
#include "network/walk_times.hpp"

namespace jizdoplan {
namespace {

// The sample city that ships in data/, as its README describes it.
class BundledCity : public ::testing::Test {
protected:
    void SetUp() override { loadLineFiles(network_, JIZDO_SOURCE_DIR); }
    Network network_;
};

TEST_F(BundledCity, LoadsFourLinesWithRidesOfOneToSixMinutes) {
    for (int line = 1; line <= MAX_LINES; ++line) {
        SCOPED_TRACE(line);
        // Slots count from 1 and an unused one has stopA 0, so this keeps a line without segments
        // from passing the loop below unchecked.
        ASSERT_NE(network_.segments(line)[1].stopA, 0);
        for (const Segment& segment : network_.segments(line)) {
            if (segment.stopA != 0) {
                const int minutes = network_.rideMinutes(segment.stopA, segment.stopB);
                EXPECT_TRUE(minutes >= 1 && minutes <= 6) << segment.stopA << "-" << segment.stopB;
            }
        }
    }
}

TEST_F(BundledCity, OnlyStops59And60AreReachedOnFootAlone) {
    for (int stop = 1; stop <= MAX_STOPS; ++stop) {
        bool served = false;
        for (int line = 1; line <= MAX_LINES; ++line) {
            served = served || network_.serves(stop, line);
        }
        // One comparison checks both ways: stops 1 to 58 lie on some line, 59 and 60 on none.
        EXPECT_EQ(served, stop < 59) << "stop " << stop;
    }
}

TEST_F(BundledCity, EveryPairHasAWalkingTime) {
    // At 29.9 only symmetry and times of 0 or more are required; a 0 between different stops
    // passes there.
    for (const double speed : {0.5, 1.2, 29.9}) {
        SCOPED_TRACE(speed);
        WalkTimes walks{};
        computeWalkTimes(walks, speed, JIZDO_SOURCE_DIR);
        for (std::size_t i = 1; i <= MAX_STOPS; ++i) {
            for (std::size_t j = 1; j <= MAX_STOPS; ++j) {
                ASSERT_EQ(walks[i][j], walks[j][i]);
                ASSERT_GE(walks[i][j], 0);
                // Distinct places: a positive time at a walking pace.
                if (i != j && speed < 2.0) {
                    ASSERT_GT(walks[i][j], 0) << i << "-" << j;
                }
            }
        }
    }
}

}  // namespace
}  // namespace jizdoplan
