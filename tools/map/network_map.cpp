#include "tools/map/network_map.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "network/walk_times.hpp"

namespace jizdoplan {

namespace {

constexpr int MARGIN = 40;        // px around the map area
constexpr int TITLE_HEIGHT = 36;  // px above it
constexpr int STOP_RADIUS = 11;
constexpr int TARGET_EXTENT = 720;    // px that the wider side of the map aims at
constexpr int MIN_STOP_SPACING = 26;  // px between the centres of the two closest stops
constexpr int MAX_PX_PER_UNIT = 40;
constexpr double PARALLEL_GAP = 6.0;  // px between lines that share a segment
constexpr int LEGEND_ROW = 24;
constexpr int LEGEND_WIDTH = 400;

// Tell-apart colours that stay distinct for the common colour-vision deficiencies.
constexpr std::array<const char*, MAX_LINES + 1> LINE_COLOURS{"", "#0072b2", "#d55e00", "#009e73",
                                                              "#cc79a7"};

struct Point {
    double x = 0.0;
    double y = 0.0;
};

// One decimal at most and never "-0": the same number always gives the same text.
std::string num(double value) {
    const double rounded = std::round(value * 10.0) / 10.0 + 0.0;
    std::array<char, 32> buffer{};
    const bool whole = rounded == std::floor(rounded);
    const auto result = whole ? std::to_chars(buffer.data(), buffer.data() + buffer.size(), rounded,
                                              std::chars_format::fixed, 0)
                              : std::to_chars(buffer.data(), buffer.data() + buffer.size(), rounded,
                                              std::chars_format::fixed, 1);
    return std::string(buffer.data(), result.ptr);
}

std::string num(int value) { return std::to_string(value); }

using StopPair = std::pair<int, int>;  // lower stop number first

struct LineSegments {
    std::array<std::vector<StopPair>, MAX_LINES + 1>
        pairs;                                     // [line], in slot order, each pair once
    std::map<StopPair, std::vector<int>> linesOf;  // the lines that join each pair, ascending
};

LineSegments collectSegments(const Network& network, int stopCount) {
    LineSegments result;
    for (int line = 1; line <= MAX_LINES; ++line) {
        auto& pairs = result.pairs[static_cast<std::size_t>(line)];
        for (int slot = 1; slot <= MAX_SEGMENTS; ++slot) {
            const Segment& segment =
                network.segments()[static_cast<std::size_t>(line)][static_cast<std::size_t>(slot)];
            const int a = segment.stopA;
            const int b = segment.stopB;
            // Empty slots, stops the map does not hold and a stop joined to itself draw nothing.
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
    return result;
}

bool servedByAnyLine(const Network& network, int stop) {
    for (int line = 1; line <= MAX_LINES; ++line) {
        if (network.servesStop()[static_cast<std::size_t>(stop)][static_cast<std::size_t>(line)]) {
            return true;
        }
    }
    return false;
}

// Maps coordinate units to pixels: x to the right, y upward, as on a printed map.
class Projection {
public:
    Projection(const StopCoordinates& coords, int stopCount) {
        if (stopCount < 1) {
            minX_ = maxX_ = minY_ = maxY_ = 0;
        }
        for (int stop = 1; stop <= stopCount; ++stop) {
            const StopCoord& c = coords[static_cast<std::size_t>(stop)];
            minX_ = std::min(minX_, static_cast<int>(c.x));
            maxX_ = std::max(maxX_, static_cast<int>(c.x));
            minY_ = std::min(minY_, static_cast<int>(c.y));
            maxY_ = std::max(maxY_, static_cast<int>(c.y));
        }
        const int extent = std::max({maxX_ - minX_, maxY_ - minY_, 1});
        int scale = std::max(TARGET_EXTENT / extent, 1);
        // Close stops get room for their numbers, as far as the cap allows.
        const double closest = closestDistance(coords, stopCount);
        if (closest > 0.0) {
            scale = std::max(scale, static_cast<int>(std::ceil(MIN_STOP_SPACING / closest)));
        }
        pxPerUnit_ = std::min(scale, MAX_PX_PER_UNIT);
    }

    Point at(const StopCoord& c) const {
        return {static_cast<double>(MARGIN + (c.x - minX_) * pxPerUnit_),
                static_cast<double>(TITLE_HEIGHT + MARGIN + (maxY_ - c.y) * pxPerUnit_)};
    }
    int pxPerUnit() const { return pxPerUnit_; }
    int unitsWide() const { return maxX_ - minX_; }
    int widthPx() const { return 2 * MARGIN + (maxX_ - minX_) * pxPerUnit_; }
    int bottomPx() const { return TITLE_HEIGHT + 2 * MARGIN + (maxY_ - minY_) * pxPerUnit_; }

private:
    static double closestDistance(const StopCoordinates& coords, int stopCount) {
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

    int minX_ = 32767;
    int maxX_ = -32768;
    int minY_ = 32767;
    int maxY_ = -32768;
    int pxPerUnit_ = 1;
};

// Lines sharing a pair of stops run side by side, each shifted across the segment; the
// shift is taken from the lower-numbered stop so that it does not depend on the direction.
std::string segmentElement(const Network& network, const Projection& projection,
                           const StopCoordinates& coords, int line, const StopPair& pair,
                           const std::vector<int>& sharing) {
    const Point from = projection.at(coords[static_cast<std::size_t>(pair.first)]);
    const Point to = projection.at(coords[static_cast<std::size_t>(pair.second)]);
    const auto index = std::find(sharing.begin(), sharing.end(), line) - sharing.begin();
    const double shift =
        (static_cast<double>(index) - static_cast<double>(sharing.size() - 1) / 2.0) * PARALLEL_GAP;
    const double length = std::hypot(to.x - from.x, to.y - from.y);
    const double nx = length > 0.0 ? -(to.y - from.y) / length * shift : 0.0;
    const double ny = length > 0.0 ? (to.x - from.x) / length * shift : 0.0;
    const int minutes = network.rideTime()[static_cast<std::size_t>(pair.first)]
                                          [static_cast<std::size_t>(pair.second)];
    return "<line class=\"linka-" + num(line) + "\" x1=\"" + num(from.x + nx) + "\" y1=\"" +
           num(from.y + ny) + "\" x2=\"" + num(to.x + nx) + "\" y2=\"" + num(to.y + ny) +
           "\" stroke=\"" + LINE_COLOURS[static_cast<std::size_t>(line)] + "\"><title>Linka " +
           num(line) + ": " + num(pair.first) + " – " + num(pair.second) + ", " + num(minutes) +
           " min</title></line>\n";
}

std::string stopMarker(double cx, double cy, bool footOnly) {
    return "<circle cx=\"" + num(cx) + "\" cy=\"" + num(cy) + "\" r=\"" + num(STOP_RADIUS) + "\"" +
           (footOnly ? " fill=\"#eeeeee\" stroke=\"#777777\" stroke-dasharray=\"3 2\""
                     : " fill=\"#ffffff\" stroke=\"#222222\"") +
           " stroke-width=\"2\"/>";
}

std::string stopElement(const Network& network, const Projection& projection,
                        const StopCoordinates& coords, int stop) {
    const Point p = projection.at(coords[static_cast<std::size_t>(stop)]);
    const bool footOnly = !servedByAnyLine(network, stop);
    return std::string("<g class=\"") + (footOnly ? "zastavka jen-pesky" : "zastavka") +
           "\" id=\"zastavka-" + num(stop) + "\">" + stopMarker(p.x, p.y, footOnly) + "<text x=\"" +
           num(p.x) + "\" y=\"" + num(p.y + 4.0) + "\"" + (footOnly ? " fill=\"#555555\"" : "") +
           ">" + num(stop) + "</text></g>\n";
}

// A round length near a quarter of the map's width, so the bar is easy to read off.
int scaleBarUnits(int unitsWide) {
    int units = 1;
    for (const int candidate : {2, 5, 10, 20, 50, 100}) {
        if (candidate * 4 <= unitsWide) {
            units = candidate;
        }
    }
    return units;
}

std::string czechUnits(int units) {
    if (units == 1) {
        return "1 jednotka souřadnic";
    }
    return num(units) + (units <= 4 ? " jednotky souřadnic" : " jednotek souřadnic");
}

std::string scaleBar(const Projection& projection, int top) {
    const int units = scaleBarUnits(projection.unitsWide());
    const int length = units * projection.pxPerUnit();
    const auto minutes = static_cast<int>(std::lround(WALK_FACTOR * units / MAP_WALK_SPEED));
    const int left = MARGIN;
    const int right = left + length;
    const int y = top + 18;
    return "<g id=\"meritko\" data-jednotky=\"" + num(units) + "\" data-minuty=\"" + num(minutes) +
           "\">\n" + "<text x=\"" + num(left) + "\" y=\"" + num(top + 8) + "\">" +
           czechUnits(units) + "</text>\n" + "<path d=\"M" + num(left) + " " + num(y - 5) + "V" +
           num(y + 5) + "M" + num(left) + " " + num(y) + "H" + num(right) + "M" + num(right) + " " +
           num(y - 5) + "V" + num(y + 5) +
           "\" fill=\"none\" stroke=\"#222222\" stroke-width=\"2\"/>\n" + "<text x=\"" + num(left) +
           "\" y=\"" + num(y + 20) + "\">" + num(minutes) + " min pěšky při 1,5 m/s</text>\n</g>\n";
}

}  // namespace

std::string networkMapSvg(const Network& network, const StopCoordinates& coords, int stopCount) {
    stopCount = std::clamp(stopCount, 0, MAX_STOPS);
    const Projection projection(coords, stopCount);
    const LineSegments segments = collectSegments(network, stopCount);

    std::string lines =
        "<g id=\"linky\" fill=\"none\" stroke-width=\"4\" stroke-linecap=\"round\">\n";
    std::string legend;
    int legendTop = projection.bottomPx();
    for (int line = 1; line <= MAX_LINES; ++line) {
        const auto& pairs = segments.pairs[static_cast<std::size_t>(line)];
        if (pairs.empty()) {
            continue;  // a line without segments is never boarded and has nothing to show
        }
        for (const StopPair& pair : pairs) {
            lines +=
                segmentElement(network, projection, coords, line, pair, segments.linesOf.at(pair));
        }
        const int y = legendTop + LEGEND_ROW / 2;
        legend += "<path d=\"M" + num(MARGIN) + " " + num(y) + "h36\" stroke=\"" +
                  LINE_COLOURS[static_cast<std::size_t>(line)] +
                  "\" stroke-width=\"4\"/><text x=\"" + num(MARGIN + 48) + "\" y=\"" + num(y + 5) +
                  "\">Linka " + num(line) + "</text>\n";
        legendTop += LEGEND_ROW;
    }
    lines += "</g>\n";

    std::string stops =
        "<g id=\"zastavky\" font-size=\"11\" font-weight=\"bold\" text-anchor=\"middle\">\n";
    for (int stop = 1; stop <= stopCount; ++stop) {
        stops += stopElement(network, projection, coords, stop);
    }
    stops += "</g>\n";

    const std::array<std::pair<bool, const char*>, 2> markers{
        std::pair{false, "Zastávka (číslo pro formulář)"},
        std::pair{true, "Zastávka bez linky, dojde se k ní jen pěšky"}};
    for (const auto& [footOnly, text] : markers) {
        const int y = legendTop + LEGEND_ROW / 2;
        legend += stopMarker(MARGIN + 18, y, footOnly) + "<text x=\"" + num(MARGIN + 48) +
                  "\" y=\"" + num(y + 5) + "\">" + text + "</text>\n";
        legendTop += LEGEND_ROW + 4;
    }
    const std::string bar = scaleBar(projection, legendTop + 8);

    const int width = std::max(projection.widthPx(), LEGEND_WIDTH);
    const int height = legendTop + 8 + 48 + MARGIN / 2;
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
           num(width) + "\" height=\"" + num(height) + "\" viewBox=\"0 0 " + num(width) + " " +
           num(height) +
           "\" font-family=\"DejaVu Sans, Verdana, sans-serif\" font-size=\"14\">\n"
           "<title>Jizdoplan – mapa sítě</title>\n"
           "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n"
           "<text x=\"" +
           num(MARGIN) +
           "\" y=\"26\" font-size=\"18\" font-weight=\"bold\">Jizdoplan – mapa sítě</text>\n" +
           lines + stops + "<g id=\"legenda\">\n" + legend + "</g>\n" + bar + "</svg>\n";
}

}  // namespace jizdoplan
