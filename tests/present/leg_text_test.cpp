/*
 * Checks the Czech texts that show a route: clock times, leg lines and the total. Leg lines and
 * totals come out in CP852, so the tests turn them into UTF-8 to compare them with the literals,
 * but measure columns on the CP852 bytes, where a character is one byte. The legs are tested as
 * one journey because a wait depends on the leg before it.
 */
#include "present/leg_text.hpp"

#include <gtest/gtest.h>

#include <string>

#include "core/cp852.hpp"
#include "test_journey.hpp"

namespace jizdoplan {
namespace {

// 65535 minutes are 1092 hours and 15 minutes, and 1092 modulo 24 is 12, hence 12:15; read as
// signed, the same bits would be -1.
TEST(ClockText, ShowsHoursModulo24WithNoDayAndReadsTheTimeUnsigned) {
    struct Case {
        std::uint16_t minutes;
        const char* text;
    } cases[] = {
        {0, "00:00"},    {5, "00:05"},    {59, "00:59"},   {605, "10:05"},
        {1439, "23:59"}, {1440, "00:00"}, {1445, "00:05"}, {65535, "12:15"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(clockText(c.minutes), c.text) << c.minutes;
    }
    EXPECT_EQ(twoDigits(7), "07");
    EXPECT_EQ(twoDigits(10), "10");
}

// One route holds every kind of leg line; origin 3, departure 07:30 (450).
TEST(LegLine, LaysOutWaitLineStopAndTimesInFixedColumns) {
    struct Case {
        TestLeg leg;
        const char* text{};
    } cases[] = {
        // the first leg's wait counts from the query's departure
        {{1, 7, 454, 460},
         "Čekání   4 min. Linkou č.  1 do zast.   7, odjezd 07:34, příjezd 07:40"},
        // staying on board: no wait, 16 blanks
        {{1, 42, 460, 466},
         "                Linkou č.  1 do zast.  42, odjezd 07:40, příjezd 07:46"},
        // a walk has no wait column, even after a pause at the stop
        {{5, 5, 467, 470},
         "                Pěšky        do zast.   5, odchod 07:47, příchod 07:50"},
        {{2, 6, 475, 480},
         "Čekání   5 min. Linkou č.  2 do zast.   6, odjezd 07:55, příjezd 08:00"},
        {{3, 8, 477, 490},
         "Čekání  -3 min. Linkou č.  3 do zast.   8, odjezd 07:57, příjezd 08:10"},
        {{4, 9, 1435, 1445},
         "Čekání 945 min. Linkou č.  4 do zast.   9, odjezd 23:55, příjezd 00:05"},
        {{5, 10, 1445, 1450},
         "                Pěšky        do zast.  10, odchod 00:05, příchod 00:10"},
        // a wait wider than its column widens the line instead of being cut
        {{1, 11, 2450, 2460},
         "Čekání 1000 min. Linkou č.  1 do zast.  11, odjezd 16:50, příjezd 17:00"},
    };
    std::vector<TestLeg> legs;
    for (const Case& c : cases) {
        legs.push_back(c.leg);
    }
    // A wait runs from the arrival of the leg before: 1435 - 490 = 945, and 477 - 480 = -3 for a
    // leg that leaves before the last one has arrived.
    const Journey journey = journeyOf(3, 450, legs);
    const auto last = static_cast<int>(std::size(cases)) - 1;
    for (int i = 0; i <= last; ++i) {
        const std::string line = legLine(journey.legs[static_cast<std::size_t>(i)]);
        EXPECT_EQ(cp852ToUtf8(line), cases[i].text) << "leg " << i + 1;
        if (i < last) {
            EXPECT_EQ(line.size(), 70U) << "leg " << i + 1;
            // The wait takes 16 characters and the line number or the walk 13, so the stop starts
            // at offset 29.
            EXPECT_EQ(line.substr(29, 8), "do zast.") << "leg " << i + 1;
        }
    }
}

TEST(TotalLine, DividesUnsignedAndKeepsHoursBeyondADay) {
    struct Case {
        std::uint16_t minutes;
        const char* text;
    } cases[] = {
        {125, "Celkový čas cesty:  2 hod  5 min."},
        {1500, "Celkový čas cesty: 25 hod  0 min."},
        {65535, "Celkový čas cesty: 1092 hod 15 min."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cp852ToUtf8(totalLine(c.minutes)), c.text) << c.minutes;
    }
}

}  // namespace
}  // namespace jizdoplan
