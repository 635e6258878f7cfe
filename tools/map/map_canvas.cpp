#include "tools/map/map_canvas.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

#include "network/walk_minutes.hpp"
#include "network/walk_times.hpp"
#include "present/leg_text.hpp"
#include "present/results_record.hpp"
#include "tools/map/network_map.hpp"
#include "tools/map/stop_labels.hpp"

namespace jizdoplan::map {

namespace {

constexpr int TARGET_EXTENT = 720;    // px that the wider side of the map aims at
constexpr int MIN_STOP_SPACING = 26;  // px between the centres of the two closest stops
constexpr int MAX_PX_PER_UNIT = 40;
// Metres: all but the closest fiftieth of the stops keep room for their numbers, unless the
// wider side of the map would then pass this many pixels.
constexpr double MOST_EXTENT_PX = 9000.0;
constexpr double MOST_PX_PER_METRE = 2.0;
constexpr double CLOSE_LINES_PX = 3.0 * STOP_RADIUS;  // lines whose stops come this near
constexpr double FAR_COLOURS = 50.0;  // CIE76 colour difference that tells lines apart at once
constexpr int SHARED_PAIR_WEIGHT = 4;
constexpr double PARALLEL_GAP = 7.0;  // px between lines that share a segment
constexpr int TITLE_HEIGHT = 36;
constexpr int CAPTION_LINE = 22;
constexpr std::size_t ONE_COLUMN_OF_LINES = 8;  // more lines take columns in the legend
constexpr int LEGEND_COLUMN = 130;              // px of a column of the legend's lines, at least
constexpr int DOCUMENT_FONT = 14;               // px of the texts that set no size, the legend's
// px from a column's longest text, as estimated, to the next column: little, as the estimate
// runs wide for digits and lower case, and "Linka 999" keeps to the narrowest column.
constexpr int COLUMN_GAP = 2;

// First Okabe and Ito's colours: blue, vermillion, bluish green, reddish purple, orange and
// sky blue; then darker and mid tones that keep clear of them and of each other, none so
// light that it fades on white.
constexpr std::array<const char*, 15> LINE_COLOURS{
    "#0072b2", "#d55e00", "#009e73", "#cc79a7", "#e69f00", "#56b4e9", "#882255", "#117733",
    "#332288", "#999933", "#aa4499", "#44aa99", "#661100", "#ee3377", "#cc3311"};

// The white pattern inside each line's stroke: none, dashes, dots, a centre line.
struct InnerPattern {
    double widthShare = 0.0;  // of the stroke's width; 0 for none
    double dash = 0.0;        // dash and gap in multiples of the stroke's width; 0 for solid
    double gap = 0.0;
    bool round = false;  // a dash of 0 with round ends is a dot
};
constexpr std::array<InnerPattern, 4> INNER_PATTERNS{{
    {},
    {0.4, 2.0, 1.5, false},
    {0.45, 0.0, 1.6, true},
    {0.3, 0.0, 0.0, false},
}};

double closestDistance(StopPlaces coords, int stopCount) {
    double closest = 0.0;
    for (int i = 1; i <= stopCount; ++i) {
        for (int j = i + 1; j <= stopCount; ++j) {
            const StopCoord& a = coords[static_cast<std::size_t>(i)];
            const StopCoord& b = coords[static_cast<std::size_t>(j)];
            const double d =
                std::hypot(static_cast<double>(a.x - b.x), static_cast<double>(a.y - b.y));
            if (d > 0.0 && (closest == 0.0 || d < closest)) {
                closest = d;
            }
        }
    }
    return closest;
}

// For each of stops 1..stopCount the distance to the nearest other stop that does not stand
// on the same spot, the stops swept in the order of x; none for a stop alone.
std::vector<double> nearestDistances(StopPlaces coords, int stopCount) {
    std::vector<int> order;
    for (int stop = 1; stop <= stopCount; ++stop) {
        order.push_back(stop);
    }
    const auto x = [&](int stop) {
        return static_cast<double>(coords[static_cast<std::size_t>(stop)].x);
    };
    const auto y = [&](int stop) {
        return static_cast<double>(coords[static_cast<std::size_t>(stop)].y);
    };
    std::ranges::sort(order, [&](int a, int b) { return x(a) < x(b) || (x(a) == x(b) && a < b); });
    std::vector<double> nearest;
    for (std::size_t i = 0; i < order.size(); ++i) {
        double best = -1.0;
        const auto consider = [&](std::size_t j) {
            const double d = std::hypot(x(order[j]) - x(order[i]), y(order[j]) - y(order[i]));
            if (d > 0.0 && (best < 0.0 || d < best)) {
                best = d;
            }
            return best < 0.0 || std::abs(x(order[j]) - x(order[i])) < best;
        };
        for (std::size_t j = i + 1; j < order.size() && consider(j); ++j) {
        }
        for (std::size_t j = i; j-- > 0 && consider(j);) {
        }
        if (best > 0.0) {
            nearest.push_back(best);
        }
    }
    return nearest;
}

// A round length near a quarter of the map's width, so the bar is easy to read off.
int scaleBarUnits(int unitsWide) {
    int units = 1;
    for (const int candidate : {2, 5, 10, 20, 50, 100}) {
        // The candidates ascend, so the last one that fits wins: at 85 units wide, 20 fits (80)
        // and 50 does not (200). Below 8 units the bar stays at 1.
        if (candidate * 4 <= unitsWide) {
            units = candidate;
        }
    }
    return units;
}

// 1, 2 or 5 times a power of ten metres, the longest within a quarter of the map's width.
int scaleBarMetres(double metresWide) {
    int metres = 1;
    for (int power = 1; power <= 1'000'000; power *= 10) {
        for (const int step : {1, 2, 5}) {
            if (step * power * 4.0 <= metresWide) {
                metres = step * power;
            }
        }
    }
    return metres;
}

// The bar's length, and that the map has north up, as a map in metres is read.
std::string czechMetres(int metres) {
    return (metres >= 1000 && metres % 1000 == 0 ? num(metres / 1000) + " km"
                                                 : num(metres) + " m") +
           ", sever nahoře";
}

std::array<double, 3> labOf(const char* colour) {
    std::array<double, 3> linear{};
    for (std::size_t i = 0; i < 3; ++i) {
        const double c = std::stoi(std::string(colour + 1 + 2 * i, 2), nullptr, 16) / 255.0;
        linear[i] = c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    }
    const double x = (0.4124 * linear[0] + 0.3576 * linear[1] + 0.1805 * linear[2]) / 0.95047;
    const double y = 0.2126 * linear[0] + 0.7152 * linear[1] + 0.0722 * linear[2];
    const double z = (0.0193 * linear[0] + 0.1192 * linear[1] + 0.9505 * linear[2]) / 1.08883;
    const auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116.0; };
    return {116.0 * f(y) - 16.0, 500.0 * (f(x) - f(y)), 200.0 * (f(y) - f(z))};
}

// The CIE76 differences of every two colours of the palette.
const std::array<std::array<double, LINE_COLOURS.size()>, LINE_COLOURS.size()>& colourDistances() {
    static const auto distances = [] {
        std::array<std::array<double, LINE_COLOURS.size()>, LINE_COLOURS.size()> table{};
        for (std::size_t i = 0; i < LINE_COLOURS.size(); ++i) {
            for (std::size_t j = 0; j < LINE_COLOURS.size(); ++j) {
                const auto a = labOf(LINE_COLOURS[i]);
                const auto b = labOf(LINE_COLOURS[j]);
                table[i][j] = std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
            }
        }
        return table;
    }();
    return distances;
}

// The lines that join each of stops 1..stopCount to another, ascending.
std::vector<std::vector<int>> linesAtStops(const LineSegments& segments, int stopCount) {
    std::vector<std::vector<int>> linesAt(static_cast<std::size_t>(stopCount) + 1);
    for (std::size_t line = 1; line < segments.pairs.size(); ++line) {
        for (const auto& [a, b] : segments.pairs[line]) {
            for (const int stop : {a, b}) {
                auto& lines = linesAt[static_cast<std::size_t>(stop)];
                if (lines.empty() || lines.back() != static_cast<int>(line)) {
                    lines.push_back(static_cast<int>(line));
                }
            }
        }
    }
    return linesAt;
}

// Calls visit(a, b) once for every two of the stops, a <= b (a stop with itself too), that
// stand within CLOSE_LINES_PX of each other, found in cells of that size.
template <typename Visit>
void forEachCloseStops(const std::vector<int>& stops, const std::function<Point(int)>& at,
                       const Visit& visit) {
    std::map<std::pair<long, long>, std::vector<int>> cells;
    const auto cellOf = [](Point p) {
        return std::pair{static_cast<long>(std::floor(p.x / CLOSE_LINES_PX)),
                         static_cast<long>(std::floor(p.y / CLOSE_LINES_PX))};
    };
    for (const int stop : stops) {
        cells[cellOf(at(stop))].push_back(stop);
    }
    const auto closeInCells = [&](const std::vector<int>& here, const std::vector<int>& there) {
        for (const int a : here) {
            for (const int b : there) {
                const Point pa = at(a);
                const Point pb = at(b);
                if (a <= b && std::hypot(pa.x - pb.x, pa.y - pb.y) <= CLOSE_LINES_PX) {
                    visit(a, b);
                }
            }
        }
    };
    for (const auto& [cell, here] : cells) {
        for (long dx = -1; dx <= 1; ++dx) {
            for (long dy = -1; dy <= 1; ++dy) {
                const auto there = cells.find({cell.first + dx, cell.second + dy});
                if (there != cells.end()) {
                    closeInCells(here, there->second);
                }
            }
        }
    }
}

// How near each two lines come on the map: for every stop of the one, each stop of the other
// at it or within CLOSE_LINES_PX adds one, and each pair of stops that both join adds
// SHARED_PAIR_WEIGHT more, for lines side by side are the easiest to mistake.
std::vector<std::vector<int>> lineNearness(const LineSegments& segments, int lineCount,
                                           int stopCount, const std::function<Point(int)>& at) {
    std::vector<std::vector<int>> nearness(
        static_cast<std::size_t>(lineCount) + 1,
        std::vector<int>(static_cast<std::size_t>(lineCount) + 1));
    const auto add = [&](int first, int second, int weight) {
        if (first != second) {
            nearness[static_cast<std::size_t>(first)][static_cast<std::size_t>(second)] += weight;
            nearness[static_cast<std::size_t>(second)][static_cast<std::size_t>(first)] += weight;
        }
    };
    for (const auto& [pair, lines] : segments.linesOf) {
        for (std::size_t i = 0; i < lines.size(); ++i) {
            for (std::size_t j = i + 1; j < lines.size(); ++j) {
                add(lines[i], lines[j], SHARED_PAIR_WEIGHT);
            }
        }
    }
    const std::vector<std::vector<int>> linesAt = linesAtStops(segments, stopCount);
    std::vector<int> served;
    for (int stop = 1; stop <= stopCount; ++stop) {
        if (!linesAt[static_cast<std::size_t>(stop)].empty()) {
            served.push_back(stop);
        }
    }
    forEachCloseStops(served, at, [&](int a, int b) {
        for (const int first : linesAt[static_cast<std::size_t>(a)]) {
            for (const int second : linesAt[static_cast<std::size_t>(b)]) {
                add(first, second, 1);
            }
        }
    });
    return nearness;
}

// Deals the looks out to the lines in turn; see lineLooks.
class LookDealer {
public:
    LookDealer(std::vector<std::vector<int>> nearness, std::size_t lineCount)
        : nearness_(std::move(nearness)), colourOf_(lineCount + 1), patternOf_(lineCount + 1) {}

