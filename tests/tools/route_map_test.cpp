/*
 * Checks the route map, the SVG of one planned journey over the whole network. A query is parsed
 * and planned, and the resulting journey is drawn; small readers then pull legs, time labels and
 * captions out of the SVG text with regular expressions. The tests compare these with the journey
 * itself and with the small city's known timetable. The last test looks only at the layout, and
 * runs on the bundled city as well.
 */
#include "tools/map/route_map.hpp"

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
#include "search/travel_mode.hpp"
#include "tools/drawn_map.hpp"
#include "tools/map/map_canvas.hpp"
#include "tools/map/map_query.hpp"
#include "tools/small_city.hpp"

namespace jizdoplan {
namespace {

using testing::dataValue;
using testing::DrawnCircle;
using testing::drawnStopCircles;

struct DrawnLeg {
    std::string attributes;  // of the leg's group
    std::string stroke;      // its first, coloured stroke
    double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
};

// Returns the legs in document order. The pattern expects the first line directly inside the group
// and its coordinates in the order x1, y1, x2, y2; a leg written otherwise is left out, so callers
// check the count. Further strokes of the same leg are not read.
std::vector<DrawnLeg> drawnLegs(const std::string& svg) {
    static const std::regex leg(
        R"re(<g class="usek"([^>]*)>(<line [^>]*x1="([-\d.]+)" y1="([-\d.]+)" x2="([-\d.]+)" y2="([-\d.]+)"[^>]*>))re");
    std::vector<DrawnLeg> legs;
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), leg); it != std::sregex_iterator();
         ++it) {
        const std::smatch& m = *it;
        // Groups are numbered by their opening bracket: 2 is the whole line element and 3 to 6 are
        // the coordinates nested inside it.
        legs.push_back(
            {m[1], m[2], std::stod(m[3]), std::stod(m[4]), std::stod(m[5]), std::stod(m[6])});
    }
    return legs;
}

// A time label beside a stop: x and y are the corner of its background rectangle from which width
// and height extend, and text is its first line only.
struct DrawnLabel {
    int stop = 0;
    double x = 0.0, y = 0.0, width = 0.0, height = 0.0;
    std::string text;
};

std::vector<DrawnLabel> drawnLabels(const std::string& svg) {
    static const std::regex label(
        R"re(<g class="znacka" data-zastavka="(\d+)"><rect x="([-\d.]+)" y="([-\d.]+)" width="([\d.]+)" height="([\d.]+)"[^>]*/><text[^>]*>([^<]*)</text>)re");
    std::vector<DrawnLabel> labels;
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), label);
         it != std::sregex_iterator(); ++it) {
        const std::smatch& m = *it;
        labels.push_back({std::stoi(m[1]), std::stod(m[2]), std::stod(m[3]), std::stod(m[4]),
                          std::stod(m[5]), m[6]});
    }
    return labels;
}

// Caption lines in document order: the query first, then the total time or the notice that there
// is no route.
std::vector<std::string> captions(const std::string& svg) {
    static const std::regex caption(R"re(<text class="popisek"[^>]*>([^<]*)</text>)re");
    std::vector<std::string> texts;
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), caption);
         it != std::sregex_iterator(); ++it) {
        texts.push_back((*it)[1]);
    }
    return texts;
}

// The entries are origin, destination, walking speed, minutes on foot, hour and minute, so "1 5 1
// 10 7 0" goes from 1 to 5 at 7:00.
Query queryOf(const std::string& entries) {
    const auto parsed = parseRouteQuery(entries);
    // A fatal assertion cannot be used in a function that returns a value. This one reports the
    // entries, and std::get below then throws if they were rejected.
    EXPECT_TRUE(std::holds_alternative<Query>(parsed)) << entries;
    return std::get<Query>(parsed);
}

// The route of a query as the tool draws it, with the route that the search found.
struct RouteDrawing {
    // Empty when the search found no route; the map is drawn all the same.
    std::optional<Journey> route;
    std::string svg;
};

