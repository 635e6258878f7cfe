#include "tools/map/map_canvas.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "network/walk_times.hpp"
#include "present/leg_text.hpp"
#include "present/results_record.hpp"
#include "tools/map/network_map.hpp"

namespace jizdoplan::map {

namespace {

constexpr int TARGET_EXTENT = 720;    // px that the wider side of the map aims at
constexpr int MIN_STOP_SPACING = 26;  // px between the centres of the two closest stops
constexpr int MAX_PX_PER_UNIT = 40;
constexpr double PARALLEL_GAP = 7.0;  // px between lines that share a segment
constexpr int TITLE_HEIGHT = 36;
constexpr int CAPTION_LINE = 22;

// Okabe and Ito's colours: blue, vermillion, bluish green, reddish purple.
constexpr std::array<const char*, MAX_LINES + 1> LINE_COLOURS{"", "#0072b2", "#d55e00", "#009e73",
                                                              "#cc79a7"};

// The white pattern inside each line's stroke: none, dashes, dots, a centre line.
struct InnerPattern {
    double widthShare = 0.0;  // of the stroke's width; 0 for none
    double dash = 0.0;        // dash and gap in multiples of the stroke's width; 0 for solid
    double gap = 0.0;
    bool round = false;  // a dash of 0 with round ends is a dot
};
constexpr std::array<InnerPattern, MAX_LINES + 1> INNER_PATTERNS{{
    {},
    {},
    {0.4, 2.0, 1.5, false},
    {0.45, 0.0, 1.6, true},
    {0.3, 0.0, 0.0, false},
}};

double closestDistance(const StopCoordinates& coords, int stopCount) {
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

}  // namespace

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

Projection::Projection(const StopCoordinates& coords, int stopCount, int headerHeight)
    : top_(headerHeight) {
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

Point Projection::at(const StopCoord& c) const {
    return {static_cast<double>(MARGIN + (c.x - minX_) * pxPerUnit_),
            static_cast<double>(top_ + MARGIN + (maxY_ - c.y) * pxPerUnit_)};
}

LineSegments collectSegments(const Network& network, int stopCount) {
    LineSegments result;
    for (int line = 1; line <= MAX_LINES; ++line) {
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
    return result;
}

bool servedByAnyLine(const Network& network, int stop) {
    for (int line = 1; line <= MAX_LINES; ++line) {
        if (network.serves(stop, line)) {
            return true;
        }
    }
    return false;
}

const char* lineColour(int line) { return LINE_COLOURS[static_cast<std::size_t>(line)]; }

std::string lineStroke(int line, Point a, Point b, double width, const std::string& attributes,
                       const std::string& inner) {
    const std::string ends = "x1=\"" + num(a.x) + "\" y1=\"" + num(a.y) + "\" x2=\"" + num(b.x) +
                             "\" y2=\"" + num(b.y) + "\"";
    std::string stroke = "<line " + attributes + " " + ends + " stroke=\"" + lineColour(line) +
                         "\" stroke-width=\"" + num(width) + "\"" +
                         (inner.empty() ? "/>" : ">" + inner + "</line>");
    const InnerPattern& pattern = INNER_PATTERNS[static_cast<std::size_t>(line)];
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

std::string networkLines(const Network& network, const Projection& projection,
                         const StopCoordinates& coords, const LineSegments& segments,
                         const std::string& groupAttributes) {
    std::string lines = "<g id=\"linky\" fill=\"none\" stroke-linecap=\"round\"" +
                        (groupAttributes.empty() ? "" : " " + groupAttributes) + ">\n";
    for (int line = 1; line <= MAX_LINES; ++line) {
        for (const StopPair& pair : segments.pairs[static_cast<std::size_t>(line)]) {
            // Lines sharing a pair of stops are each shifted across the segment; the shift is
            // taken from the lower-numbered stop so that it does not depend on the direction.
            const std::vector<int>& sharing = segments.linesOf.at(pair);
            const Point from = projection.at(coords[static_cast<std::size_t>(pair.first)]);
            const Point to = projection.at(coords[static_cast<std::size_t>(pair.second)]);
            const auto index = std::find(sharing.begin(), sharing.end(), line) - sharing.begin();
            const double shift =
                (static_cast<double>(index) - static_cast<double>(sharing.size() - 1) / 2.0) *
                PARALLEL_GAP;
            const double length = std::hypot(to.x - from.x, to.y - from.y);
            const double nx = length > 0.0 ? -(to.y - from.y) / length * shift : 0.0;
            const double ny = length > 0.0 ? (to.x - from.x) / length * shift : 0.0;
            const int minutes = network.rideMinutes(pair.first, pair.second);
            lines += lineStroke(line, {from.x + nx, from.y + ny}, {to.x + nx, to.y + ny},
                                LINE_WIDTH, "class=\"linka-" + num(line) + "\"",
                                "<title>Linka " + num(line) + ": " + num(pair.first) + " – " +
                                    num(pair.second) + ", " + num(minutes) + " min</title>") +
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
           (look.textFill.empty() ? "" : " fill=\"" + look.textFill + "\"") + ">" + num(stop) +
           "</text>" + (title.empty() ? "" : "<title>" + title + "</title>") + "</g>\n";
}

std::string legendRow(int top, const std::string& symbol, const std::string& text) {
    return symbol + "<text x=\"" + num(LEGEND_TEXT_X) + "\" y=\"" + num(top + LEGEND_ROW / 2 + 5) +
           "\">" + text + "</text>\n";
}

std::string lineLegendSymbol(int line, int top) {
    const double y = top + LEGEND_ROW / 2.0;
    return lineStroke(line, {MARGIN, y}, {MARGIN + 36, y}, LINE_WIDTH, "class=\"legenda-linka\"");
}

std::string lineLegend(const LineSegments& segments, int& top) {
    std::string legend;
    for (int line = 1; line <= MAX_LINES; ++line) {
        if (segments.pairs[static_cast<std::size_t>(line)].empty()) {
            continue;  // a line without segments is never boarded and has nothing to show
        }
        legend += legendRow(top, lineLegendSymbol(line, top), "Linka " + num(line));
        top += LEGEND_ROW;
    }
    return legend;
}

std::string stopKindsLegend(int& top) {
    std::string legend;
    const std::array<std::pair<StopLook, const char*>, 2> markers{
        std::pair{StopLook{}, "Zastávka (číslo pro formulář)"},
        std::pair{StopLook{"#eeeeee", "#777777", "", true},
                  "Zastávka bez linky, dojde se k ní jen pěšky"}};
    for (const auto& [look, text] : markers) {
        legend += legendRow(top, stopMarker({MARGIN + 18, top + LEGEND_ROW / 2.0}, look), text);
        top += LEGEND_ROW + 4;
    }
    return legend;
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
           num(height) +
           "\" font-family=\"DejaVu Sans, Verdana, sans-serif\" font-size=\"14\">\n<title>" +
           title + "</title>\n<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n" + header +
           body + "</svg>\n";
}

std::string queryConditions(const Query& query) {
    std::string speed = speedText(query.walkSpeed);
    std::replace(speed.begin(), speed.end(), '.', ',');
    return "odjezd " + clockText(query.departure) + ", chůze " + speed + " m/s, nejvýše " +
           num(query.walkAllowance) + " min pěšky";
}

}  // namespace jizdoplan::map
