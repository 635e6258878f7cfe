#pragma once

#include <vector>

#include "tools/map/map_canvas.hpp"

namespace jizdoplan::map {

struct Box {
    double x = 0.0;  // left
    double y = 0.0;  // top
    double width = 0.0;
    double height = 0.0;
};

bool overlaps(const Box& a, const Box& b);

// Places labels beside points of the map so that none covers another, a stop or a drawn
// stroke, and all stay on the page: each label takes the first free place of rings of
// places around its point, nearest first, where it also keeps clear of the strokes it
// should rather not cover; failing that, the first place free of the rest; failing that,
// the nearest place.
class LabelLayout {
public:
    explicit LabelLayout(const Box& page) : page_(page) {}

    void avoidBox(const Box& box) { boxes_.push_back(box); }
    void avoidStroke(Point a, Point b) { strokes_.push_back({a, b}); }
    void preferClearOf(Point a, Point b) { preferredClear_.push_back({a, b}); }

    // The box of a label of that size beside a circle of that radius around the point.
    Box place(Point centre, double radius, double width, double height);

private:
    bool isFree(const Box& box, bool clearOfPreferred) const;

    Box page_;
    std::vector<Box> boxes_;
    std::vector<std::pair<Point, Point>> strokes_;
    std::vector<std::pair<Point, Point>> preferredClear_;
};

}  // namespace jizdoplan::map
