/*
 * Draws maps with networkMapSvg and reads the SVG back with regular expressions, so that the
 * checks are about what stands on the page: circles, lines, legend, scale bar and names.
 * drawnStops() and drawnSegments() turn the markup into plain records, and stopAt() ties a line's
 * end to a stop by geometry. The expressions spell out tags and the order of their attributes, so
 * a change of the markup has to be carried over into them. A five-stop city serves the basic
 * rules, the bundled city the names, a network in metres the scale, and a generated town the
 * choice of colours, which is checked on the collected segments without drawing.
 */
#include "tools/map/network_map.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "network/line_files.hpp"
#include "network/names_file.hpp"
#include "tools/drawn_map.hpp"
#include "tools/large_city.hpp"
#include "tools/map/stop_labels.hpp"

namespace jizdoplan {
namespace {

// Five stops on a 10-unit square with a fifth above it:
//
//        5              line 1: 1-2, 2-3
//                       line 2: 2-3, 3-4, and 3-3 (a stop joined to itself)
//   4 ------ 3          lines 3 and 4: no segments
//            |          stop 5: no line, reached only on foot
//   1 ------ 2
struct FiveStops {
    Network network{};
    // One entry more than there are stops, so that a stop's number is its index; entry 0 is
    // unused.
    StopCoordinates coords = StopCoordinates(MAX_STOPS + 1);

    FiveStops() {
        place(1, 0, 0);
        place(2, 10, 0);
        place(3, 10, 10);
        place(4, 0, 10);
        place(5, 5, 20);
        // The second argument is the segment's slot within its line, counted from 1; a slot used
        // twice would name the same place in the line.
        join(1, 1, 1, 2, 4);
        join(1, 2, 2, 3, 3);
        join(1, 3, 1, 2, 4);  // the same pair again: drawn once
        join(2, 1, 2, 3, 3);
        join(2, 2, 3, 4, 5);
        join(2, 3, 3, 3, 0);
    }
    void place(int stop, int x, int y) {
        coords[static_cast<std::size_t>(stop)] = {static_cast<std::int16_t>(x),
                                                  static_cast<std::int16_t>(y)};
    }
    // Minutes are narrowed to 8 bits, so a ride given here must stay within 255.
    void join(int line, int slot, int a, int b, int minutes) {
        network.setSegment(line, slot, a, b, static_cast<std::uint8_t>(minutes));
    }
};

// A stop as the page shows it, in SVG units, where y grows downward.
struct DrawnStop {
    double x = 0.0;
    double y = 0.0;
    double radius = 0.0;
    bool footOnly = false;
    std::string label;
};

// One drawn stroke of a line. Its ends may lie off the stops' centres, as lines that share a
// segment are moved apart.
struct DrawnSegment {
    int line = 0;
    double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
    std::string colour;
};

std::map<int, DrawnStop> drawnStops(const std::string& svg) {
    // Groups: 1 the mark for foot only, 2 the stop's number, 3 to 5 the circle, 6 the label. The
    // label has to follow its circle directly within the same group.
    static const std::regex stop(
        R"re(<g class="zastavka( jen-pesky)?" id="zastavka-(\d+)"><circle cx="([-\d.]+)" cy="([-\d.]+)" r="([\d.]+)"[^>]*/><text[^>]*>([^<]*)</text></g>)re");
    std::map<int, DrawnStop> stops;
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), stop); it != std::sregex_iterator();
         ++it) {
        const std::smatch& m = *it;
        // The class is optional in the expression, so whether group 1 took part in the match tells
        // if the stop is marked as reached on foot. The map is keyed by number: a stop drawn twice
        // would leave one entry.
        stops[std::stoi(m[2])] = {std::stod(m[3]), std::stod(m[4]), std::stod(m[5]), m[1].matched,
                                  m[6]};
    }
    return stops;
}

std::vector<DrawnSegment> drawnSegments(const std::string& svg) {
    static const std::regex segment(
        R"re(<line class="linka-(\d)" x1="([-\d.]+)" y1="([-\d.]+)" x2="([-\d.]+)" y2="([-\d.]+)" stroke="([^"]+)")re");
    std::vector<DrawnSegment> segments;
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), segment);
         it != std::sregex_iterator(); ++it) {
        const std::smatch& m = *it;
        segments.push_back({std::stoi(m[1]), std::stod(m[2]), std::stod(m[3]), std::stod(m[4]),
                            std::stod(m[5]), m[6]});
    }
    return segments;
}