RouteDrawing draw(const std::filesystem::path& baseDir, const std::string& entries) {
    PlanningCore search(baseDir);
    search.loadLines();
    const Query query = queryOf(entries);
    // The drawing needs the finished route, so the SVG starts empty and is filled in the next
    // step.
    RouteDrawing drawing{search.plan(query), ""};
    drawing.svg =
        routeMapSvg(search.network(), readStopCoordinates(baseDir, search.network().limits()),
                    query, drawing.route);
    return drawing;
}

// The coordinates were read back from decimal text, so they are compared with a tolerance instead
// of for equality.
bool near(double x, double y, const DrawnCircle& stop) {
    return std::hypot(x - stop.x, y - stop.y) < 0.05;
}

class RouteMapTest : public ::testing::Test {
protected:
    // These members depend on their order: the city writes its files, the drawing reads them, and
    // the circles are read from the drawing. They are initialised as declared, so moving one up
    // would use another before it exists.
    fixtures::SmallCity city;
    RouteDrawing drawing = draw(city.base(), "1 5 1 10 7 0");
    std::map<int, DrawnCircle> stops = drawnStopCircles(drawing.svg);
};

TEST_F(RouteMapTest, EachLegIsDrawnAsTheSearchFoundItFromStopToStop) {
    ASSERT_TRUE(drawing.route);
    const Journey& route = *drawing.route;
    const std::vector<DrawnLeg> legs = drawnLegs(drawing.svg);
    // Must stop the test on a mismatch, because the loop indexes both lists with the same i.
    ASSERT_EQ(legs.size(), route.legs.size());
    for (std::size_t i = 0; i < legs.size(); ++i) {
        const JourneyLeg& leg = route.legs[i];
        const DrawnLeg& drawn = legs[i];
        const bool walk = leg.onFoot();
        SCOPED_TRACE("leg " + std::to_string(i + 1) + ": " + drawn.attributes);
        EXPECT_EQ(dataValue(drawn.attributes, "druh"), walk ? "pesky" : "linka");
        EXPECT_EQ(dataValue(drawn.attributes, "linka"), walk ? "" : std::to_string(leg.mode));
        EXPECT_EQ(dataValue(drawn.attributes, "z"), std::to_string(leg.from));
        EXPECT_EQ(dataValue(drawn.attributes, "do"), std::to_string(leg.to));
        EXPECT_EQ(dataValue(drawn.attributes, "odjezd"), std::to_string(leg.departure));
        EXPECT_EQ(dataValue(drawn.attributes, "prijezd"), std::to_string(leg.arrival));
        // A walk starts without waiting, so its wait is expected as 0 whatever the leg itself
        // holds.
        EXPECT_EQ(dataValue(drawn.attributes, "cekani"), std::to_string(walk ? 0 : leg.wait));
        EXPECT_TRUE(near(drawn.x1, drawn.y1, stops[leg.from]));
        EXPECT_TRUE(near(drawn.x2, drawn.y2, stops[leg.to]));
        // Rides in the line's own colour, walks dashed.
        EXPECT_EQ(drawn.stroke.find("stroke-dasharray") != std::string::npos, walk);
        if (!walk) {
            EXPECT_NE(drawn.stroke.find(std::string("stroke=\"") + map::lineColour(leg.mode)),
                      std::string::npos);
        }
    }
    // The fixture's route: line 1 twice, a change to line 2, a walk at the end.
    std::vector<std::string> shape;
    shape.reserve(legs.size());
    for (const DrawnLeg& drawn : legs) {
        shape.push_back(dataValue(drawn.attributes, "linka") + ":" +
                        dataValue(drawn.attributes, "z") + "-" + dataValue(drawn.attributes, "do"));
    }
    EXPECT_EQ(shape, (std::vector<std::string>{"1:1-2", "1:2-3", "2:3-4", ":4-5"}));
}