    LineLook deal(std::size_t line, bool drawn) {
        const std::size_t turn = line - 1;
        colourOf_[line] = turn % LINE_COLOURS.size();
        patternOf_[line] = turn % INNER_PATTERNS.size();
        if (drawn) {
            neighbours_.clear();
            for (const std::size_t other : drawn_) {
                if (nearness_[line][other] > 0) {
                    neighbours_.push_back(other);
                }
            }
            colourOf_[line] = colourFor(line);
            ++uses_[colourOf_[line]];
            patternOf_[line] = patternFor(line);
            drawn_.push_back(line);
        }
        return {LINE_COLOURS[colourOf_[line]], static_cast<int>(patternOf_[line])};
    }

private:
    // The nearness to the neighbours (of that pattern only, if any) times how much nearer
    // than FAR_COLOURS their colours are to that colour.
    double closeness(std::size_t line, std::size_t colour,
                     std::optional<std::size_t> pattern) const {
        double sum = 0.0;
        for (const std::size_t other : neighbours_) {
            if (!pattern || patternOf_[other] == *pattern) {
                sum += nearness_[line][other] *
                       std::max(0.0, FAR_COLOURS - colourDistances()[colour][colourOf_[other]]);
            }
        }
        return sum;
    }

    std::size_t colourFor(std::size_t line) const {
        std::size_t best = 0;
        double least = closeness(line, 0, std::nullopt);
        for (std::size_t colour = 1; colour < LINE_COLOURS.size(); ++colour) {
            const double c = closeness(line, colour, std::nullopt);
            if (c < least || (c == least && uses_[colour] < uses_[best])) {
                best = colour;
                least = c;
            }
        }
        return best;
    }

