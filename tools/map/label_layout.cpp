/*
 * Finds room for map labels by testing candidate boxes around a point against the page, the taken
 * boxes and the strokes. A placed label joins the taken boxes and is never moved, so the order of
 * calls matters: obstacles must be registered before the labels that should avoid them, and
 * earlier labels get the better places. Coordinates grow to the right and downwards.
 */
#include "tools/map/label_layout.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace jizdoplan::map {

namespace {

constexpr double STROKE_CLEARANCE = 3.0;  // px between a label and a stroke's middle
constexpr int PREFERRED_RINGS = 4;        // how far a label goes to keep clear of the strokes
constexpr int RINGS = 8;                  // far enough for a label of two lines in a crowded centre

// Tests points along the stroke instead of solving for an intersection. A stroke of 100 px gets 50
// steps of 2 px, while the widened box is at least 6 px across.
bool strokeCrosses(const Box& box, Point a, Point b) {
    const double length = std::hypot(b.x - a.x, b.y - a.y);
    // At least one step, so that a stroke of no length is still tested and i / samples never
    // divides by zero.
    const int samples = std::max(1, static_cast<int>(length / 2.0));
    for (int i = 0; i <= samples; ++i) {
        const double t = static_cast<double>(i) / samples;
        const double x = a.x + (b.x - a.x) * t;
        const double y = a.y + (b.y - a.y) * t;
        if (x > box.x - STROKE_CLEARANCE && x < box.x + box.width + STROKE_CLEARANCE &&
            y > box.y - STROKE_CLEARANCE && y < box.y + box.height + STROKE_CLEARANCE) {
            return true;
        }
    }
    return false;
}

}  // namespace

// The comparisons are strict, so boxes that only share an edge don't overlap.
bool overlaps(const Box& a, const Box& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

bool LabelLayout::isFree(const Box& box, bool clearOfPreferred) const {
    // A label may touch the edge of the page but not pass it.
    if (box.x < page_.x || box.y < page_.y || box.x + box.width > page_.x + page_.width ||
        box.y + box.height > page_.y + page_.height) {
        return false;
    }
    const auto crosses = [&](const std::pair<Point, Point>& stroke) {
        return strokeCrosses(box, stroke.first, stroke.second);
    };
    return std::ranges::none_of(boxes_, [&](const Box& taken) { return overlaps(box, taken); }) &&
           std::ranges::none_of(strokes_, crosses) &&
           (!clearOfPreferred || std::ranges::none_of(preferredClear_, crosses));
}

Box LabelLayout::place(Point centre, double radius, double width, double height) {
    // Right, left, above, below, then the corners: the way labels are read on a map; last,
    // beside the point but half a label higher or lower, for a tall label between others.
    constexpr std::array<std::pair<double, double>, 12> DIRECTIONS{{{1, 0},
                                                                    {-1, 0},
                                                                    {0, -1},
                                                                    {0, 1},
                                                                    {1, -1},
                                                                    {-1, -1},
                                                                    {1, 1},
                                                                    {-1, 1},
                                                                    {1, -0.5},
                                                                    {1, 0.5},
                                                                    {-1, -0.5},
                                                                    {-1, 0.5}}};
    const auto boxAt = [&](double dx, double dy, double gap) {
        const double reach = radius + gap;
        // Half steps of dy shift a label beside the point by half its height; full steps put it
        // wholly above or below. With a height of 20 and dy = -0.5 the top is at centre.y - 20, so
        // the bottom is level with the centre.
        const bool beside = dx != 0 && dy > -1 && dy < 1;  // level with the point, maybe shifted
        const double x = dx > 0   ? centre.x + reach
                         : dx < 0 ? centre.x - reach - width
                                  : centre.x - width / 2;
        const double y = beside   ? centre.y - height / 2 + dy * height
                         : dy > 0 ? centre.y + reach
                                  : centre.y - reach - height;
        return Box{x, y, width, height};
    };
    // The second pass starts again at the nearest ring, since a near place refused only for a
    // preferred stroke is now acceptable.
    for (const bool clearOfPreferred : {true, false}) {
        for (int ring = 0; ring < (clearOfPreferred ? PREFERRED_RINGS : RINGS); ++ring) {
            for (const auto& [dx, dy] : DIRECTIONS) {
                // Rings lie a label's height plus 2 px apart: a height of 12 gives gaps of 3, 17,
                // 31 and 45 px.
                const Box box = boxAt(dx, dy, 3.0 + ring * (height + 2.0));
                if (isFree(box, clearOfPreferred)) {
                    boxes_.push_back(box);
                    return box;
                }
            }
        }
    }
    const Box nearest = boxAt(1, 0, 3.0);
    // Recorded although it wasn't found free, so that later labels still keep off it.
    boxes_.push_back(nearest);
    return nearest;
}

}  // namespace jizdoplan::map
