#include "present/ride_listing.hpp"

#include <gtest/gtest.h>

#include <string>

#include "core/text_columns.hpp"
#include "present/ride_text.hpp"
#include "present/rides.hpp"
#include "search/travel_mode.hpp"
#include "support/screen_rows.hpp"
#include "support/screen_texts.hpp"
#include "support/scripted_device.hpp"
#include "test_journey.hpp"

namespace jizdoplan {
namespace {

using fixtures::blanks;

const std::string TITLES =
    "Čekání  Odjezd Příjezd Jízda   Odkud                Kam                  Zast.";

// A walk, a ride of five stops after a wait, a ride of twelve past midnight.
Journey threeRides() {
    std::vector<TestLeg> legs{{MODE_WALK, 4, 450, 463}};
    legs.reserve(18);
    for (int k = 0; k < 5; ++k) {
        legs.push_back({1, k < 4 ? 5 + k : 9, 468 + 3 * k, 471 + 3 * k});
    }
    // Each leg leaves the minute the one before arrives, so all twelve join into one ride; times
    // count on past 1440, and 1445 is shown as 00:05.
    for (int k = 0; k < 11; ++k) {
        legs.push_back({4, 41 + k, 1430 + k, 1431 + k});
    }
    legs.push_back({4, 52, 1441, 1445});
    return journeyOf(60, 450, legs, 995);
}

class RideListing : public ::testing::Test {
protected:
    // The window's first row is screen row 6, so the header is read at row(6) and the titles at
    // row(7).
    RideListing() { console.setWindow(1, 6, 80, 25); }

    std::string row(int y) const { return rowText(console.screen(), y); }