    std::size_t patternFor(std::size_t line) const {
        const std::size_t turn = line - 1;
        std::size_t best = turn % INNER_PATTERNS.size();
        double least = closeness(line, colourOf_[line], best);
        for (std::size_t step = 1; step < INNER_PATTERNS.size(); ++step) {
            const std::size_t pattern = (turn + step) % INNER_PATTERNS.size();
            const double c = closeness(line, colourOf_[line], pattern);
            if (c < least) {
                best = pattern;
                least = c;
            }
        }
        return best;
    }

    std::vector<std::vector<int>> nearness_;
    std::vector<std::size_t> colourOf_;
    std::vector<std::size_t> patternOf_;
    std::array<int, LINE_COLOURS.size()> uses_{};
    std::vector<std::size_t> drawn_;       // the lines dealt so far that have segments
    std::vector<std::size_t> neighbours_;  // of the line being dealt, among them
};

// Each line in turn takes the colour that its neighbours dealt before it leave farthest: the
// least of the nearness times how much nearer than FAR_COLOURS each neighbour's colour is; of
// equals the one that the fewest lines have yet, then the first. Its pattern is the one that
// such near colours have the least, its own turn's first.
std::vector<LineLook> lineLooks(const LineSegments& segments, int lineCount, int stopCount,
                                const std::function<Point(int)>& at) {
    LookDealer dealer(lineNearness(segments, lineCount, stopCount, at),
                      static_cast<std::size_t>(lineCount));
    std::vector<LineLook> looks(static_cast<std::size_t>(lineCount) + 1);
    for (std::size_t line = 1; line < looks.size(); ++line) {
        looks[line] = dealer.deal(line, !segments.pairs[line].empty());
    }
    return looks;
}

// Czech changes the noun with the number: 1 jednotka, 2 to 4 jednotky, 5 and more jednotek.
std::string czechUnits(int units) {
    if (units == 1) {
        return "1 jednotka souřadnic";
    }
    return num(units) + (units <= 4 ? " jednotky souřadnic" : " jednotek souřadnic");
}

}  // namespace

