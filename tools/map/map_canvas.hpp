#pragma once

#include <array>
#include <map>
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

// Maps coordinate units to pixels: x to the right, y upward, as on a printed map, below a
// header of the given height.
class Projection {
public:
    Projection(const StopCoordinates& coords, int stopCount, int headerHeight);

    Point at(const StopCoord& c) const;
    int pxPerUnit() const { return pxPerUnit_; }
    int unitsWide() const { return maxX_ - minX_; }
    int widthPx() const { return 2 * MARGIN + (maxX_ - minX_) * pxPerUnit_; }
    int bottomPx() const { return top_ + 2 * MARGIN + (maxY_ - minY_) * pxPerUnit_; }

private:
    int minX_ = 32767;
    int maxX_ = -32768;
    int minY_ = 32767;
    int maxY_ = -32768;
    int pxPerUnit_ = 1;
    int top_ = 0;
};

using StopPair = std::pair<int, int>;  // lower stop number first

struct LineSegments {
    std::array<std::vector<StopPair>, MAX_LINES + 1> pairs;  // [line], in slot order, each once
    std::map<StopPair, std::vector<int>> linesOf;  // the lines that join each pair, ascending
};

// The pairs of stops 1..stopCount that each line joins; empty slots and a stop joined to
// itself give none.
LineSegments collectSegments(const Network& network, int stopCount);

bool servedByAnyLine(const Network& network, int stop);

// The line's colour, told apart also with the common colour-vision deficiencies.
const char* lineColour(int line);

// A stroke of the line from a to b, `width` px wide, in the line's colour and with the
// line's own white pattern inside it, so that the lines stay apart also in grey print.
// `attributes` go on the coloured stroke, `inner` is put inside it (e.g. a <title>).
std::string lineStroke(int line, Point a, Point b, double width, const std::string& attributes,
                       const std::string& inner = "");

// Every line along its segments; lines that share a pair of stops run side by side.
std::string networkLines(const Network& network, const Projection& projection,
                         const StopCoordinates& coords, const LineSegments& segments,
                         const std::string& groupAttributes);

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
std::string stopElement(int stop, Point centre, const StopLook& look, const std::string& classes,
                        const std::string& attributes = "", const std::string& title = "");

// A legend row at `top`: the symbol on the left, the text beside it.
std::string legendRow(int top, const std::string& symbol, const std::string& text);
std::string lineLegendSymbol(int line, int top);
// The rows of the lines that have segments; moves `top` below them.
std::string lineLegend(const LineSegments& segments, int& top);
// The rows of the two kinds of stop, with a line and on foot only; moves `top` below them.
std::string stopKindsLegend(int& top);

// Coordinate units and walking minutes at MAP_WALK_SPEED, with its top at `top`.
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
