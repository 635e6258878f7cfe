#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/stop_names.hpp"
#include "tools/map/label_layout.hpp"
#include "tools/map/map_canvas.hpp"

// The labels beside the stops' circles: a stop's name, and on the reach map its minutes.
namespace jizdoplan::map {

inline constexpr int LABEL_FONT = 10;

// Text as SVG character data: "&", "<", ">" and the quote escaped.
std::string xmlText(std::string_view text);

// The width a text takes in px at that font size: each display column as an average glyph.
double textWidth(std::string_view utf8Text, int fontSize);

struct StopLabel {
    int stop = 0;
    std::string text;  // UTF-8; nothing is drawn for an empty one
    bool faded = false;
};

// A layout of the map area below the header that keeps labels off the circles of stops
// 1..stopCount.
LabelLayout stopLayout(const Box& page, int stopCount, const std::function<Point(int)>& at);

// Each label beside its stop, placed clear of the others and of what the layout avoids, in
// a white halo; one that lands apart from its stop gets a thin leader to its circle, and one
// that has no such place is left out.
std::string stopLabels(LabelLayout& layout, const std::vector<StopLabel>& labels,
                       const std::function<Point(int)>& at);

// The names of the stops 1..stopCount that have one.
std::vector<StopLabel> nameLabels(const StopNames& names, int stopCount);

// The label's leader, if it has one, in that colour.
std::string leader(const PlacedLabel& label, const char* colour);

}  // namespace jizdoplan::map