std::string num(double value) {
    // Adding 0.0 turns a negative zero into a plain one: -0.04 rounds to -0.0, which would
    // otherwise print as "-0".
    const double rounded = std::round(value * 10.0) / 10.0 + 0.0;
    std::array<char, 32> buffer{};
    const bool whole = rounded == std::floor(rounded);
    // to_chars ignores the locale, so the decimal mark stays the point that SVG requires. 12.0
    // gives "12" and 12.34 gives "12.3".
    const auto result = whole ? std::to_chars(buffer.data(), buffer.data() + buffer.size(), rounded,
                                              std::chars_format::fixed, 0)
                              : std::to_chars(buffer.data(), buffer.data() + buffer.size(), rounded,
                                              std::chars_format::fixed, 1);
    return std::string(buffer.data(), result.ptr);
}

std::string num(int value) { return std::to_string(value); }

int mapStopCount(const Network& network, StopPlaces coords, int stopCount) {
    return std::clamp(std::min(stopCount, network.limits().stops), 0,
                      static_cast<int>(coords.size()) - 1);
}

Projection::Projection(StopPlaces coords, int stopCount, int headerHeight, CoordinateUnit unit)
    : top_(headerHeight), unit_(unit) {
    for (int stop = 1; stop <= stopCount; ++stop) {
        const StopCoord& c = coords[static_cast<std::size_t>(stop)];
        const auto x = static_cast<double>(c.x);
        const auto y = static_cast<double>(c.y);
        minX_ = stop == 1 ? x : std::min(minX_, x);
        maxX_ = stop == 1 ? x : std::max(maxX_, x);
        minY_ = stop == 1 ? y : std::min(minY_, y);
        maxY_ = stop == 1 ? y : std::max(maxY_, y);
    }
    const double extent = std::max({maxX_ - minX_, maxY_ - minY_, 1.0});
    if (unit == CoordinateUnit::METRES) {
        std::vector<double> nearest = nearestDistances(coords, stopCount);
        double scale = TARGET_EXTENT / extent;
        if (!nearest.empty()) {
            const auto fiftieth =
                nearest.begin() + static_cast<std::ptrdiff_t>(nearest.size() / 50);
            std::nth_element(nearest.begin(), fiftieth, nearest.end());
            scale = std::max(scale, MIN_STOP_SPACING / *fiftieth);
        }
        pxPerUnit_ = std::min({scale, MOST_PX_PER_METRE, MOST_EXTENT_PX / extent});
        return;
    }
    int scale = std::max(TARGET_EXTENT / static_cast<int>(extent), 1);
    // Close stops get room for their numbers, as far as the cap allows.
    const double closest = closestDistance(coords, stopCount);
    if (closest > 0.0) {
        scale = std::max(scale, static_cast<int>(std::ceil(MIN_STOP_SPACING / closest)));
    }
    pxPerUnit_ = std::min(scale, MAX_PX_PER_UNIT);
}

