#pragma once

#include <optional>
#include <utility>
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

// The distance from the point to the nearest point of the box, 0 inside it.
double distanceTo(const Box& box, Point p);

// True when the segment from a to b passes within `clearance` of the box.
bool segmentNearBox(Point a, Point b, const Box& box, double clearance);

struct StraightLine {
    Point a;
    Point b;
};

// A thin line from a stop's circle to a label that does not stand right beside it: from just
// outside the circle of STOP_RADIUS to the label's nearest point; none when the label touches
// the circle's surroundings.
std::optional<StraightLine> leaderOf(Point centre, const Box& box);

// A label's place: its box, and the leader to it where it stands apart from its stop.
struct PlacedLabel {
    Box box;
    std::optional<StraightLine> leader;
};

// Places labels beside the stops of a map so that each is read as its own stop's: none
// covers another label, a leader, a stop or a stroke that it must avoid, none comes closer
// to another stop than a few pixels, a label right beside its stop is nearer its own stop
// than any other, and a leader crosses no stop, label or other leader. Each label takes the
// first such place of rings of places around its stop, nearest first, where it also keeps
// clear of the strokes it should rather not cover; failing that, the first place free of the
// rest; failing that, none: the label is left out rather than drawn where it misleads.
// The things to avoid are kept in a grid of cells, so a map of thousands of stops is laid
// out in about the time of a small one per label.
class LabelLayout {
public:
    explicit LabelLayout(const Box& page);

    void avoidStop(Point centre, double radius);
    void avoidStroke(Point a, Point b);
    void preferClearOf(Point a, Point b);

    // The place of a label of that size beside the stop at the centre, whose circle (with its
    // ring) has that radius, within that many rings of places; none when no place keeps the
    // rules.
    std::optional<PlacedLabel> place(Point centre, double radius, double width, double height,
                                     int rings);

private:
    enum class Kind : unsigned char { stop, label, leader, stroke, preferred };
    struct Item {
        Kind kind = Kind::stop;
        Box bounds;           // of a stop's circle or a label; of a stroke's ends
        StraightLine ends;    // of a stroke or a leader; a stop's centre twice
        double radius = 0.0;  // of a stop
    };

    void add(const Item& item);
    // Calls visit(cell) for each cell that the area touches, while it returns true.
    template <typename Visit>
    void forEachCell(const Box& area, const Visit& visit) const;
    // Calls visit(item) once for each item in the cells that the area touches, while it
    // returns true.
    template <typename Visit>
    void forEachNear(const Box& area, const Visit& visit) const;
    bool keepsRules(Point centre, double radius, const PlacedLabel& label,
                    bool clearOfPreferred) const;

    Box page_;
    int columns_ = 1;
    int rows_ = 1;
    std::vector<Item> items_;
    std::vector<std::vector<std::size_t>> cells_;  // [row * columns + column] -> items
    mutable std::vector<unsigned> seen_;           // the query that last visited each item
    mutable unsigned query_ = 0;
    double widestStop_ = 0.0;
};

}  // namespace jizdoplan::map
