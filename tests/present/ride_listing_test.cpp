#include "present/ride_listing.hpp"

#include <gtest/gtest.h>

#include <string>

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
    for (int k = 0; k < 11; ++k) {
        legs.push_back({4, 41 + k, 1430 + k, 1431 + k});
    }
    legs.push_back({4, 52, 1441, 1445});
    return journeyOf(60, 450, legs, 995);
}

class RideListing : public ::testing::Test {
protected:
    RideListing() { console.setWindow(1, 6, 80, 25); }

    std::string row(int y) const { return rowText(console.screen(), y); }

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

// As the listing by stops: the header, the titles and the rides fill the window's page,
// the prompt on its last row waits for a key.
TEST_F(RideListing, PausesWhenTheWindowIsFull) {
    std::vector<TestLeg> walks;
    walks.reserve(20);
    for (int k = 0; k < 20; ++k) {
        walks.push_back({MODE_WALK, k % 2 == 0 ? 2 : 1, 450 + 2 * k, 452 + 2 * k});
    }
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
