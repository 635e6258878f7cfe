/*
 * Checks lineLinks, which tells whether one segment of the given line joins two stops directly.
 * The networks are filled through setSegment, without any files.
 */
#include "network/network.hpp"

#include <gtest/gtest.h>

namespace jizdoplan {
namespace {

// Slot k joins stops k and k + 1, so slot 21 joins 21 and 22. A scan that ended one slot early
// would fail at stop 21.
TEST(LineLinks, FindsEverySegmentInEitherDirection) {
    Network network;
    for (int k = 1; k <= MAX_SEGMENTS; ++k) {  // a full line: the 21st slot counts
        network.setSegment(2, k, k, k + 1, 1);
    }
    for (std::int16_t stop = 1; stop <= MAX_SEGMENTS; ++stop) {
        SCOPED_TRACE(stop);
        EXPECT_TRUE(lineLinks(network, 2, stop, static_cast<std::int16_t>(stop + 1)));
        EXPECT_TRUE(lineLinks(network, 2, static_cast<std::int16_t>(stop + 1), stop));
        EXPECT_FALSE(
            lineLinks(network, 1, stop, static_cast<std::int16_t>(stop + 1)));  // another line
    }
    EXPECT_FALSE(lineLinks(network, 2, 1, 3));  // stops of the line, but no segment joins them
}

TEST(LineLinks, SameStopMatchesOnlyASegmentFromTheStopToItself) {
    Network network;
    network.setSegment(1, 1, 5, 6, 1);
    network.setSegment(1, 2, 7, 7, 1);
    EXPECT_FALSE(lineLinks(network, 1, 5, 5));
    EXPECT_TRUE(lineLinks(network, 1, 7, 7));
}

TEST(LineLinks, NoAnswerOutsideTheLinesOrStops) {
    Network network;
    network.setSegment(1, 1, 5, 6, 1);
    EXPECT_FALSE(lineLinks(network, 0, 5, 6));
    EXPECT_FALSE(lineLinks(network, 5, 5, 6));  // on foot
    EXPECT_FALSE(lineLinks(network, -1, 5, 6));
    EXPECT_FALSE(lineLinks(network, 1, -5, 6));
}

}  // namespace
}  // namespace jizdoplan