Point Projection::at(const StopCoord& c) const {
    return {MARGIN + (static_cast<double>(c.x) - minX_) * pxPerUnit_,
            top_ + MARGIN + (maxY_ - static_cast<double>(c.y)) * pxPerUnit_};
}

int Projection::widthPx() const {
    return 2 * MARGIN + static_cast<int>(std::ceil((maxX_ - minX_) * pxPerUnit_));
}

int Projection::bottomPx() const {
    return top_ + 2 * MARGIN + static_cast<int>(std::ceil((maxY_ - minY_) * pxPerUnit_));
}

LineSegments collectSegments(const Network& network, int stopCount,
                             const std::function<Point(int)>& at) {
    const int lineCount = network.limits().lines;
    LineSegments result;
    result.pairs.resize(static_cast<std::size_t>(lineCount) + 1);
    for (int line = 1; line <= lineCount; ++line) {
        auto& pairs = result.pairs[static_cast<std::size_t>(line)];
        const auto lineSegments = network.segments(line);
        for (std::size_t slot = 1; slot < lineSegments.size(); ++slot) {
            const Segment& segment = lineSegments[slot];
            const int a = segment.stopA;
            const int b = segment.stopB;
            // Stops the map does not hold draw nothing either.
            if (a < 1 || b < 1 || a > stopCount || b > stopCount || a == b) {
                continue;
            }
            const StopPair pair{std::min(a, b), std::max(a, b)};
            if (std::find(pairs.begin(), pairs.end(), pair) == pairs.end()) {
                pairs.push_back(pair);
                result.linesOf[pair].push_back(line);
            }
        }
    }
    result.looks = lineLooks(result, lineCount, stopCount, at);
    return result;
}