// The result starts with the opening text itself and ends before the first closing text after it,
// so a group nested inside would cut it short. If either is not found the result is empty.
std::string between(const std::string& svg, const std::string& open, const std::string& close) {
    const auto from = svg.find(open);
    const auto to = svg.find(close, from);
    return from == std::string::npos || to == std::string::npos ? std::string()
                                                                : svg.substr(from, to - from);
}

// The stop whose circle holds the point, or 0.
int stopAt(const std::map<int, DrawnStop>& stops, double x, double y) {
    // Tests against the radius and not for equality, since a line moved aside still ends within
    // the circle. Stops are numbered from 1, which leaves 0 free to mean none.
    for (const auto& [number, stop] : stops) {
        if (std::hypot(x - stop.x, y - stop.y) < stop.radius) {
            return number;
        }
    }
    return 0;
}

class NetworkMapTest : public ::testing::Test {
protected:
    // The order of these members matters: they are initialised as declared, the drawing needs the
    // city and the parsed stops need the drawing.
    FiveStops city;
    // The 5 limits the map to the stops that were given a place; the higher numbers have entries
    // in the coordinates too.
    std::string svg = networkMapSvg(city.network, city.coords, 5);
    std::map<int, DrawnStop> stops = drawnStops(svg);
};

TEST_F(NetworkMapTest, EveryStopStandsAtItsCoordinatesOnOneScaleWithYUpward) {
    // Stops the test on a wrong count, because operator[] below would quietly add an empty stop
    // for a missing number.
    ASSERT_EQ(stops.size(), 5U);
    for (const auto& [number, stop] : stops) {
        EXPECT_EQ(stop.label, std::to_string(number));
    }
    // One pixel-per-unit ratio for every pair: the drawing is the coordinates, scaled.
    const double scale = (stops[2].x - stops[1].x) / 10.0;
    // The scale is measured on stops 1 and 2, which are 10 units apart; a zero or mirrored one
    // would make the comparisons below meaningless.
    ASSERT_GT(scale, 0.0);
    for (int a = 1; a <= 5; ++a) {
        for (int b = a + 1; b <= 5; ++b) {
            const StopCoord& ca = city.coords[static_cast<std::size_t>(a)];
            const StopCoord& cb = city.coords[static_cast<std::size_t>(b)];
            EXPECT_NEAR(stops[b].x - stops[a].x, (cb.x - ca.x) * scale, 0.01) << a << "-" << b;
            // The operands are swapped against the x above: a stop with the greater y stands
            // higher on the page, where the SVG's y is smaller.
            EXPECT_NEAR(stops[a].y - stops[b].y, (cb.y - ca.y) * scale, 0.01)
                << a << "-" << b;  // y upward
        }
    }
    // The closest stops are far enough apart for their circles not to overlap.
    EXPECT_GT(10.0 * scale, 2 * stops[1].radius);
}

