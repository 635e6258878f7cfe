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

LineNames namedLines(std::initializer_list<std::pair<int, const char*>> names) {
    LineNames lines;
    for (const auto& [line, name] : names) {
        lines.name(line, name);
    }
    return lines;
}

// The fields keep today's widths but where a leg of the journey needs more: a stop of four
// digits, a line of three, or a line's name.
TEST(LegColumns, WidenOnlyWhereALegNeedsMore) {
    struct Case {
        const char* what;
        std::vector<TestLeg> legs;
        LineNames names;
        LegColumns columns;
    } cases[] = {
        {"none", {}, {}, {2, 3}},
        {"the original format's largest",
         {{4, 60, 455, 460}, {MODE_WALK, 59, 460, 470}},
         {},
         {2, 3}},
        {"three-digit stop", {{1, 999, 455, 460}}, {}, {2, 3}},
        {"four-digit stop of a ride", {{1, 1234, 455, 460}}, {}, {2, 4}},
        {"four-digit stop of a walk", {{MODE_WALK, 9999, 450, 460}}, {}, {2, 4}},
        {"a stop left, not reached", {{1, 7, 455, 460}}, {}, {2, 3}},
        {"two-digit line", {{42, 7, 455, 460}}, {}, {2, 3}},
        {"three-digit line", {{123, 7, 455, 460}}, {}, {3, 3}},
        {"short names",
         {{1, 7, 455, 460}, {2, 8, 465, 470}},
         namedLines({{1, "N7"}, {2, "4"}}),
         {2, 3}},
        {"a longer name", {{1, 7, 455, 460}}, namedLines({{1, "Noční 12"}}), {8, 3}},
        {"a name of a line not ridden", {{1, 7, 455, 460}}, namedLines({{3, "Noční 12"}}), {2, 3}},
        {"a walk has no line",
         {{MODE_WALK, 7, 450, 460}},
         namedLines({{MODE_WALK, "dlouhé"}}),
         {2, 3}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(legColumns(journeyOf(1234, 450, c.legs), c.names), c.columns) << c.what;
    }
}

// A journey of a larger network with named lines: every leg as long as the others, the
// stops and times in the same columns, walks included.
TEST(LegLine, ShowsNamedLinesAndFourDigitStopsInColumnsWidenedForTheWholeJourney) {
    const LineNames names = namedLines({{2, "2A"}, {4, "N7"}, {7, "Ž"}, {8, "東1"}});
    const Journey journey = journeyOf(1234, 450,
                                      {{2, 9999, 454, 460},
                                       {MODE_WALK, 7, 460, 470},
                                       {123, 60, 475, 490},
                                       {4, 1234, 490, 495},
                                       {7, 5, 500, 505},
                                       {8, 6, 510, 515}});
    const LegColumns columns = legColumns(journey, names);
    EXPECT_EQ(columns, (LegColumns{3, 4}));
    const char* const lines[] = {
        "Čekání   4 min. Linkou č.  2A do zast. 9999, odjezd 07:34, příjezd 07:40",
        "                Pěšky         do zast.    7, odchod 07:40, příchod 07:50",
        "Čekání   5 min. Linkou č. 123 do zast.   60, odjezd 07:55, příjezd 08:10",
        "                Linkou č.  N7 do zast. 1234, odjezd 08:10, příjezd 08:15",
        "Čekání   5 min. Linkou č.   Ž do zast.    5, odjezd 08:20, příjezd 08:25",
        // A character that the code page lacks has a stand-in.
        "Čekání   5 min. Linkou č.  ?1 do zast.    6, odjezd 08:30, příjezd 08:35",
    };
    for (std::size_t k = 0; k < journey.legs.size(); ++k) {
        const std::string line = legLine(journey.legs[k], columns, names);
        EXPECT_EQ(cp852ToUtf8(line), lines[k]) << k;
        EXPECT_EQ(line.size(), 72U) << k;
        EXPECT_EQ(line.substr(30, 8), "do zast.") << k;
    }
    // Without names the lines show their numbers in the same field.
    EXPECT_EQ(cp852ToUtf8(legLine(journey.legs[0], columns)),
              "Čekání   4 min. Linkou č.   2 do zast. 9999, odjezd 07:34, příjezd 07:40");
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