LineLook lookOf(const LineSegments& segments, int line) {
    if (line >= 1 && static_cast<std::size_t>(line) < segments.looks.size()) {
        return segments.looks[static_cast<std::size_t>(line)];
    }
    return {lineColour(line), (std::max(line, 1) - 1) % static_cast<int>(INNER_PATTERNS.size())};
}

bool servedByAnyLine(const Network& network, int stop) { return !network.linesAt(stop).empty(); }

const char* lineColour(int line) {
    return LINE_COLOURS[static_cast<std::size_t>(std::max(line - 1, 0)) % LINE_COLOURS.size()];
}

std::string lineStroke(const LineLook& look, Point a, Point b, double width,
                       const std::string& attributes, const std::string& inner) {
    const std::string ends = "x1=\"" + num(a.x) + "\" y1=\"" + num(a.y) + "\" x2=\"" + num(b.x) +
                             "\" y2=\"" + num(b.y) + "\"";
    std::string stroke = "<line " + attributes + " " + ends + " stroke=\"" + look.colour +
                         "\" stroke-width=\"" + num(width) + "\"" +
                         (inner.empty() ? "/>" : ">" + inner + "</line>");
    const InnerPattern& pattern = INNER_PATTERNS[static_cast<std::size_t>(look.pattern)];
    if (pattern.widthShare > 0.0) {
        stroke += "<line class=\"vzor\" " + ends + " stroke=\"#ffffff\" stroke-width=\"" +
                  num(width * pattern.widthShare) + "\"";
        if (pattern.gap > 0.0) {
            stroke += " stroke-dasharray=\"" + num(pattern.dash * width) + " " +
                      num(pattern.gap * width) + "\"";
        }
        stroke += pattern.round ? " stroke-linecap=\"round\"/>" : " stroke-linecap=\"butt\"/>";
    }
    return stroke;
}

std::string lineShown(int line, const LineNames& lineNames) {
    const std::string& name = lineNames.of(line);
    return name.empty() ? num(line) : name;
}

std::string lineTitle(int line, const LineNames& lineNames) {
    return "Linka " + lineShown(line, lineNames);
}

std::string networkLines(const Network& network, const std::function<Point(int)>& at,
                         const LineSegments& segments, const LineNames& lineNames,
                         const std::string& groupAttributes) {
    std::string lines = "<g id=\"linky\" fill=\"none\" stroke-linecap=\"round\"" +
                        (groupAttributes.empty() ? "" : " " + groupAttributes) + ">\n";
    for (int line = 1; line < static_cast<int>(segments.pairs.size()); ++line) {
        for (const StopPair& pair : segments.pairs[static_cast<std::size_t>(line)]) {
            // Lines sharing a pair of stops are each shifted across the segment; the shift is
            // taken from the lower-numbered stop so that it does not depend on the direction.
            const std::vector<int>& sharing = segments.linesOf.at(pair);
            const Point from = at(pair.first);
            const Point to = at(pair.second);
            const auto index = std::find(sharing.begin(), sharing.end(), line) - sharing.begin();
            const double shift =
                (static_cast<double>(index) - static_cast<double>(sharing.size() - 1) / 2.0) *
                PARALLEL_GAP;
            const double length = std::hypot(to.x - from.x, to.y - from.y);
            const double nx = length > 0.0 ? -(to.y - from.y) / length * shift : 0.0;
            const double ny = length > 0.0 ? (to.x - from.x) / length * shift : 0.0;
            const int minutes = network.rideMinutes(pair.first, pair.second);
            lines += lineStroke(
                         segments.looks[static_cast<std::size_t>(line)], {from.x + nx, from.y + ny},
                         {to.x + nx, to.y + ny}, LINE_WIDTH, "class=\"linka-" + num(line) + "\"",
                         "<title>" + xmlText(lineTitle(line, lineNames)) + ": " + num(pair.first) +
                             " – " + num(pair.second) + ", " + num(minutes) + " min</title>") +
                     "\n";
        }
    }
    return lines + "</g>\n";
}

StopLook stopLookOf(const Network& network, int stop) {
    if (servedByAnyLine(network, stop)) {
        return {};
    }
    return {"#eeeeee", "#777777", "#555555", true};
}

