#include "present/route_listing.hpp"

#include <gtest/gtest.h>

#include <string>

#include "core/cp852.hpp"
#include "present/leg_text.hpp"
#include "search/travel_mode.hpp"
#include "support/screen_rows.hpp"
#include "support/scripted_device.hpp"
#include "test_journey.hpp"

namespace jizdoplan {
namespace {

std::string padded(std::string utf8, std::size_t characters = 80) {
    std::size_t length = 0;
    for (std::size_t pos = 0; pos < utf8.size(); ++length) {
        decodeUtf8(utf8, pos);
    }
    utf8.append(characters - length, ' ');
    return utf8;
}

// n rides on line 1 from stop 1, leg i reaching stop i + 1; departure 07:30.
std::vector<TestLeg> rideLegsOf(int n) {
    std::vector<TestLeg> legs;
    for (int i = 1; i <= n; ++i) {
        legs.push_back(TestLeg{1, i + 1, 450 + 2 * i, 452 + 2 * i});
    }
    return legs;
}
Journey ridesOf(int n) {
    return journeyOf(1, 450, rideLegsOf(n), static_cast<std::uint16_t>(2 * n + 2));
}

// The screen line of leg i of ridesOf (1 = the first leg travelled).
std::string legRow(const Journey& journey, int i) {
    return padded(cp852ToUtf8(legLine(journey.legs[static_cast<std::size_t>(i) - 1])));
}

// An 80 x 25 screen with the window where the query form leaves it: rows 6 to 25.
class ListingBelowForm : public ::testing::Test {
protected:
    ListingBelowForm() { console.setWindow(1, 6, 80, 25); }

    std::string row(int y) const { return rowText(console.screen(), y); }

    // Lists until the program waits for a key that the script lacks.
    void listUntilKeysRunOut(const Journey& route, const char* keys, const LineNames& lines = {}) {
        device.type(keys);
        EXPECT_THROW(listRoute(console, route, lines), ScriptExhausted);
    }