TEST_F(NetworkMapTest, EachLineIsDrawnAlongItsSegmentsInItsOwnColour) {
    // A line with an unordered pair of stops, the lower number first, so that a segment drawn from
    // 2 to 1 equals one drawn from 1 to 2.
    std::set<std::pair<int, std::pair<int, int>>> drawn;
    std::map<int, std::set<std::string>> coloursOf;
    std::map<int, std::vector<std::pair<double, double>>> middlesOf23;
    for (const DrawnSegment& s : drawnSegments(svg)) {
        const int a = stopAt(stops, s.x1, s.y1);
        const int b = stopAt(stops, s.x2, s.y2);
        ASSERT_NE(a, 0) << "segment of line " << s.line << " starts outside every stop";
        ASSERT_NE(b, 0) << "segment of line " << s.line << " ends outside every stop";
        EXPECT_TRUE(drawn.insert({s.line, {std::min(a, b), std::max(a, b)}}).second)
            << "line " << s.line << " draws " << a << "-" << b << " twice";
        coloursOf[s.line].insert(s.colour);
        // Middles are collected for the pair that both lines use; they do not depend on the
        // direction in which a segment is drawn.
        if (std::min(a, b) == 2 && std::max(a, b) == 3) {
            middlesOf23[s.line].push_back({(s.x1 + s.x2) / 2, (s.y1 + s.y2) / 2});
        }
    }
    const std::set<std::pair<int, std::pair<int, int>>> expected{
        {1, {1, 2}}, {1, {2, 3}}, {2, {2, 3}}, {2, {3, 4}}};
    EXPECT_EQ(drawn,
              expected);  // no duplicate, no stop joined to itself, nothing for lines 3 and 4

    // One colour for each line over its whole course; the sizes are asserted first because begin()
    // of an empty set must not be dereferenced.
    ASSERT_EQ(coloursOf[1].size(), 1U);
    ASSERT_EQ(coloursOf[2].size(), 1U);
    EXPECT_NE(*coloursOf[1].begin(), *coloursOf[2].begin());
    // Both lines on the shared segment stay visible: they run side by side, not on top.
    ASSERT_EQ(middlesOf23[1].size(), 1U);
    ASSERT_EQ(middlesOf23[2].size(), 1U);
    // Two strokes on top of each other would have the same middle, a distance of 0.
    EXPECT_GE(std::hypot(middlesOf23[1][0].first - middlesOf23[2][0].first,
                         middlesOf23[1][0].second - middlesOf23[2][0].second),
              3.0);
}

TEST_F(NetworkMapTest, LegendNamesTheLinesThatRunInTheirMapColours) {
    const std::string legend = between(svg, "<g id=\"legenda\">", "</g>");
    // Taken from the map itself, so the legend is compared with what is drawn and not with a fixed
    // palette.
    std::map<int, std::string> colourOnMap;
    for (const DrawnSegment& s : drawnSegments(svg)) {
        colourOnMap[s.line] = s.colour;
    }
    for (int line = 1; line <= 2; ++line) {
        // A patterned line has a second stroke of class "vzor" over its coloured one, which may
        // therefore stand between the colour and the text.
        const std::regex entry("stroke=\"" + colourOnMap[line] +
                               "\"[^>]*/>(<line class=\"vzor\"[^>]*/>)?<text[^>]*>Linka " +
                               std::to_string(line) + "</text>");
        EXPECT_TRUE(std::regex_search(legend, entry)) << "legend entry of line " << line;
    }
    EXPECT_EQ(legend.find("Linka 3"), std::string::npos);
    EXPECT_EQ(legend.find("Linka 4"), std::string::npos);
}

TEST_F(NetworkMapTest, OnlyAStopThatNoLineServesIsMarkedAsReachedOnFoot) {
    for (const auto& [number, stop] : stops) {
        EXPECT_EQ(stop.footOnly, number == 5) << "stop " << number;
    }
    // The mark has to be explained in the legend whenever such a stop is on the map, as stop 5 is
    // here.
    EXPECT_NE(between(svg, "<g id=\"legenda\">", "</g>").find("jen pěšky"), std::string::npos);
}

TEST_F(NetworkMapTest, ScaleBarGivesUnitsOnTheMapScaleAndMinutesAtWalkingSpeed) {
    // [\s\S] runs across line breaks, which a dot does not. Groups 3 and 5 are the x where the bar
    // starts and the x where its horizontal stroke ends.
    static const std::regex bar(
        R"re(<g id="meritko" data-jednotky="(\d+)" data-minuty="(\d+)">[\s\S]*?M([\d.]+) ([\d.]+)H([\d.]+))re");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(svg, m, bar));
    const int units = std::stoi(m[1]);
    const int minutes = std::stoi(m[2]);
    const double scale = (stops[2].x - stops[1].x) / 10.0;
    EXPECT_NEAR(std::stod(m[5]) - std::stod(m[3]), units * scale, 0.01);
    // Six minutes at 1 m/s are 360 m to the unit, and at 1.5 m/s these take 240 s, or 4 minutes.
    EXPECT_EQ(minutes, 4 * units);  // 6 minutes per unit at 1 m/s
    const std::string group = between(svg, "<g id=\"meritko\"", "</g>");
    // The word is cut before its ending, which changes in Czech with the number: jednotka,
    // jednotky.
    const std::string unitsText = std::to_string(units) + " jednotk";
    const std::string minutesText = std::to_string(minutes) + " min pěšky při 1,5 m/s<";
    // The ">" ties the number to the start of the text, so that an expected 4 is not found within
    // 14.
    EXPECT_NE(group.find(">" + unitsText), std::string::npos) << group;
    EXPECT_NE(group.find(">" + minutesText), std::string::npos) << group;
}