std::string stopMarker(Point centre, const StopLook& look) {
    return "<circle cx=\"" + num(centre.x) + "\" cy=\"" + num(centre.y) + "\" r=\"" +
           num(STOP_RADIUS) + "\" fill=\"" + look.fill + "\" stroke=\"" + look.stroke + "\"" +
           (look.dashed ? " stroke-dasharray=\"3 2\"" : "") + " stroke-width=\"" +
           num(look.strokeWidth) + "\"/>";
}

std::string stopElement(int stop, Point centre, const StopLook& look, const std::string& classes,
                        const std::string& attributes, const std::string& title) {
    return "<g class=\"" + classes + "\" id=\"zastavka-" + num(stop) + "\"" +
           (attributes.empty() ? "" : " " + attributes) + ">" + stopMarker(centre, look) +
           "<text x=\"" + num(centre.x) + "\" y=\"" + num(centre.y + 4.0) + "\"" +
           (stop >= 1000  ? " font-size=\"7.5\""
            : stop >= 100 ? " font-size=\"9\""
                          : "") +
           (look.textFill.empty() ? "" : " fill=\"" + look.textFill + "\"") + ">" + num(stop) +
           "</text>" + (title.empty() ? "" : "<title>" + title + "</title>") + "</g>\n";
}

std::string legendRow(int top, const std::string& symbol, const std::string& text) {
    return symbol + "<text x=\"" + num(LEGEND_TEXT_X) + "\" y=\"" + num(top + LEGEND_ROW / 2 + 5) +
           "\">" + text + "</text>\n";
}

std::string lineLegendSymbol(const LineLook& look, int top) {
    const double y = top + LEGEND_ROW / 2.0;
    return lineStroke(look, {MARGIN, y}, {MARGIN + 36, y}, LINE_WIDTH, "class=\"legenda-linka\"");
}

std::string lineLegend(const LineSegments& segments, const LineNames& lineNames, int width,
                       int& top) {
    std::vector<int> shown;
    for (int line = 1; line < static_cast<int>(segments.pairs.size()); ++line) {
        // A line without segments is never boarded and has nothing to show.
        if (!segments.pairs[static_cast<std::size_t>(line)].empty()) {
            shown.push_back(line);
        }
    }
    std::string legend;
    if (shown.size() <= ONE_COLUMN_OF_LINES) {
        for (const int line : shown) {
            legend += legendRow(
                top, lineLegendSymbol(segments.looks[static_cast<std::size_t>(line)], top),
                xmlText(lineTitle(line, lineNames)));
            top += LEGEND_ROW;
        }
        return legend;
    }
    // Many lines: down columns across the map's width, each wide enough for its longest name.
    double longest = 0.0;
    for (const int line : shown) {
        longest = std::max(longest, textWidth(lineTitle(line, lineNames), DOCUMENT_FONT));
    }
    const int column = std::max(
        LEGEND_COLUMN, LEGEND_TEXT_X - MARGIN + static_cast<int>(std::ceil(longest)) + COLUMN_GAP);
    const auto columns = static_cast<std::size_t>(std::max(1, (width - 2 * MARGIN) / column));
    const std::size_t rows = (shown.size() + columns - 1) / columns;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const int line = shown[i];
        const int left = MARGIN + static_cast<int>(i / rows) * column;
        const int rowTop = top + static_cast<int>(i % rows) * LEGEND_ROW;
        const double y = rowTop + LEGEND_ROW / 2.0;
        legend += lineStroke(segments.looks[static_cast<std::size_t>(line)],
                             {static_cast<double>(left), y}, {left + 36.0, y}, LINE_WIDTH,
                             "class=\"legenda-linka\"") +
                  "<text x=\"" + num(left + LEGEND_TEXT_X - MARGIN) + "\" y=\"" +
                  num(rowTop + LEGEND_ROW / 2 + 5) + "\">" + xmlText(lineTitle(line, lineNames)) +
                  "</text>\n";
    }
    top += static_cast<int>(rows) * LEGEND_ROW;
    return legend;
}

