/*
 * Checks the reach map, the SVG that colours stops by how long the journey from one origin takes.
 * The shared fixture plans a journey from stop 1 to each stop of the small city, keeps the totals
 * in a table indexed by stop number and draws the map once. The tests then read circles, legend
 * rows and labels back out of the SVG text and compare them with those totals. One test fills the
 * table by hand instead, to reach bands that the small city's journeys never come to.
 */
#include "tools/map/reach_map.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "network/stop_coordinates.hpp"
#include "planning/planning_core.hpp"
#include "tools/drawn_map.hpp"
#include "tools/map/map_query.hpp"
#include "tools/small_city.hpp"

namespace jizdoplan {
namespace {

using testing::dataValue;
using testing::drawnStopCircles;

// The band is the whole tens of minutes, capped at 5: 49 gives 4, while 60 and 1439 would give 6
// and 143 but stay at 5.
TEST(ReachBandTest, TenMinutesEachAndTheLastTakesTheRest) {
    const std::vector<std::pair<int, int>> cases{{0, 0},  {9, 0},  {10, 1}, {19, 1},  {49, 4},
                                                 {50, 5}, {59, 5}, {60, 5}, {1439, 5}};
    for (const auto& [minutes, band] : cases) {
        EXPECT_EQ(reachBand(minutes), band) << minutes;
    }
}

class ReachMapTest : public ::testing::Test {
protected:
    ReachMapTest() {
        PlanningCore search(city.base());
        search.loadLines();
        // The entries are the origin, walking speed, minutes on foot, hour and minute. std::get
        // throws if the parser returned anything but a Query, so a rejected entry fails the test
        // here.
        query = std::get<Query>(parseReachQuery("1 1 10 7 0"));
        // The origin is planned as a destination too, which gives it its total of 0.
        for (int stop = 1; stop <= MAX_STOPS; ++stop) {
            query.destination = static_cast<std::uint8_t>(stop);
            // A stop without a route keeps its empty entry, and that is what the map shows as
            // unreachable.
            if (const auto route = search.plan(query)) {
                times[static_cast<std::size_t>(stop)] = route->totalMinutes;
            }
        }
        // The loop leaves MAX_STOPS as the destination, so the query is pointed back at its origin
        // before it is drawn and reused by the tests.
        query.destination = query.origin;
        svg =
            reachMapSvg(search.network(),
                        readStopCoordinates(city.base(), search.network().limits()), query, times);
    }