TEST_F(RouteMapTest, BoardingEveryChangeAndAlightingAreMarkedWithTimeAndLine) {
    std::set<std::pair<int, std::string>> marks;
    for (const DrawnLabel& label : drawnLabels(drawing.svg)) {
        marks.insert({label.stop, label.text});
    }
    const std::set<std::pair<int, std::string>> expected{
        {1, "07:05 linka 1"}, {3, "07:17 linka 2"}, {4, "07:21 pěšky"}, {5, "07:29 příchod"}};
    EXPECT_EQ(marks, expected);
    // The wait before each boarding on the mark's second line: the headways of 5 and 6.
    std::vector<std::string> waits;
    static const std::regex wait(R"re(<text[^>]*class="cekani"[^>]*>([^<]*)</text>)re");
    for (auto it = std::sregex_iterator(drawing.svg.begin(), drawing.svg.end(), wait);
         it != std::sregex_iterator(); ++it) {
        waits.push_back((*it)[1]);
    }
    // Four legs give only two waits: 7:00 + 5 is the boarding at 7:05, and arriving at 7:11 + 6 is
    // the one at 7:17. Riding on through stop 2 and the final walk add none.
    EXPECT_EQ(waits, (std::vector<std::string>{"čekání 5 min", "čekání 6 min"}));
    for (const int stop : {1, 3, 4, 5}) {
        EXPECT_NE(stops[stop].classes.find("oznacena"), std::string::npos) << stop;
    }
    EXPECT_EQ(stops[2].classes.find("oznacena"), std::string::npos);
}

TEST_F(RouteMapTest, PastMidnightTheTimesCountOnWhileTheLabelsShowTheClock) {
    const RouteDrawing late = draw(city.base(), "1 5 1 10 23 55");
    const std::vector<DrawnLeg> legs = drawnLegs(late.svg);
    ASSERT_EQ(legs.size(), 4U);
    // 23:55 is minute 1435; the 5 minutes of waiting make 1440, which is not wrapped to 0. The
    // journey takes 29 minutes in all, so it ends at 1435 + 29 = 1464, shown on the clock as
    // 00:24.
    EXPECT_EQ(dataValue(legs.front().attributes, "odjezd"), "1440");
    EXPECT_EQ(dataValue(legs.back().attributes, "prijezd"), "1464");
    std::set<std::string> texts;
    for (const DrawnLabel& label : drawnLabels(late.svg)) {
        texts.insert(label.text);
    }
    EXPECT_TRUE(texts.count("00:00 linka 1")) << *texts.begin();
    EXPECT_TRUE(texts.count("00:24 příchod")) << *texts.rbegin();
}

TEST_F(RouteMapTest, CaptionGivesTheQueryAndTheTotalOrTheNotice) {
    EXPECT_EQ(captions(drawing.svg),
              (std::vector<std::string>{
                  "Ze zastávky 1 do zastávky 5, odjezd 07:00, chůze 1,00 m/s, nejvýše 10 min pěšky",
                  "Celkový čas cesty: 0 hod 29 min"}));

    // Stop 6 lies too far away to be reached. The map then has no legs or time labels, but still
    // shows all 60 stops and puts the notice in place of the total.
    const RouteDrawing none = draw(city.base(), "1 6 1 10 7 0");
    EXPECT_FALSE(none.route);
    EXPECT_EQ(captions(none.svg)[1], "Cesta podle vašich požadavků neexistuje!");
    EXPECT_TRUE(drawnLegs(none.svg).empty());
    EXPECT_TRUE(drawnLabels(none.svg).empty());
    EXPECT_EQ(drawnStopCircles(none.svg).size(), 60U);
}

// With names, each stop's name beside it: the stops on the route in the usual colour, the
// others faded as the lines off the route are.
TEST_F(RouteMapTest, NamesTheStopsFadedOffTheRoute) {
    // The fixture's own drawing was made before this file existed, which lets the check further
    // down use it as the map without names.
    city.write("zastavky.txt", "1 Pošta\n2 Škola\n5 Kino\n60 Zahrádky\n");
    PlanningCore search(city.base());
    search.loadLines();
    const Query query = queryOf("1 5 1 10 7 0");
    const std::string svg =
        routeMapSvg(search.network(), readStopCoordinates(city.base(), search.network().limits()),
                    query, search.plan(query), search.names());
    std::map<int, std::pair<std::string, bool>> names;
    for (const testing::DrawnName& name : testing::drawnNames(svg)) {
        names[name.stop] = {name.text, name.faded};
    }
    // Stop 2 has no time label, yet its name is not faded, because the route passes through it.
    // Stops 3 and 4 are on the route too, but have no name in the file and so no entry.
    EXPECT_EQ(names, (std::map<int, std::pair<std::string, bool>>{{1, {"Pošta", false}},
                                                                  {2, {"Škola", false}},
                                                                  {5, {"Kino", false}},
                                                                  {60, {"Zahrádky", true}}}));
    EXPECT_TRUE(testing::drawnNames(drawing.svg).empty());  // no names file, no names
    // The legend tells the route's bold rides from the faded network.
    EXPECT_NE(svg.find(">Tučně: jízda po nalezené cestě<"), std::string::npos);
    EXPECT_NE(svg.find(">Slabě: ostatní úseky linek<"), std::string::npos);
}

