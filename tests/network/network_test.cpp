/*
 * Checks the tables of Network through its own setters, with no file reading involved. One test
 * covers how a segment spreads over the tables, the other that a refused write leaves no trace.
 */
#include "network/network.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <vector>

namespace jizdoplan {
namespace {

TEST(NetworkTables, ASegmentJoinsItsStopsBothWaysAndTheLastRideTimeOfAPairWins) {
    Network network;
    network.setSegment(3, 1, 7, 12, 4);
    network.setSegment(1, 2, 12, 7, 9);  // the same pair on another line

    EXPECT_EQ(network.segments()[3][1].stopA, 7);
    EXPECT_EQ(network.segments()[3][1].stopB, 12);
    EXPECT_EQ(network.segments()[1][2].stopA, 12);
    EXPECT_EQ(network.segments()[1][1].stopA, 0);  // slots are the caller's, not appended
    EXPECT_TRUE(network.servesStop()[7][3] && network.servesStop()[12][3]);
    EXPECT_TRUE(network.servesStop()[7][1] && network.servesStop()[12][1]);
    EXPECT_FALSE(network.servesStop()[7][2]);
    EXPECT_EQ(network.rideTime()[7][12], 9);
    EXPECT_EQ(network.rideTime()[12][7], 9);
}

TEST(NetworkTables, AWriteOutsideTheTablesIsRefusedAndChangesNothing) {
    // Each write has one argument just outside its range and the others valid, so the exception
    // can come only from that argument.
    const std::vector<std::function<void(Network&)>> writes = {
        [](Network& n) { n.setSegment(0, 1, 1, 2, 3); },
        [](Network& n) { n.setSegment(MAX_LINES + 1, 1, 1, 2, 3); },
        [](Network& n) { n.setSegment(1, 0, 1, 2, 3); },
        [](Network& n) { n.setSegment(1, MAX_SEGMENTS + 1, 1, 2, 3); },
        [](Network& n) { n.setSegment(1, 1, 0, 2, 3); },
        [](Network& n) { n.setSegment(1, 1, 1, MAX_STOPS + 1, 3); },
        [](Network& n) {
            n.setPeriod(MAX_LINES + 1, 1, Period{0, 5});
        },
        [](Network& n) {
            n.setPeriod(1, MAX_PERIODS + 1, Period{0, 5});
        },
        [](Network& n) {
            n.setPeriod(1, 0, Period{0, 5});
        },
    };
    for (std::size_t k = 0; k < writes.size(); ++k) {
        SCOPED_TRACE(k);
        Network network;
        EXPECT_THROW(writes[k](network), std::out_of_range);
        // Comparing with an untouched Network exposes partial writes. For the stop MAX_STOPS + 1,
        // for example, marking stop 1 as served before checking the second stop would show here.
        EXPECT_EQ(network.rideTime(), Network{}.rideTime());
        EXPECT_EQ(network.servesStop(), Network{}.servesStop());
        EXPECT_EQ(network.segments()[1][1].stopA, 0);
        EXPECT_EQ(network.intervals()[1][1].headway, 0);
    }
}

}  // namespace
}  // namespace jizdoplan