    ScriptedDevice device{80, 25};
    Console console{device};
};

TEST_F(ListingBelowForm, OneEntryRouteShowsHeaderEmptyLineAndTotalThenWaits) {
    console.setWindow(1, 1, 80, 25);
    console.writeText("formulář"_cp852);
    console.setWindow(1, 6, 80, 25);
    console.gotoXY(1, 5);
    console.writeText("left over");
    const Journey route = journeyOf(3, 450, {});
    device.type("x");
    listRoute(console, route);
    EXPECT_EQ(row(1), padded("formulář"));  // outside the window
    EXPECT_EQ(row(6), padded("Ze zastávky číslo 3:"));
    EXPECT_EQ(row(7), padded(""));
    EXPECT_EQ(row(8), padded("Celkový čas cesty:  0 hod  0 min."));
    EXPECT_EQ(row(10), padded(""));  // the window was cleared
    EXPECT_EQ(console.whereY(), 4);
    EXPECT_EQ(console.whereX(), 1);
    EXPECT_EQ(device.keysLeft(), 0U);
}

TEST_F(ListingBelowForm, FirstPageHoldsHeaderAndEighteenLegsAboveThePrompt) {
    const Journey route = ridesOf(40);
    listUntilKeysRunOut(route, "");
    EXPECT_EQ(row(6), padded("Ze zastávky číslo 1:"));
    for (int i = 1; i <= 18; ++i) {
        EXPECT_EQ(row(6 + i), legRow(route, i)) << i;
    }
    EXPECT_EQ(row(25), padded("Stiskněte klávesu..."));
    EXPECT_EQ(console.whereX(), 21);  // the prompt's line is not ended before the key
}

TEST_F(ListingBelowForm, LaterPagesHoldNineteenLegsEach) {
    const Journey route = ridesOf(40);
    listUntilKeysRunOut(route, "x");
    for (int i = 19; i <= 37; ++i) {
        EXPECT_EQ(row(6 + i - 19), legRow(route, i)) << i;
    }
    EXPECT_EQ(row(25), padded("Stiskněte klávesu..."));
}

TEST_F(ListingBelowForm, LastPageEndsWithEmptyLineTotalAndKeyWait) {
    const Journey route = ridesOf(40);
    listUntilKeysRunOut(route, "xy");
    EXPECT_EQ(row(17), legRow(route, 37));
    EXPECT_EQ(row(18), padded("Stiskněte klávesu..."));
    EXPECT_EQ(row(19), padded(""));
    EXPECT_EQ(row(20), legRow(route, 38));
    EXPECT_EQ(row(21), legRow(route, 39));
    EXPECT_EQ(row(22), legRow(route, 40));
    EXPECT_EQ(row(23), padded(""));
    EXPECT_EQ(row(24), padded("Celkový čas cesty:  1 hod 22 min."));
    EXPECT_EQ(row(25), padded(""));
}

// A larger network's route with named lines, below the form of an 80 x 24 and an 80 x 25
// screen: the lines by their names, every field in the same columns for the whole route.
TEST(RouteListing, ShowsNamedLinesAndFourDigitStopsAlignedBelowTheForm) {
    const LineNames lines = largerNetworkLineNames();
    const Journey route = largerNetworkRoute();
    for (const int rows : {24, 25}) {
        SCOPED_TRACE(rows);
        ScriptedDevice device(80, rows);
        Console console(device);
        console.setWindow(1, 6, 80, rows);
        device.type("x");
        listRoute(console, route, lines);
        const auto row = [&](int y) { return rowText(console.screen(), y); };
        EXPECT_EQ(row(6), padded("Ze zastávky číslo 1234:"));
        EXPECT_EQ(row(7), padded("Čekání   4 min. Linkou č.  2A do zast. 9999, odjezd 07:34, "
                                 "příjezd 07:40"));
        EXPECT_EQ(row(8), padded("                Linkou č.  2A do zast. 9998, odjezd 07:40, "
                                 "příjezd 07:43"));
        EXPECT_EQ(row(9), padded("                Pěšky         do zast.    7, odchod 07:43, "
                                 "příchod 07:50"));
        EXPECT_EQ(row(10), padded("Čekání   5 min. Linkou č.  N7 do zast. 1234, odjezd 07:55, "
                                  "příjezd 08:10"));
        EXPECT_EQ(row(11), padded("Čekání   5 min. Linkou č. 123 do zast.   60, odjezd 08:15, "
                                  "příjezd 08:20"));
        EXPECT_EQ(row(12), padded(""));
        EXPECT_EQ(row(13), padded("Celkový čas cesty:  0 hod 50 min."));
        EXPECT_EQ(device.keysLeft(), 0U);
    }
}

// Stops and lines of the original format's sizes keep today's columns, names or none.
TEST(RouteListing, KeepsTodaysColumnsForTheOriginalSizes) {
    const Journey route = journeyOf(60, 450, {{4, 59, 455, 460}, {MODE_WALK, 1, 460, 470}}, 20);
    EXPECT_EQ(legColumns(route, LineNames{}), LegColumns{});
    ScriptedDevice device(80, 25);
    Console console(device);
    device.type("x");
    listRoute(console, route);
    EXPECT_EQ(rowText(console.screen(), 2),
              padded("Čekání   5 min. Linkou č.  4 do zast.  59, odjezd 07:35, příjezd 07:40"));
    EXPECT_EQ(rowText(console.screen(), 3),
              padded("                Pěšky        do zast.   1, odchod 07:40, příchod 07:50"));
}

// A line named as long as a name may be makes every leg line wider than the screen: each takes
// two rows, and a page holds the rows that fit, so that no row scrolls away before the prompt.
TEST_F(ListingBelowForm, PausesBeforeLegLinesWiderThanTheScreenScrollAwayUnseen) {
    LineNames lines;
    lines.name(1, "Příměstská linka Dolní Lhota 2");  // 30 characters
    const Journey route = ridesOf(12);
    const LegColumns columns = legColumns(route, lines);
    // A leg's line, one byte a character, cut into the two rows it takes.
    const auto legRows = [&](int i) {
        const std::string text =
            legLine(route.legs[static_cast<std::size_t>(i) - 1], columns, lines);
        return std::pair{padded(cp852ToUtf8(text.substr(0, 80))),
                         padded(cp852ToUtf8(text.substr(80)))};
    };
    ASSERT_GT(legLine(route.legs[0], columns, lines).size(), 80U);
    listUntilKeysRunOut(route, "", lines);
    // The first page: the header and 9 legs of two rows each in 19 rows, then the prompt.
    EXPECT_EQ(row(6), padded("Ze zastávky číslo 1:"));
    for (int i = 1; i <= 9; ++i) {
        EXPECT_EQ(row(5 + 2 * i), legRows(i).first) << i;
        EXPECT_EQ(row(6 + 2 * i), legRows(i).second) << i;
    }
    EXPECT_EQ(row(25), padded("Stiskněte klávesu..."));
}

// A line of 79 characters fits its row; a wait of 1000 minutes makes the 18th leg's line 80,
// which takes two rows. After the header and 17 legs the page has room for one row only, so
// the page ends before that leg rather than scroll the header away unseen.
TEST_F(ListingBelowForm, EndsThePageBeforeALineThatWouldNotFitOnIt) {
    LineNames lines;
    lines.name(1, "Linka 12345");  // 11 characters
    std::vector<TestLeg> legs = rideLegsOf(17);
    legs.push_back(TestLeg{1, 19, 486 + 1000, 1488});  // after a wait of 1000 minutes
    const Journey route = journeyOf(1, 450, legs, 1038);
    const LegColumns columns = legColumns(route, lines);
    ASSERT_EQ(legLine(route.legs[0], columns, lines).size(), 79U);
    ASSERT_EQ(legLine(route.legs[17], columns, lines).size(), 80U);
    listUntilKeysRunOut(route, "", lines);  // to the first pause
    EXPECT_EQ(row(6), padded("Ze zastávky číslo 1:"));
    EXPECT_EQ(row(23), padded(cp852ToUtf8(legLine(route.legs[16], columns, lines))));
    EXPECT_EQ(row(24), padded("Stiskněte klávesu..."));  // right below it
    EXPECT_EQ(row(25), padded(""));
}

// F7 comes as 0 and its scan code ("A"): one key press, which turns one page.
TEST_F(ListingBelowForm, AFunctionKeyAtThePromptTurnsOnePage) {
    using namespace std::string_literals;
    const Journey route = ridesOf(40);
    device.type("\0A"s);
    EXPECT_THROW(listRoute(console, route), ScriptExhausted);
    for (int i = 19; i <= 37; ++i) {
        EXPECT_EQ(row(6 + i - 19), legRow(route, i)) << i;
    }
    EXPECT_EQ(row(25), padded("Stiskněte klávesu..."));
}

TEST(ListingPauses, EachPauseAndTheEndTakeAFunctionKeyWhole) {
    using namespace std::string_literals;
    ScriptedDevice device(80, 25);
    Console console(device);
    console.setWindow(1, 6, 80, 25);
    device.type("\0A\0H\0P7"s);  // F7 and two arrows for the two pauses and the end
    listRoute(console, ridesOf(37));
    EXPECT_EQ(device.keysLeft(), 1U);
    EXPECT_EQ(console.readKey(), '7');
}

TEST(ListingPauses, TakeOneKeyEachWhenTheCounterEqualsThePageSize) {
    struct Case {
        int screenRows;
        int windowTop;
        int windowBottom;
        int legs;
        std::size_t keysTaken;  // the pauses and the final key
    } cases[] = {
        {25, 6, 25, 17, 1},
        {25, 6, 25, 18, 2},  // a pause after the last leg is still taken
        {25, 6, 25, 36, 2},
        {25, 6, 25, 37, 3},
        {50, 6, 50, 42, 1},
        {50, 6, 50, 43, 2},
        {50, 6, 50, 87, 3},
        {25, 24, 25, 5, 1},
        {25, 25, 25, 5, 1},  // too small: the counter is
                             // past the page size
        {25, 6, 25, 0, 1},
    };
    for (const Case& c : cases) {
        ScriptedDevice device(80, c.screenRows);
        Console console(device);
        console.setWindow(1, c.windowTop, 80, c.windowBottom);
        device.type("abcdefgh");
        listRoute(console, ridesOf(c.legs));
        EXPECT_EQ(8 - device.keysLeft(), c.keysTaken)
            << "rows " << c.windowTop << "-" << c.windowBottom << ", " << c.legs << " legs";
    }
}

}  // namespace
}  // namespace jizdoplan
