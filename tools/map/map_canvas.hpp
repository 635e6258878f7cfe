#pragma once

#include <functional>
#include <map>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "core/query.hpp"
#include "network/network.hpp"
#include "network/stop_coordinates.hpp"

// The pieces that every map of the network is drawn from: the projection of the stops,
// the lines in their colours and patterns, the stops, the legend and the scale bar.
namespace jizdoplan::map {

inline constexpr int MARGIN = 40;  // px around the map area
inline constexpr int STOP_RADIUS = 11;
inline constexpr int LEGEND_ROW = 24;
inline constexpr int LEGEND_WIDTH = 400;
inline constexpr int LEGEND_TEXT_X = MARGIN + 48;
inline constexpr double LINE_WIDTH = 5.0;

// One decimal at most and never "-0": the same number always gives the same text.
std::string num(double value);
std::string num(int value);

struct Point {
    double x = 0.0;
    double y = 0.0;
};

// The stops' coordinates as a map takes them: [stop], element 0 spare.
using StopPlaces = std::span<const StopCoord>;

// The stops that a map of the network draws: 1..n of the network's, as far as the places go.
int mapStopCount(const Network& network, StopPlaces coords, int stopCount);

// Maps coordinates to pixels: x (east) to the right, y (north) upward, as on a printed map,
// below a header of the given height. Map units take a whole number of pixels each; metres
// a fraction of a pixel, so that the map keeps a size a screen or a printer can show.
class Projection {
public:
    Projection(StopPlaces coords, int stopCount, int headerHeight,
               CoordinateUnit unit = CoordinateUnit::MAP_UNITS);

    Point at(const StopCoord& c) const;
    CoordinateUnit unit() const { return unit_; }
    double pxPerUnit() const { return pxPerUnit_; }
    double unitsWide() const { return maxX_ - minX_; }
    int widthPx() const;
    int bottomPx() const;

private:
    double minX_ = 0.0;
    double maxX_ = 0.0;
    double minY_ = 0.0;
    double maxY_ = 0.0;
    double pxPerUnit_ = 1.0;
    int top_ = 0;
    CoordinateUnit unit_ = CoordinateUnit::MAP_UNITS;
};

using StopPair = std::pair<int, int>;  // lower stop number first

// How a line is drawn: its colour and the white pattern inside its stroke.
struct LineLook {
    const char* colour = "";
    int pattern = 0;  // 0 none, 1 dashes, 2 dots, 3 a centre line
};

struct LineSegments {
    std::vector<std::vector<StopPair>> pairs;      // [line], in slot order, each once
    std::map<StopPair, std::vector<int>> linesOf;  // the lines that join each pair, ascending
    std::vector<LineLook> looks;                   // [line]
};

// The pairs of stops 1..stopCount that each line joins (empty slots and a stop joined to
// itself give none), and each line's look: lines that share a stop or run within a few
// stops' widths of each other on the map take colours far apart and, where colours must
// come near, other patterns. The first lines of a network take the first colours and
// patterns, each in its turn, as far as their neighbours allow.
LineSegments collectSegments(const Network& network, int stopCount,
                             const std::function<Point(int)>& at);

// The line's look on this map; a line that it does not hold takes its first choice.
LineLook lookOf(const LineSegments& segments, int line);

bool servedByAnyLine(const Network& network, int stop);

// The colour that the line takes where its neighbours leave it the first choice: the first
// four lines' colours told apart also with the common colour-vision deficiencies.
const char* lineColour(int line);

// A stroke of the line from a to b, `width` px wide, in the line's colour and with the
// line's own white pattern inside it, so that the lines stay apart also in grey print.
// `attributes` go on the coloured stroke, `inner` is put inside it (e.g. a <title>).
std::string lineStroke(const LineLook& look, Point a, Point b, double width,
                       const std::string& attributes, const std::string& inner = "");

// Every line along its segments; lines that share a pair of stops run side by side.
std::string networkLines(const Network& network, const std::function<Point(int)>& at,
                         const LineSegments& segments, const std::string& groupAttributes);

struct StopLook {
    std::string fill = "#ffffff";
    std::string stroke = "#222222";
    std::string textFill;  // the default black when empty
    bool dashed = false;
    double strokeWidth = 2.0;
};

StopLook stopLookOf(const Network& network, int stop);
std::string stopMarker(Point centre, const StopLook& look);
// The stop's circle and number; `classes` and `attributes` go on its group.
// The number's font shrinks for a number of more than two digits, to stay in the circle.
std::string stopElement(int stop, Point centre, const StopLook& look, const std::string& classes,
                        const std::string& attributes = "", const std::string& title = "");

// A legend row at `top`: the symbol on the left, the text beside it.
std::string legendRow(int top, const std::string& symbol, const std::string& text);
std::string lineLegendSymbol(const LineLook& look, int top);
// The rows of the lines that have segments, in columns across the map's width where there
// are many; moves `top` below them.
std::string lineLegend(const LineSegments& segments, int width, int& top);
// The rows of the two kinds of stop, with a line and on foot only; moves `top` below them.
std::string stopKindsLegend(int& top);

// Coordinate units or metres and walking minutes at MAP_WALK_SPEED, with its top at `top`.
std::string scaleBar(const Projection& projection, int top);
inline constexpr int SCALE_BAR_HEIGHT = 48;

// The height of the title and the caption lines below it, above the map area.
int headerHeight(std::size_t captionLines);

// The whole document: a white page with the title in bold at the top and the caption lines
// below it.
std::string svgDocument(int width, int height, const std::string& title,
                        const std::vector<std::string>& captions, const std::string& body);

// "odjezd 07:30, chůze 1,50 m/s, nejvýše 10 min pěšky"
std::string queryConditions(const Query& query);

}  // namespace jizdoplan::map