TEST_F(NetworkMapTest, DocumentIsWellFormed) {
    // Groups: 1 the slash of a closing tag, 2 the name, 3 the slash of a tag that closes itself.
    // The XML declaration does not match, since a letter has to follow the bracket.
    static const std::regex tag(R"re(<(/?)([a-zA-Z]+)[^>]*?(/?)>)re");
    std::vector<std::string> open;
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), tag); it != std::sregex_iterator();
         ++it) {
        const std::smatch& m = *it;
        if (m[1].length() > 0) {
            // Asserted before back() and pop_back(), which must not be called on an empty vector.
            ASSERT_FALSE(open.empty()) << "stray </" << m[2] << ">";
            ASSERT_EQ(open.back(), m[2].str());
            open.pop_back();
        } else if (m[3].length() == 0) {
            open.push_back(m[2]);
        }
    }
    // A tag left over here was opened and never closed.
    EXPECT_TRUE(open.empty());
    EXPECT_EQ(svg.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg ", 0), 0U);
}

// The bundled city with its names: every name beside its own stop, none covering another
// or a stop's circle; without the names file no name at all.
TEST(NetworkMapNamesTest, EachNamedStopHasItsNameBesideItClearOfTheOthers) {
    Network network;
    loadLineFiles(network, JIZDO_SOURCE_DIR);
    const StopCoordinates coords = readStopCoordinates(JIZDO_SOURCE_DIR, network.limits());
    const StopNames names = readStopNames(JIZDO_SOURCE_DIR, network.limits());
    // No names are passed, so the map must carry the numbers alone.
    EXPECT_TRUE(testing::drawnNames(networkMapSvg(network, coords)).empty());

    const std::string svg = networkMapSvg(network, coords, MAX_STOPS, names);
    const std::vector<testing::DrawnName> labels = testing::drawnNames(svg);
    ASSERT_EQ(labels.size(), 60U);
    const std::map<int, DrawnStop> stops = drawnStops(svg);
    std::vector<map::Box> boxes;
    for (const testing::DrawnName& label : labels) {
        EXPECT_EQ(label.text, names.of(label.stop));
        // An SVG text is placed by its baseline, so the box reaches from LABEL_FONT - 2 above it
        // to 2 below it; the width is the layout's own estimate for the text.
        boxes.push_back({label.x, label.y - map::LABEL_FONT + 2,
                         map::textWidth(label.text, map::LABEL_FONT), map::LABEL_FONT});
        // Beside its stop: within a few label heights of the circle.
        const DrawnStop& stop = stops.at(label.stop);
        const map::Box& box = boxes.back();
        // Clamping the stop into the box gives the box's nearest point: for a box from x 100 to
        // 140 and a stop at 90 that is 100, so dx is 10. Within the box the distance is 0.
        const double dx = std::clamp(stop.x, box.x, box.x + box.width) - stop.x;
        const double dy = std::clamp(stop.y, box.y, box.y + box.height) - stop.y;
        EXPECT_LT(std::hypot(dx, dy), 60.0) << label.text;
        // The label's own stop is among these, so a name may not cover its own circle either.
        for (const auto& [number, other] : stops) {
            const double ox = std::clamp(other.x, box.x, box.x + box.width) - other.x;
            const double oy = std::clamp(other.y, box.y, box.y + box.height) - other.y;
            EXPECT_GE(std::hypot(ox, oy), other.radius) << label.text << " covers stop " << number;
        }
    }
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        for (std::size_t j = i + 1; j < boxes.size(); ++j) {
            EXPECT_FALSE(map::overlaps(boxes[i], boxes[j]))
                << labels[i].text << " covers " << labels[j].text;
        }
    }
}

}  // namespace
}  // namespace jizdoplan

