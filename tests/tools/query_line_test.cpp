/*
 * Checks how one line of text becomes a query, or the name of the field that was refused. The
 * words stand in a fixed order: origin, destination, walking speed, walking allowance, hour and
 * minute, with the last two joined into one minute of the day.
 */
#include "tools/query/query_line.hpp"

#include <gtest/gtest.h>

namespace jizdoplan {
namespace {

TEST(QueryLine, TakesTheKeysAsTheFormDoes) {
    // The hour and minute 7 30 become 7 * 60 + 30 = 450. A comma and a point both mark decimals,
    // and a second comma is passed over, so 1,2,5 reads as 1.25.
    struct Case {
        const char* line;
        Query query;
    } cases[] = {
        {"1 19 1,5 10 7 30", {1, 19, 1.5, 10, 450}},
        {"0060 07 0.8 999 23 59", {60, 7, 0.8, 999, 1439}},
        {"  3\t7 29,99 0 0 0 ", {3, 7, 29.0 + 9 / 10.0 + 9 / 100.0, 0, 0}},
        {"5 5 1,2,5 0 08 05", {5, 5, 1.25, 0, 485}},
    };
    for (const Case& c : cases) {
        const auto parsed = parseQueryLine(c.line);
        ASSERT_TRUE(std::holds_alternative<Query>(parsed)) << c.line;
        const Query& query = std::get<Query>(parsed);
        EXPECT_EQ(query.origin, c.query.origin) << c.line;
        EXPECT_EQ(query.destination, c.query.destination) << c.line;
        // Decimal fractions are not exact in binary, so the speed is compared within a tolerance.
        EXPECT_NEAR(query.walkSpeed, c.query.walkSpeed, 1e-12) << c.line;
        EXPECT_EQ(query.walkAllowance, c.query.walkAllowance) << c.line;
        EXPECT_EQ(query.departure, c.query.departure) << c.line;
    }
}

TEST(QueryLine, NamesTheFieldTheFormRefuses) {
    // The rows break one thing at a time, mostly just past a limit: stop 61, hour 24, minute 60. A
    // line with too few words is refused as a whole, under the name "line".
    struct Case {
        const char* line;
        const char* field;
    } cases[] = {
        {"0 19 1,5 10 7 30", "origin"},
        {"1 61 1,5 10 7 30", "destination"},
        {"12345 1 1,5 10 7 30", "origin"},
        {"1 2 30 10 7 30", "walking speed"},
        {"1 2 ,5 10 7 30", "walking speed"},
        {"1 2 0,0 10 7 30", "walking speed"},
        {"1 2 1,5 1000 7 30", "walking allowance"},
        {"1 2 1,5 10 24 0", "hour"},
        {"1 2 1,5 10 7 60", "minute"},
        {"1 2 1,5 10 7 x", "minute"},
        {"1 2 1,5 10 7", "line"},
        {"1 2 1,5 a 7 30", "walking allowance"},
    };
    for (const Case& c : cases) {
        const auto parsed = parseQueryLine(c.line);
        ASSERT_TRUE(std::holds_alternative<RefusedField>(parsed)) << c.line;
        EXPECT_EQ(std::get<RefusedField>(parsed).field, c.field) << c.line;
    }
}

}  // namespace
}  // namespace jizdoplan