// No label covers another label or a stop, and every one stays on the page: on the
// fixture, and on the bundled city for the README's route and routes that change and walk.
TEST(RouteMapLabelsTest, CoverNoOtherLabelNoStopAndStayOnThePage) {
    const fixtures::SmallCity city;
    const std::vector<std::pair<std::filesystem::path, std::string>> queries{
        {city.base(), "1 5 1 10 7 0"},          {JIZDO_SOURCE_DIR, "9 30 1,5 10 7 30"},
        {JIZDO_SOURCE_DIR, "1 45 1,5 20 7 30"}, {JIZDO_SOURCE_DIR, "59 58 1,5 30 22 50"},
        {JIZDO_SOURCE_DIR, "60 19 1 40 6 0"},
    };
    for (const auto& [dir, entries] : queries) {
        SCOPED_TRACE(entries);
        const RouteDrawing drawing = draw(dir, entries);
        ASSERT_TRUE(drawing.route);
        // The match refers to characters inside drawing.svg, so the drawing must outlive it and
        // stay unchanged.
        std::smatch size;
        ASSERT_TRUE(std::regex_search(drawing.svg, size,
                                      std::regex(R"re(<svg [^>]*width="(\d+)" height="(\d+)")re")));
        const std::vector<DrawnLabel> labels = drawnLabels(drawing.svg);
        // A route has at least a label where it starts and one where it ends. This also keeps the
        // loops below from passing with nothing to check.
        EXPECT_GE(labels.size(), 2U);
        for (std::size_t i = 0; i < labels.size(); ++i) {
            const DrawnLabel& a = labels[i];
            EXPECT_GE(a.x, 0.0) << a.text;
            EXPECT_GE(a.y, 0.0) << a.text;
            EXPECT_LE(a.x + a.width, std::stod(size[1])) << a.text;
            EXPECT_LE(a.y + a.height, std::stod(size[2])) << a.text;
            // Starting at i + 1 compares each pair once and never a label with itself.
            for (std::size_t j = i + 1; j < labels.size(); ++j) {
                const DrawnLabel& b = labels[j];
                // Two rectangles overlap only if they do so in both directions. The comparisons
                // are strict, so labels may share an edge: one ending at x = 10 does not cover one
                // that begins at 10.
                EXPECT_FALSE(a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
                             b.y < a.y + a.height)
                    << a.text << " covers " << b.text;
            }
            for (const auto& [number, stop] : drawnStopCircles(drawing.svg)) {
                // Clamping the circle's centre to the rectangle gives the label's nearest point.
                // For a label over x 10 to 50 and y 20 to 30 and a stop at (5, 25) that is (10,
                // 25), a distance of 5: enough for another stop of radius 4, but not for the
                // label's own, which needs 7. A centre inside the label gives 0 and fails.
                const double nearestX = std::clamp(stop.x, a.x, a.x + a.width);
                const double nearestY = std::clamp(stop.y, a.y, a.y + a.height);
                // Clear of its own stop's thick ring, not only of the circle.
                const double clearance = number == a.stop ? stop.radius + 3.0 : stop.radius;
                EXPECT_GE(std::hypot(stop.x - nearestX, stop.y - nearestY), clearance)
                    << a.text << " covers stop " << number;
            }
        }
    }
}

}  // namespace
}  // namespace jizdoplan