    fixtures::SmallCity city;
    Query query;
    // Stop numbers start at 1 and index the table directly, hence the extra entry; index 0 stays
    // empty.
    ReachTimes times = ReachTimes(MAX_STOPS + 1);
    std::string svg;
};

TEST_F(ReachMapTest, EachStopShowsItsTotalInItsBandAndStopsWithoutARouteAreGrey) {
    // The fixture's totals from stop 1, and none for the far stops.
    const std::map<int, int> expected{{1, 0}, {2, 8}, {3, 11}, {4, 21}, {5, 29}};
    // Groups the reached stops by fill, so the number of keys is the number of different colours
    // in use.
    std::map<std::string, std::set<int>> stopsOfFill;
    for (const auto& [stop, circle] : drawnStopCircles(svg)) {
        SCOPED_TRACE("stop " + std::to_string(stop) + ": " + circle.classes);
        const auto total = expected.find(stop);
        ASSERT_EQ(times[static_cast<std::size_t>(stop)].has_value(), total != expected.end());
        // Comparing two truth values checks both that stop 1 carries the origin's class and that
        // no other drawn stop does.
        EXPECT_EQ(circle.classes.find("vychozi") != std::string::npos, stop == 1);
        if (total == expected.end()) {
            EXPECT_NE(circle.classes.find("nedostupna"), std::string::npos);
            EXPECT_EQ(dataValue(circle.attributes, "minuty"), "");
            EXPECT_EQ(circle.fill, "#bbbbbb");
            continue;
        }
        EXPECT_EQ(times[static_cast<std::size_t>(stop)], total->second);
        EXPECT_EQ(dataValue(circle.attributes, "minuty"), std::to_string(total->second));
        EXPECT_NE(circle.classes.find("pasmo-" + std::to_string(reachBand(total->second))),
                  std::string::npos);
        stopsOfFill[circle.fill].insert(stop);
    }
    // One fill per band, none of them grey.
    const std::map<std::string, std::set<int>>::size_type bands = 3;
    // Totals 0 and 8 fall in band 0, 11 in band 1, 21 and 29 in band 2. The count also fails if no
    // circle was read at all, when the loop above would have checked nothing.
    EXPECT_EQ(stopsOfFill.size(), bands);
    EXPECT_EQ(stopsOfFill.count("#bbbbbb"), 0U);
}

TEST_F(ReachMapTest, LegendGivesEachBandUpToTheFarthestStopInItsFill) {
    static const std::regex row(
        R"re(<circle [^>]*fill="([^"]+)"[^>]*/><text[^>]*>([^<]*)</text>)re");
    // Only the legend's group is searched, since the pattern could also match circles elsewhere in
    // the drawing. The cut ends at the first closing tag, so the legend must hold no nested group.
    const auto from = svg.find("<g id=\"legenda\">");
    const std::string legend = svg.substr(from, svg.find("</g>", from) - from);
    std::vector<std::pair<std::string, std::string>> rows;
    for (auto it = std::sregex_iterator(legend.begin(), legend.end(), row);
         it != std::sregex_iterator(); ++it) {
        // The pattern meets the fill before the text; the pair is turned round to put the label
        // first.
        rows.emplace_back((*it)[2], (*it)[1]);
    }
    const auto stopsCircles = drawnStopCircles(svg);
    // The farthest stop takes 29 minutes, so the rows end with band 2 and no row for 30 minutes or
    // more may appear. Comparing vectors also fixes the order of the rows.
    const std::vector<std::pair<std::string, std::string>> expected{
        {"Výchozí zastávka 1", stopsCircles.at(1).fill},
        {"0–9 min", stopsCircles.at(1).fill},
        {"10–19 min", stopsCircles.at(3).fill},
        {"20–29 min", stopsCircles.at(4).fill},
        {"Cesta neexistuje", "#bbbbbb"}};
    EXPECT_EQ(rows, expected);
    // The origin's row shows the origin's thick black ring.
    EXPECT_NE(legend.find("stroke=\"#000000\" stroke-width=\"4\"/><text"), std::string::npos);
}

// Beside each reached stop its minutes, after its name where it has one; an unreached stop
// keeps only its name, faded.
TEST_F(ReachMapTest, EachStopIsLabelledWithItsNameAndMinutes) {
    // The fixture has already loaded its data, so a second search is needed to pick up the names.
    // The first name holds characters that SVG text must escape.
    city.write("zastavky.txt", "2 Pošta & <Kino>\n6 Samota\n");
    PlanningCore search(city.base());
    search.loadLines();
    const std::string named =
        reachMapSvg(search.network(), readStopCoordinates(city.base(), search.network().limits()),
                    query, times, search.names());
    std::map<int, std::string> labels;
    for (const testing::DrawnName& label : testing::drawnNames(named)) {
        labels[label.stop] = label.text + (label.faded ? " (faded)" : "");
    }
    // The whole map is compared, so a label at any of the stops 7 to 60, which have neither name
    // nor route, would fail the test.
    EXPECT_EQ(labels, (std::map<int, std::string>{{1, "0 min"},
                                                  {2, "Pošta &amp; &lt;Kino&gt; 8 min"},
                                                  {3, "11 min"},
                                                  {4, "21 min"},
                                                  {5, "29 min"},
                                                  {6, "Samota (faded)"}}));
}

// Relative luminance of a colour "#rrggbb", as the contrast of colours is measured.
double luminance(const std::string& colour) {
    double sum = 0.0;
    const double weights[] = {0.2126, 0.7152, 0.0722};
    for (int i = 0; i < 3; ++i) {
        // Takes two hex digits per channel, skipping the "#". For "#bbbbbb" each is 187 / 255 =
        // 0.733, which the power curve turns into about 0.497; the weights add up to 1, so that is
        // also the grey's luminance.
        const double c =
            std::stoi(colour.substr(1 + 2 * static_cast<std::size_t>(i), 2), nullptr, 16) / 255.0;
        sum += weights[i] * (c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4));
    }
    return sum;
}

// The two nearest bands, both dark, must still tell apart on a small circle.
TEST_F(ReachMapTest, TheNearestBandsDifferInLightnessAtLeastTwoToOne) {
    const auto circles = drawnStopCircles(svg);
    const double nearest = luminance(circles.at(2).fill);  // 8 minutes
    const double next = luminance(circles.at(3).fill);     // 11 minutes
    // The second band must be the lighter one, or the ratio falls below 1. With a nearest
    // luminance of 0.05, the next needs at least 0.15: 0.20 / 0.10 = 2.
    EXPECT_GE((next + 0.05) / (nearest + 0.05), 2.0);
}

TEST(ReachMapBandsTest, TheLastBandIsOpenAndEverySixColoursDiffer) {
    const fixtures::SmallCity city;
    PlanningCore search(city.base());
    search.loadLines();
    Query query = std::get<Query>(parseReachQuery("1 1 10 7 0"));
    ReachTimes times(MAX_STOPS + 1);
    for (int stop = 1; stop <= 12; ++stop) {
        // Stops 1 to 6 get 0 to 50 minutes, one stop for each band; stops 7 to 12 get 60 to 110
        // and all belong to the open last band. Later stops stay empty.
        times[static_cast<std::size_t>(stop)] = (stop - 1) * 10;  // stop 12: 110 minutes
    }
    const std::string svg =
        reachMapSvg(search.network(), readStopCoordinates(city.base(), search.network().limits()),
                    query, times);
    std::set<std::string> fills;
    for (int stop = 1; stop <= 6; ++stop) {
        fills.insert(drawnStopCircles(svg).at(stop).fill);
    }
    // A set keeps equal fills once, so six entries mean that no two bands share a colour.
    EXPECT_EQ(fills.size(), 6U);
    EXPECT_EQ(drawnStopCircles(svg).at(12).fill, drawnStopCircles(svg).at(6).fill);
    EXPECT_NE(svg.find(">50 min a více</text>"), std::string::npos);
    EXPECT_EQ(svg.find("50–59 min"), std::string::npos);
}

}  // namespace
}  // namespace jizdoplan