    // Declared before the console, which is constructed from it.
    ScriptedDevice device{80, 25};
    Console console{device};
    StopNames names;
};

TEST_F(RideListing, OneRowPerRideWithTimesLineStopsAndWaitThenTheTotal) {
    device.type(" ");
    listRides(console, threeRides(), names);
    EXPECT_EQ(row(6), "Ze zastávky číslo 60:" + blanks(59));
    EXPECT_EQ(row(7), TITLES + blanks(2));
    EXPECT_EQ(row(8), "        07:30  07:43   pěšky   60                    4" + blanks(26));
    // Wait 468 - 463 = 5; the five legs end at 483, which is 08:03.
    EXPECT_EQ(
        row(9),
        "  5 min 07:48  08:03   linka 1  4                    9                     5" + blanks(4));
    EXPECT_EQ(
        row(10),
        "947 min 23:50  00:05   linka 4  9                   52                    12" + blanks(4));
    EXPECT_EQ(row(11), blanks(80));
    EXPECT_EQ(row(12), "Celkový čas cesty: 16 hod 35 min." + blanks(47));
    EXPECT_TRUE(device.keysLeft() == 0);
}

TEST_F(RideListing, TheHeaderCutsALongWideNameShortOfTheLastColumn) {
    names.name(60, "東京駅前広場の北口東京駅前広場の北口東京駅前広場の北口東京");
    device.type(" ");
    listRides(console, threeRides(), names);
    // 22 columns before the name, 27 wide characters (54), the ellipsis and "):" make 79; a 28th
    // character would need 81.
    EXPECT_EQ(row(6),
              "Ze zastávky číslo 60 (東京駅前広場の北口東京駅前広場の北口東京駅前広場の北口…):" +
                  blanks(1));
    EXPECT_EQ(row(7), TITLES + blanks(2));
}

TEST_F(RideListing, NamesFollowTheNumbersCutToTheirColumns) {
    names.name(60, "Zahrádky u Mlýna");
    names.name(4, "Mlýn");
    names.name(9, "Tržnice & Náměstí Svobody");
    names.name(52, "東京駅前広場の北口");
    device.type(" ");
    listRides(console, threeRides(), names);
    EXPECT_EQ(row(6), "Ze zastávky číslo 60 (Zahrádky u Mlýna):" + blanks(40));
    EXPECT_EQ(row(8), "        07:30  07:43   pěšky   60 Zahrádky u Mlýna   4 Mlýn" + blanks(21));
    EXPECT_EQ(
        row(9),
        "  5 min 07:48  08:03   linka 1  4 Mlýn               9 Tržnice & Náměst…   5" + blanks(4));
    // Eight wide characters take 16 columns, the ellipsis the 17th.
    EXPECT_EQ(
        row(10),
        "947 min 23:50  00:05   linka 4  9 Tržnice & Náměst… 52 東京駅前広場の北…  12" + blanks(4));
}

// A larger network's route with named lines, on an 80 x 24 and an 80 x 25 screen: the line
// and the stops' fields widen for the whole listing, the titles with them, and the names
// give up the columns so that every row still fits.
TEST(RideListingOfALargerNetwork, WidensTheFieldsOfNumbersAndNamedLinesForTheWholeListing) {
    StopNames names;
    names.name(1234, "Masarykovo náměstí");
    names.name(9998, "Pošta");
    const LineNames lines = largerNetworkLineNames();
    const Journey route = largerNetworkRoute();
    EXPECT_EQ(rideColumns(ridesOf(route.legs), lines), (RideColumns{3, 4, 14}));
    for (const int rows : {24, 25}) {
        SCOPED_TRACE(rows);
        ScriptedDevice device(80, rows);
        Console console(device);
        console.setWindow(1, 6, 80, rows);
        device.type(" ");
        listRides(console, route, names, lines);
        const auto row = [&](int y) { return rowText(console.screen(), y); };
        EXPECT_EQ(row(6), "Ze zastávky číslo 1234 (Masarykovo náměstí):" + blanks(36));
        EXPECT_EQ(row(7), "Čekání  Odjezd Příjezd Jízda     Odkud" + blanks(15) + "Kam" +
                              blanks(17) + "Zast." + blanks(2));
        EXPECT_EQ(row(8), "  4 min 07:34  07:43   linka  2A 1234 Masarykovo ná… 9998 Pošta" +
                              blanks(12) + "2" + blanks(4));
        EXPECT_EQ(row(9),
                  "        07:43  07:50   pěšky     9998 Pošta" + blanks(13) + "7" + blanks(23));
        EXPECT_EQ(row(10), "  5 min 07:55  08:10   linka  N7    7" + blanks(16) +
                               "1234 Masarykovo ná…   1" + blanks(4));
        EXPECT_EQ(row(11), "  5 min 08:15  08:20   linka 123 1234 Masarykovo ná…   60" +
                               blanks(18) + "1" + blanks(4));
        EXPECT_EQ(row(12), blanks(80));
        EXPECT_EQ(row(13), "Celkový čas cesty:  0 hod 50 min." + blanks(47));
        EXPECT_EQ(device.keysLeft(), 0U);
    }
}

// The widths the rides of a journey need, and the columns their names keep.
TEST(RideColumns, WidenOnlyWhereARideNeedsMoreAndLeaveTheNamesTheRest) {
    LineNames lines;
    lines.name(1, "X");
    lines.name(2, "Noční linka 12 přes centrum");
    struct Case {
        const char* what;
        int origin;
        std::vector<TestLeg> legs;
        RideColumns columns;
    } cases[] = {
        {"the original format's largest", 60, {{4, 59, 455, 460}, {MODE_WALK, 1, 460, 470}}, {}},
        {"a one-character name", 60, {{1, 59, 455, 460}}, {}},
        {"a three-digit stop", 60, {{3, 100, 455, 460}}, {1, 3, 16}},
        {"a four-digit stop left", 1234, {{MODE_WALK, 1, 450, 460}}, {1, 4, 15}},
        {"a two-digit line", 60, {{42, 7, 455, 460}}, {2, 2, 17}},
        // A long name is cut to at most LONGEST_RIDE_LINE columns.
        {"a long name", 1234, {{2, 7, 455, 460}}, {LONGEST_RIDE_LINE, 4, 11}},
    };
    for (const Case& c : cases) {
        const RideColumns columns =
            rideColumns(ridesOf(journeyOf(c.origin, 450, c.legs).legs), lines);
        EXPECT_EQ(columns, c.columns) << c.what;
        EXPECT_LE(textColumns(rideTitles(columns)), 79) << c.what;
    }
    EXPECT_EQ(rideTitles(RideColumns{}), RIDE_TITLES);
    const Ride longNamed{2, 1234, 7, 455, 460, 5, 1};
    EXPECT_EQ(
        rideRow(longNamed, StopNames{}, {LONGEST_RIDE_LINE, 4, 11}, lines),
        "  5 min 07:35  07:40   linka Noční lin… 1234" + blanks(13) + "   7" + blanks(13) + "  1");
}

// As the listing by stops: the header, the titles and the rides fill the window's page,
// the prompt on its last row waits for a key.
TEST_F(RideListing, PausesWhenTheWindowIsFull) {
    std::vector<TestLeg> walks;
    walks.reserve(20);
    for (int k = 0; k < 20; ++k) {
        // Walks never join, so the 20 legs give 20 rows.
        walks.push_back({MODE_WALK, k % 2 == 0 ? 2 : 1, 450 + 2 * k, 452 + 2 * k});
    }
    // With no key typed, the first pause throws and leaves the full page on the screen: header,
    // titles and 17 walks in rows 6 to 24.
    EXPECT_THROW(listRides(console, journeyOf(1, 450, walks, 40), names), ScriptExhausted);
    EXPECT_TRUE(row(7).starts_with("Čekání"));
    EXPECT_EQ(row(24), "        08:02  08:04   pěšky    1                    2" + blanks(26));
    // the 17th walk
    EXPECT_EQ(row(25), "Stiskněte klávesu..." + blanks(60));
}

// The pause and the end take a function key (0 and its scan code) as one key press each.
TEST_F(RideListing, ThePauseAndTheEndTakeAFunctionKeyWhole) {
    using namespace std::string_literals;
    std::vector<TestLeg> walks;
    walks.reserve(20);
    for (int k = 0; k < 20; ++k) {
        walks.push_back({MODE_WALK, k % 2 == 0 ? 2 : 1, 450 + 2 * k, 452 + 2 * k});
    }
    device.type("\0A\0P7"s);
    listRides(console, journeyOf(1, 450, walks, 40), names);
    EXPECT_EQ(device.keysLeft(), 1U);
    EXPECT_EQ(console.readKey(), '7');
}

}  // namespace
}  // namespace jizdoplan
