/*
 * Exercises the Network tables directly, without files. A write names a line and a slot; segments
 * and periods are kept per line, while ride times belong to a pair of stops across the whole
 * network, and the lookups by stop follow from the segments. Writes outside the limits throw and
 * leave the tables as they were, whereas lookups outside them answer with nothing. Each successful
 * write also changes the network's identity.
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
    // The arguments are line, slot, the two stops and the ride in minutes.
    network.setSegment(3, 1, 7, 12, 4);
    network.setSegment(1, 2, 12, 7, 9);  // the same pair on another line

    EXPECT_EQ(network.segments(3)[1].stopA, 7);
    EXPECT_EQ(network.segments(3)[1].stopB, 12);
    EXPECT_EQ(network.segments(1)[2].stopA, 12);
    EXPECT_EQ(network.segments(1)[1].stopA, 0);  // slots are the caller's, not appended
    EXPECT_TRUE(network.serves(7, 3) && network.serves(12, 3));
    EXPECT_TRUE(network.serves(7, 1) && network.serves(12, 1));
    EXPECT_FALSE(network.serves(7, 2));
    EXPECT_EQ(network.rideMinutes(7, 12), 9);
    EXPECT_EQ(network.rideMinutes(12, 7), 9);
}

TEST(NetworkTables, AWriteOutsideTheTablesIsRefusedAndChangesNothing) {
    // Each call breaks one argument and keeps the others valid, so the exception can only come
    // from that one.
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
        EXPECT_TRUE(network == Network{});
        // One call passes a valid stop 1 with a second stop that is too high, for this very slot.
        // A 0 here shows that the first stop was not stored before the second was refused.
        EXPECT_EQ(network.segments(1)[1].stopA, 0);
        EXPECT_EQ(network.periods(1)[1].headway, 0);
    }
}

TEST(NetworkTables, ADeclaredNetworkHoldsItsStopsLinesAndSlots) {
    Network network(declaredLimits(3000, 300));
    network.setSegment(300, DECLARED_SEGMENTS, 2999, 3000, 200);
    network.setSegment(7, 1, 3000, 12, 5);
    network.setSegment(150, 1, 3000, 3000, 2);  // a segment from a stop to itself
    network.setPeriod(300, DECLARED_PERIODS, Period{END_OF_DAY, 0});

    EXPECT_EQ(network.stopCount(), 3000);
    EXPECT_EQ(network.lineCount(), 300);
    // Slot 0 exists but is not written to, so slots 1..DECLARED_SEGMENTS need one element more.
    EXPECT_EQ(network.segments(300).size(), std::size_t{DECLARED_SEGMENTS + 1});
    EXPECT_EQ(network.segments(300)[DECLARED_SEGMENTS], (Segment{2999, 3000}));
    EXPECT_EQ(network.periods(300)[DECLARED_PERIODS].start, END_OF_DAY);
    EXPECT_EQ(network.rideMinutes(3000, 2999), 200);
    EXPECT_EQ(network.rideMinutes(3000, 3000), 2);
    // Both stops have a ride to 3000 but no segment joins them, and 0 stands for no direct ride.
    EXPECT_EQ(network.rideMinutes(12, 2999), 0);
    const std::vector<LineNo> lines(network.linesAt(3000).begin(), network.linesAt(3000).end());
    // In ascending order, although the lines were written as 300, 7, 150.
    EXPECT_EQ(lines, (std::vector<LineNo>{7, 150, 300}));
    const std::vector<RideLink> links(network.rideLinks(3000).begin(),
                                      network.rideLinks(3000).end());
    // Sorted by the stop at the other end. The segment from 3000 to itself appears once, not once
    // for each end.
    EXPECT_EQ(links, (std::vector<RideLink>{{12, 5}, {2999, 200}, {3000, 2}}));
    EXPECT_TRUE(network.serves(12, 7));
    EXPECT_FALSE(network.serves(12, 300));
    // Reading beyond the limits is allowed and finds nothing; the writes below with the same
    // numbers throw.
    EXPECT_FALSE(network.serves(3001, 7));
    EXPECT_TRUE(network.segments(301).empty());
    EXPECT_THROW(network.setSegment(1, 1, 3001, 1, 1), std::out_of_range);
    EXPECT_THROW(network.setSegment(301, 1, 1, 2, 1), std::out_of_range);
    EXPECT_THROW(network.setPeriod(1, DECLARED_PERIODS + 1, Period{}), std::out_of_range);
    // Limits that cannot be used are refused at construction, with invalid_argument where a bad
    // write gives out_of_range.
    EXPECT_THROW(Network(declaredLimits(MOST_DECLARED_STOPS + 1, 1)), std::invalid_argument);
    EXPECT_THROW(Network(declaredLimits(1, 0)), std::invalid_argument);
}

TEST(NetworkTables, AWriteGivesTheNetworkANewIdentityThatACopyKeeps) {
    Network network;
    const std::uint64_t empty = network.identity();
    // Two empty networks compare equal, yet each has its own identity.
    EXPECT_NE(Network{}.identity(), empty);
    network.setSegment(1, 1, 1, 2, 3);
    const std::uint64_t written = network.identity();
    EXPECT_NE(written, empty);
    const Network copy = network;
    EXPECT_EQ(copy.identity(), written);
    network.setPeriod(1, 1, Period{0, 5});
    EXPECT_NE(network.identity(), written);
    // Equality goes by content: the copy lacks the period that was just set.
    EXPECT_FALSE(network == copy);
}

}  // namespace
}  // namespace jizdoplan