namespace jizdoplan {
namespace {

// A declared network in metres: x east to the right, y north upward, one scale for both; the
// scale bar in metres with its walk at 1.5 m/s, and north up said beside it.
TEST(NetworkMapMetresTest, NorthIsUpAndTheBarCountsMetres) {
    Network network(declaredLimits(4, 1));
    network.setSegment(1, 1, 1, 2, 3);
    network.setSegment(1, 2, 2, 3, 2);
    std::vector<StopCoord> coords(5);
    // Stop 1 keeps the default 0, 0 and is the corner from which the others are measured.
    coords[2] = {3000, 0};
    coords[3] = {3000, 2000};
    coords[4] = {100, 2000};
    const std::string svg = networkMapSvg(network, coords);
    const std::map<int, DrawnStop> stops = drawnStops(svg);
    ASSERT_EQ(stops.size(), 4U);
    // Pixels to the metre, measured on stops 1 and 2, which lie 3000 m apart along x.
    const double scale = (stops.at(2).x - stops.at(1).x) / 3000.0;
    ASSERT_GT(scale, 0.0);
    EXPECT_NEAR(stops.at(2).y, stops.at(1).y, 0.01);
    EXPECT_NEAR(stops.at(3).x, stops.at(2).x, 0.01);
    EXPECT_NEAR(stops.at(2).y - stops.at(3).y, 2000.0 * scale, 0.2);  // north above
    EXPECT_NEAR(stops.at(4).x - stops.at(1).x, 100.0 * scale, 0.2);
    // The bar is drawn as a tick down and then the horizontal stroke; group 4 is the x where the
    // path starts and group 5 the x where the stroke ends.
    static const std::regex bar(
        R"re(<g id="meritko" data-jednotky="(\d+)" data-minuty="(\d+)">\n<text[^>]*>([^<]*)</text>\n<path d="M([\d.]+) [\d.]+V[\d.]+M[\d.]+ [\d.]+H([\d.]+))re");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(svg, m, bar));
    EXPECT_EQ(m[1], "500");  // 1, 2 or 5 times a power of ten, within a quarter of the width
    EXPECT_EQ(m[2], "6");    // 500 m / 1.5 m/s = 5.6 min
    EXPECT_EQ(m[3], "500 m, sever nahoře");
    EXPECT_NEAR(std::stod(m[5]) - std::stod(m[4]), 500.0 * scale, 0.2);
}

// Numbers of three and four digits stay within their circles in a smaller font.
TEST(NetworkMapMetresTest, LongStopNumbersTakeASmallerFont) {
    Network network(declaredLimits(1000, 1));
    std::vector<StopCoord> coords(1001);
    for (std::size_t stop = 1; stop <= 1000; ++stop) {
        // A single row, 30 m from stop to stop, up to 30000 m for the last.
        coords[stop] = {static_cast<decltype(StopCoord::x)>(stop * 30), 0};
    }
    const std::string svg = networkMapSvg(network, coords);
    // Gives an empty string for a number without a font size of its own and "none" for a stop that
    // is not found, so that a missing stop cannot pass for the default font. The quote after the
    // number keeps 100 from matching 1000.
    const auto fontOf = [&](int stop) {
        std::smatch m;
        const std::regex text(
            "id=\"zastavka-" + std::to_string(stop) +
            "\"><circle [^>]*/><text x=\"[\\d.]+\" y=\"[\\d.]+\"( font-size=\"([\\d.]+)\")?");
        return std::regex_search(svg, m, text) ? m[2].str() : std::string("none");
    };
    // The step lies between two digits and three: 99 still has the default font.
    EXPECT_EQ(fontOf(99), "");
    EXPECT_EQ(fontOf(100), "9");
    EXPECT_EQ(fontOf(1000), "7.5");
}

// CIE L*a*b* of a colour "#rrggbb" (D65), for the difference of two colours as the eye sees it.
std::array<double, 3> labOf(const std::string& colour) {
    std::array<double, 3> linear{};
    for (std::size_t i = 0; i < 3; ++i) {
        // Two hexadecimal digits for each channel, from position 1 on: "#ff8000" gives 255, 128
        // and 0, divided by 255 into the range 0 to 1.
        const double c = std::stoi(colour.substr(1 + 2 * i, 2), nullptr, 16) / 255.0;
        // Undoes the sRGB gamma, with its straight piece near black, since the matrix below holds
        // for linear light.
        linear[i] = c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    }
    // The cube root of CIE L*a*b* with its straight piece for small values, where the root would
    // be too steep.
    const auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116.0; };
    // Each sum is divided by the D65 white's own value, which is 1 for y and so left out there.
    // White gives about 1 in all three, hence a lightness of 100 and no colour.
    const double x = f((0.4124 * linear[0] + 0.3576 * linear[1] + 0.1805 * linear[2]) / 0.95047);
    const double y = f(0.2126 * linear[0] + 0.7152 * linear[1] + 0.0722 * linear[2]);
    const double z = f((0.0193 * linear[0] + 0.1192 * linear[1] + 0.9505 * linear[2]) / 1.08883);
    return {116.0 * y - 16.0, 500.0 * (x - y), 200.0 * (y - z)};
}

// The CIE76 difference is the plain distance in L*a*b*: black to white is about 100, so the 50
// asked for below is half of that.
double colourDifference(const std::string& a, const std::string& b) {
    const auto p = labOf(a);
    const auto q = labOf(b);
    return std::hypot(p[0] - q[0], p[1] - q[1], p[2] - q[2]);
}

// In a town of 300 lines, lines that run side by side never look alike, and of the lines
// that share a stop nearly all take colours far apart (CIE76 50 or more) and hardly any the
// same colour and pattern.
TEST(NetworkMapPaletteTest, LinesThatShareAStopTakeLooksApart) {
    const fixtures::LargeCity town(3000, 300);
    // Positions at four metres to the pixel, as collectSegments asks for a place on the page and
    // not for coordinates.
    const auto at = [&](int stop) {
        return map::Point{static_cast<double>(town.coords[static_cast<std::size_t>(stop)].x) / 4,
                          static_cast<double>(town.coords[static_cast<std::size_t>(stop)].y) / 4};
    };
    const map::LineSegments segments = map::collectSegments(town.network, 3000, at);
    // Pairs are counted at each stop, so two lines that meet at several stops weigh in once for
    // each of them. The test also asks for more than 10000 pairs, or the shares would say little.
    int pairs = 0;
    int far = 0;
    int same = 0;
    int sideBySide = 0;
    for (int stop = 1; stop <= 3000; ++stop) {
        const auto lines = town.network.linesAt(stop);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            for (std::size_t j = i + 1; j < lines.size(); ++j) {
                const map::LineLook& a = segments.looks[lines[i]];
                const map::LineLook& b = segments.looks[lines[j]];
                // Two looks are the same when both colour and pattern agree; the same colour with
                // another pattern still tells the lines apart.
                same += std::string(a.colour) == b.colour && a.pattern == b.pattern ? 1 : 0;
                ++pairs;
                far += colourDifference(a.colour, b.colour) >= 50.0 ? 1 : 0;
            }
        }
    }
    // Here the pairs are of lines that run between the same two stops, whose strokes lie next to
    // each other.
    for (const auto& [pair, lines] : segments.linesOf) {
        for (std::size_t i = 0; i < lines.size(); ++i) {
            for (std::size_t j = i + 1; j < lines.size(); ++j) {
                const map::LineLook& a = segments.looks[static_cast<std::size_t>(lines[i])];
                const map::LineLook& b = segments.looks[static_cast<std::size_t>(lines[j])];
                sideBySide += std::string(a.colour) == b.colour && a.pattern == b.pattern ? 1 : 0;
            }
        }
    }
    // A palette dealt out in turn would give three in four pairs far colours, one in sixty
    // the same look.
    EXPECT_GT(pairs, 10000);
    // Whole-number shares: of 20000 pairs at least 16400 must be far apart in colour and at most
    // 100 may look the same.
    EXPECT_GE(far, pairs * 82 / 100);
    EXPECT_LE(same, pairs / 200);
    // No tolerance here, unlike the shares above: side by side, two equal looks would read as one
    // line.
    EXPECT_EQ(sideBySide, 0);
}

}  // namespace
}  // namespace jizdoplan