std::string stopKindsLegend(int& top) {
    std::string legend;
    // The second look repeats the greys of stopLookOf by hand, so the two have to change together.
    // Its text colour stays empty because stopMarker draws no number.
    const std::array<std::pair<StopLook, const char*>, 2> markers{
        std::pair{StopLook{}, "Zastávka (číslo pro formulář)"},
        std::pair{StopLook{"#eeeeee", "#777777", "", true},
                  "Zastávka bez linky, dojde se k ní jen pěšky"}};
    for (const auto& [look, text] : markers) {
        // MARGIN + 18 is the middle of the 36 px line samples, so the circles line up with them.
        legend += legendRow(top, stopMarker({MARGIN + 18, top + LEGEND_ROW / 2.0}, look), text);
        // An outlined circle fills the whole 24 px row, so 4 px more keep the two markers apart.
        top += LEGEND_ROW + 4;
    }
    return legend;
}

std::string scaleBar(const Projection& projection, int top) {
    const bool metres = projection.unit() == CoordinateUnit::METRES;
    const int units = metres ? scaleBarMetres(projection.unitsWide())
                             : scaleBarUnits(static_cast<int>(projection.unitsWide()));
    const double length = units * projection.pxPerUnit();
    // A walk of the bar's length, rounded as the walking times are.
    const int minutes = metres
                            ? metresWalkMinutes(units, 0, MAP_WALK_SPEED)
                            : static_cast<int>(std::lround(WALK_FACTOR * units / MAP_WALK_SPEED));
    const int left = MARGIN;
    const double right = left + length;
    const int y = top + 18;
    return "<g id=\"meritko\" data-jednotky=\"" + num(units) + "\" data-minuty=\"" + num(minutes) +
           "\">\n" + "<text x=\"" + num(left) + "\" y=\"" + num(top + 8) + "\">" +
           (metres ? czechMetres(units) : czechUnits(units)) + "</text>\n" + "<path d=\"M" +
           num(left) + " " + num(y - 5) + "V" + num(y + 5) + "M" + num(left) + " " + num(y) + "H" +
           num(right) + "M" + num(right) + " " + num(y - 5) + "V" + num(y + 5) +
           "\" fill=\"none\" stroke=\"#222222\" stroke-width=\"2\"/>\n" + "<text x=\"" + num(left) +
           "\" y=\"" + num(y + 20) + "\">" + num(minutes) + " min pěšky při 1,5 m/s</text>\n</g>\n";
}

int headerHeight(std::size_t captionLines) {
    return TITLE_HEIGHT + static_cast<int>(captionLines) * CAPTION_LINE;
}

std::string svgDocument(int width, int height, const std::string& title,
                        const std::vector<std::string>& captions, const std::string& body) {
    std::string header = "<text x=\"" + num(MARGIN) +
                         "\" y=\"26\" font-size=\"18\" font-weight=\"bold\">" + title + "</text>\n";
    int baseline = TITLE_HEIGHT + CAPTION_LINE - 6;
    for (const std::string& caption : captions) {
        header += "<text class=\"popisek\" x=\"" + num(MARGIN) + "\" y=\"" + num(baseline) + "\">" +
                  caption + "</text>\n";
        baseline += CAPTION_LINE;
    }
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
           num(width) + "\" height=\"" + num(height) + "\" viewBox=\"0 0 " + num(width) + " " +
           num(height) + "\" font-family=\"DejaVu Sans, Verdana, sans-serif\" font-size=\"" +
           num(DOCUMENT_FONT) + "\">\n<title>" + title +
           "</title>\n<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n" + header + body +
           "</svg>\n";
}

std::string queryConditions(const Query& query) {
    std::string speed = speedText(query.walkSpeed);
    // Czech writes a decimal comma.
    std::replace(speed.begin(), speed.end(), '.', ',');
    return "odjezd " + clockText(query.departure) + ", chůze " + speed + " m/s, nejvýše " +
           num(query.walkAllowance) + " min pěšky";
}

}  // namespace jizdoplan::map
