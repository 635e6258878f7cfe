#include "present/ride_listing.hpp"

#include <gtest/gtest.h>

#include <string>

#include "search/travel_mode.hpp"
#include "support/screen_rows.hpp"
#include "support/screen_texts.hpp"
#include "support/scripted_device.hpp"

namespace jizdoplan {
namespace {

using fixtures::blanks;

const std::string TITLES =
    "Čekání  Odjezd Příjezd Jízda   Odkud                Kam                  Zast.";

// A walk, a ride of two stops after a wait, a ride past midnight; with names, one cut short
// and one of wide characters.
const std::vector<Ride> RIDES = {
    {MODE_WALK, 60, 4, 450, 463, 0, 1},
    {1, 4, 9, 468, 483, 5, 5},
    {4, 9, 52, 1430, 1445, 947, 12},
};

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
    listRides(console, RIDES, 60, 995, names);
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
    listRides(console, RIDES, 60, 995, names);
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
    listRides(console, RIDES, 60, 995, names);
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
    const std::vector<Ride> many(20, Ride{1, 1, 2, 450, 452, 0, 1});
    EXPECT_THROW(listRides(console, many, 1, 2, names), ScriptExhausted);
    EXPECT_TRUE(row(7).starts_with("Čekání"));
    EXPECT_TRUE(row(24).starts_with("        07:30  07:32   linka 1  1"));  // the 17th ride
    EXPECT_EQ(row(25), "Stiskněte klávesu..." + blanks(60));
}

}  // namespace
}  // namespace jizdoplan
