/*
 * Checks how readEntry judges the keys typed into one field, and how faultText words the refusal.
 * A result holds either a value or an EntryFault, so the tests ask which one it is before they
 * take it out. The highest stop is an optional last argument of both functions; the tests that
 * leave it out expect a network of 60 stops.
 */
#include "core/query_fields.hpp"

#include <gtest/gtest.h>

namespace jizdoplan {
namespace {

// Where several faults could apply, the row fixes which one is reported: "00601" is above 60 as a
// number too, but the fifth key is refused first.
TEST(ReadEntry, RefusesWhatTheFormRefusesAndKeysBeyondTheField) {
    struct Case {
        QueryField field;
        const char* keys;
        EntryFault fault;
    } cases[] = {
        {ORIGIN, "1a", EntryFault::keyNotTaken},
        {ORIGIN, "1,5", EntryFault::keyNotTaken},  // separators only in the speed
        {ORIGIN, "", EntryFault::noLeadingDigit},
        {ORIGIN, "0", EntryFault::outOfRange},
        {DESTINATION, "61", EntryFault::outOfRange},
        {DESTINATION, "00601", EntryFault::tooManyKeys},  // 0060 would be taken, 1 go on
        {WALK_SPEED, ",5", EntryFault::noLeadingDigit},
        {WALK_SPEED, "0,0", EntryFault::outOfRange},
        {WALK_SPEED, "30", EntryFault::outOfRange},
        {WALK_SPEED, "1-1", EntryFault::keyNotTaken},
        {WALK_ALLOWANCE, "1000", EntryFault::tooManyKeys},
        {HOUR, "24", EntryFault::outOfRange},
        {MINUTE, "60", EntryFault::outOfRange},
        {MINUTE, "5x", EntryFault::keyNotTaken},
    };
    for (const Case& c : cases) {
        const EntryOutcome outcome = readEntry(c.field, c.keys);
        // Stops the test at a wrongly taken entry, since std::get on the other alternative would
        // throw without naming the row.
        ASSERT_TRUE(std::holds_alternative<EntryFault>(outcome)) << c.field << " " << c.keys;
        EXPECT_EQ(std::get<EntryFault>(outcome), c.fault) << c.field << " " << c.keys;
        EXPECT_FALSE(faultText(c.field, c.fault).empty());
    }
}

TEST(FaultText, NamesTheLimitsOfTheField) {
    EXPECT_EQ(faultText(ORIGIN, EntryFault::outOfRange), "musí být 1 až 60");
    EXPECT_EQ(faultText(WALK_ALLOWANCE, EntryFault::outOfRange), "musí být 0 až 999");
    // Both ends of the speed are excluded, unlike those of the other ranges, which matches the
    // refused "0,0" and "30" above.
    EXPECT_EQ(faultText(WALK_SPEED, EntryFault::outOfRange), "musí být větší než 0 a menší než 30");
    EXPECT_EQ(faultText(WALK_SPEED, EntryFault::tooManyKeys), "pole pojme nejvýš 5 znaků");
    EXPECT_EQ(faultText(HOUR, EntryFault::tooManyKeys), "pole pojme nejvýš 2 znaky");
}

// A stop field holds four keys, so a network of up to 9999 stops takes every stop in it; the
// range is the network's.
TEST(ReadEntry, TakesTheStopsOfTheNetworkInForce) {
    // Each limit is tried at its edge: with 1234 stops, 1234 is taken and 1235 refused. Leading
    // zeros use up keys but not value, so "0061" gives 61.
    struct Case {
        std::uint16_t highestStop;
        const char* keys;
        int stop;  // 0: refused as out of range
    } cases[] = {
        {60, "60", 60},       {60, "61", 0},     {99, "99", 99},     {99, "100", 0},
        {1234, "1234", 1234}, {1234, "1235", 0}, {1234, "0061", 61}, {9999, "9999", 9999},
        {9999, "0", 0},       {9999, "0001", 1}, {1, "1", 1},        {1, "2", 0},
    };
    for (const Case& c : cases) {
        for (const QueryField field : {ORIGIN, DESTINATION}) {
            // Names the row in a failure, as the assertions below print neither the limit nor the
            // keys.
            SCOPED_TRACE(std::to_string(c.highestStop) + " stops, keys " + c.keys);
            const EntryOutcome outcome = readEntry(field, c.keys, c.highestStop);
            if (c.stop == 0) {
                ASSERT_TRUE(std::holds_alternative<EntryFault>(outcome));
                EXPECT_EQ(std::get<EntryFault>(outcome), EntryFault::outOfRange);
            } else {
                ASSERT_TRUE(std::holds_alternative<EntryValue>(outcome));
                EXPECT_EQ(std::get<std::uint16_t>(std::get<EntryValue>(outcome)), c.stop);
            }
        }
    }
    // Only the stops follow the network.
    EXPECT_TRUE(std::holds_alternative<EntryFault>(readEntry(HOUR, "24", 9999)));
    // Five keys do not fit the field, even with the range at its widest here.
    EXPECT_TRUE(std::holds_alternative<EntryFault>(readEntry(ORIGIN, "10000", 9999)));
    EXPECT_EQ(faultText(DESTINATION, EntryFault::outOfRange, 1234), "musí být 1 až 1234");
    EXPECT_EQ(faultText(HOUR, EntryFault::outOfRange, 1234), "musí být 0 až 23");
}

}  // namespace
}  // namespace jizdoplan
