/*
 * Feeds single entries to readEntry, field by field, and checks which fault refuses them, then
 * checks the Czech text that faultText gives for a fault. Both depend on the field: the same fault
 * quotes other limits for a stop than for the walking speed.
 */
#include "core/query_fields.hpp"

#include <gtest/gtest.h>

namespace jizdoplan {
namespace {

// A key count over the field's width is a fault of its own, apart from the value: "1000" in the
// allowance has four keys where three fit, while "61" fits its field and fails on range.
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
        // This must stop the test on failure, since std::get below throws if the entry was
        // accepted.
        ASSERT_TRUE(std::holds_alternative<EntryFault>(outcome)) << c.field << " " << c.keys;
        EXPECT_EQ(std::get<EntryFault>(outcome), c.fault) << c.field << " " << c.keys;
        EXPECT_FALSE(faultText(c.field, c.fault).empty());
    }
}

TEST(FaultText, NamesTheLimitsOfTheField) {
    EXPECT_EQ(faultText(ORIGIN, EntryFault::outOfRange), "musí být 1 až 60");
    EXPECT_EQ(faultText(WALK_ALLOWANCE, EntryFault::outOfRange), "musí být 0 až 999");
    // Both ends are excluded here, unlike the whole-number fields, so 0 and 30 themselves are
    // refused.
    EXPECT_EQ(faultText(WALK_SPEED, EntryFault::outOfRange), "musí být větší než 0 a menší než 30");
    EXPECT_EQ(faultText(WALK_SPEED, EntryFault::tooManyKeys), "pole pojme nejvýš 5 znaků");
    // Czech takes "znaky" after 2 to 4 and "znaků" from 5 on, so the noun follows the number.
    EXPECT_EQ(faultText(HOUR, EntryFault::tooManyKeys), "pole pojme nejvýš 2 znaky");
}

}  // namespace
}  // namespace jizdoplan
