// A named line is shown by its name on every map: in the legend, in the titles of its
// segments and in a route's marks; a line without a name by its number, as always.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "core/stop_names.hpp"
#include "network/network.hpp"
#include "network/stop_coordinates.hpp"
#include "search/travel_mode.hpp"
#include "tools/drawn_map.hpp"
#include "tools/map/map_query.hpp"
#include "tools/map/network_map.hpp"
#include "tools/map/reach_map.hpp"
#include "tools/map/route_map.hpp"
#include "tools/map/stop_labels.hpp"

namespace jizdoplan {
namespace {

// The texts of the legend's rows of lines, in the order drawn.
std::vector<std::string> legendLines(const std::string& svg) {
    static const std::regex row(
        R"re(<line class="legenda-linka" x1="([\d.]+)"[^\n]*?<text x="([\d.]+)" y="([\d.]+)">(Linka [^<]*)</text>)re");
    std::vector<std::string> texts;
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), row); it != std::sregex_iterator();
         ++it) {
        texts.push_back((*it)[4]);
    }
    return texts;
}

// The titles that the lines' segments carry, e.g. "Linka 2A: 1 – 2, 4 min".
std::vector<std::string> segmentTitles(const std::string& svg) {
    static const std::regex title(R"re(<line class="linka-\d+"[^>]*><title>([^<]*)</title>)re");
    std::vector<std::string> titles;
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), title);
         it != std::sregex_iterator(); ++it) {
        titles.push_back((*it)[1]);
    }
    return titles;
}

// Three stops, line 1 from 1 to 2, line 2 from 2 to 3: line 1 named, line 2 not, line 3
// named but without segments.
struct TwoLines {
    Network network{};
    StopCoordinates coords = StopCoordinates(MAX_STOPS + 1);
    LineNames lineNames;

    TwoLines() {
        coords[2] = {10, 8};
        coords[3] = {20, 0};
        network.setSegment(1, 1, 1, 2, 4);
        network.setSegment(2, 1, 2, 3, 3);
        lineNames.name(1, "2A");
        lineNames.name(3, "N7");
    }
};

TEST(MapLineNamesTest, EveryMapShowsANamedLineByItsNameAndTheOthersByTheirNumbers) {
    const TwoLines town;
    const Query trip = std::get<Query>(parseRouteQuery("1 3 1,5 10 7 30"));
    Journey route{1, 3, 450, 462, 12, 0, {}};
    route.legs = {{1, 1, 2, 452, 456, 2}, {2, 2, 3, 459, 462, 3}};
    const Query reach = std::get<Query>(parseReachQuery("1 1,5 10 7 30"));
    const ReachTimes times{std::nullopt, 0, 6, 12};
    const std::vector<std::pair<std::string, std::string>> maps{
        {"network", networkMapSvg(town.network, town.coords, 3, {}, town.lineNames)},
        {"route", routeMapSvg(town.network, town.coords, trip, route, {}, town.lineNames)},
        {"reach", reachMapSvg(town.network, town.coords, reach, times, {}, town.lineNames)}};
    for (const auto& [what, svg] : maps) {
        EXPECT_EQ(legendLines(svg), (std::vector<std::string>{"Linka 2A", "Linka 2"})) << what;
        EXPECT_EQ(segmentTitles(svg),
                  (std::vector<std::string>{"Linka 2A: 1 – 2, 4 min", "Linka 2: 2 – 3, 3 min"}))
            << what;
    }
    std::vector<std::string> marks;
    for (const testing::DrawnLabelBox& label : testing::drawnLabelBoxes(maps[1].second)) {
        marks.push_back(label.text);
    }
    EXPECT_EQ(marks,
              (std::vector<std::string>{"07:32 linka 2A", "07:39 linka 2", "07:42 příjezd"}));
    // The route's legs keep their line numbers for whoever reads the map back.
    EXPECT_NE(maps[1].second.find("data-linka=\"1\""), std::string::npos);
}

// A name is text, not markup, wherever the map shows it; without names the numbers stand.
TEST(MapLineNamesTest, ANameIsEscapedAsTextAndNoNamesLeaveTheNumbers) {
    TwoLines town;
    town.lineNames.name(2, "A&B <x>");
    const Query trip = std::get<Query>(parseRouteQuery("1 3 1,5 10 7 30"));
    Journey route{1, 3, 450, 462, 12, 0, {}};
    route.legs = {{2, 2, 3, 459, 462, 9}};
    const std::string named =
        routeMapSvg(town.network, town.coords, trip, route, {}, town.lineNames);
    EXPECT_EQ(legendLines(named),
              (std::vector<std::string>{"Linka 2A", "Linka A&amp;B &lt;x&gt;"}));
    EXPECT_NE(named.find(">07:39 linka A&amp;B &lt;x&gt;</text>"), std::string::npos);
    EXPECT_EQ(named.find("<x>"), std::string::npos);

    const std::string numbered = routeMapSvg(town.network, town.coords, trip, route);
    EXPECT_EQ(legendLines(numbered), (std::vector<std::string>{"Linka 1", "Linka 2"}));
    EXPECT_NE(numbered.find(">07:39 linka 2</text>"), std::string::npos);
}

// Many lines take columns in the legend: a long name widens every column so that no row
// runs into the next column's, while numbers alone keep the columns as narrow as ever.
TEST(MapLineNamesTest, TheLegendsColumnsMakeRoomForTheLongestName) {
    Network network(declaredLimits(40, 20));
    std::vector<StopCoord> coords(41);
    for (int stop = 1; stop <= 40; ++stop) {
        coords[static_cast<std::size_t>(stop)] = {(stop % 8) * 400, (stop / 8) * 400};
    }
    for (int line = 1; line <= 20; ++line) {
        network.setSegment(line, 1, line, line + 1, 2);
    }
    LineNames lineNames;
    lineNames.name(7, "Nádraží – Univerzita Skvrňany");  // 29 characters
    lineNames.name(12, "N7");
    for (const bool named : {false, true}) {
        const std::string svg =
            networkMapSvg(network, coords, 40, {}, named ? lineNames : LineNames{});
        static const std::regex row(
            R"re(<line class="legenda-linka" x1="([\d.]+)" y1="([\d.]+)"[^\n]*?<text x="([\d.]+)" y="[\d.]+">([^<]*)</text>)re");
        struct Row {
            double symbol, y, text;
            std::string label;
        };
        std::vector<Row> rows;
        for (auto it = std::sregex_iterator(svg.begin(), svg.end(), row);
             it != std::sregex_iterator(); ++it) {
            const std::smatch& m = *it;
            rows.push_back({std::stod(m[1]), std::stod(m[2]), std::stod(m[3]), m[4]});
        }
        ASSERT_EQ(rows.size(), 20U) << named;
        EXPECT_EQ(rows[6].label, named ? "Linka Nádraží – Univerzita Skvrňany" : "Linka 7");
        double columnsFrom = 0.0;  // the left of the second column
        for (const Row& a : rows) {
            if (a.symbol > rows.front().symbol && columnsFrom == 0.0) {
                columnsFrom = a.symbol;
            }
            for (const Row& b : rows) {
                // A row's text ends before any row to its right on the same line begins.
                if (b.y == a.y && b.symbol > a.symbol) {
                    EXPECT_LT(a.text + map::textWidth(a.label, 14), b.symbol)
                        << a.label << " runs into " << b.label;
                }
            }
        }
        if (!named) {
            EXPECT_EQ(columnsFrom - rows.front().symbol, 130.0);
        }
    }
}

}  // namespace
}  // namespace jizdoplan
