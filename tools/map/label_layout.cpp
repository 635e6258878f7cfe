/*
 * Finds room for labels around stops on a page, one at a time and without moving a label once it
 * is placed. Stops and strokes are registered as obstacles first; place then tries boxes from near
 * to far, and keepsRules tests each against the obstacles that a grid of cells finds nearby. An
 * accepted label and its leader become obstacles themselves, so earlier labels get the better
 * places, and an obstacle added late has no effect on labels already set.
 */
#include "tools/map/label_layout.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace jizdoplan::map {

namespace {

constexpr double STROKE_CLEARANCE = 3.0;      // px between a label and a stroke's middle
constexpr double OTHER_STOP_CLEARANCE = 5.0;  // px between a label and another stop's circle
// A label right beside its stop is nearer to it by at least this than to any other stop.
constexpr double NEARER_OWN_BY = 4.0;
constexpr double LEADER_CLEARANCE = 2.0;  // px between a leader and another stop or label
constexpr double LEADER_FROM = 6.0;  // px between a stop's circle and a label that gets a leader
constexpr int PREFERRED_RINGS = 4;   // how far a label goes to keep clear of the strokes
// A matter of speed: smaller cells hold fewer items but list a long stroke more often.
constexpr double CELL = 48.0;        // px of a side of the grid's cells

Box inflated(const Box& box, double by) {
    return {box.x - by, box.y - by, box.width + 2 * by, box.height + 2 * by};
}

// A level or upright segment gives a box without height or width, which still falls into at least
// one cell of the grid.
Box boundsOf(Point a, Point b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

// The clamp holds the nearest point between the ends. For a segment from (0, 0) to (10, 0), the
// point (3, 4) is 4 away, but (13, 4) is measured to the end and is 5 away. A segment of no length
// counts as the point a.
double distanceToSegment(Point p, Point a, Point b) {
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double squared = dx * dx + dy * dy;
    const double t =
        squared > 0.0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / squared, 0.0, 1.0) : 0.0;
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// The sign tells on which side of the line from o through a the point b lies; 0 means that it is
// on that line.
double cross(Point o, Point a, Point b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// True when the two segments cross or touch.
bool segmentsMeet(const StraightLine& s, const StraightLine& t) {
    const double d1 = cross(t.a, t.b, s.a);
    const double d2 = cross(t.a, t.b, s.b);
    const double d3 = cross(s.a, s.b, t.a);
    const double d4 = cross(s.a, s.b, t.b);
    // A proper crossing: the ends of each segment lie strictly on opposite sides of the other.
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) {
        return true;
    }
    // Used only for a point already known to be on the line, so being within the segment's bounds
    // is enough. This catches touching ends and segments that overlap along one line.
    const auto onSegment = [](Point p, const StraightLine& line) {
        return std::min(line.a.x, line.b.x) <= p.x && p.x <= std::max(line.a.x, line.b.x) &&
               std::min(line.a.y, line.b.y) <= p.y && p.y <= std::max(line.a.y, line.b.y);
    };
    return (d1 == 0 && onSegment(s.a, t)) || (d2 == 0 && onSegment(s.b, t)) ||
           (d3 == 0 && onSegment(t.a, s)) || (d4 == 0 && onSegment(t.b, s));
}

// Right, left, above, below, then the corners: the way labels are read on a map; then beside
// the point but half a label higher or lower, for a tall label between others; last, above
// or below but reaching out to one side only.
constexpr std::array<std::pair<double, double>, 16> DIRECTIONS{{{1, 0},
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
                                                                {-1, 0.5},
                                                                {0.5, -1},
                                                                {-0.5, -1},
                                                                {0.5, 1},
                                                                {-0.5, 1}}};

// The box of a label of that size in the direction from the circle around the centre, `gap`
// px beyond the circle.
Box boxBeside(Point centre, double radius, std::pair<double, double> direction, double gap,
              double width, double height) {
    // y grows downwards. {1, -0.5} sets the label to the right with its bottom edge level with the
    // centre; {0.5, -1} sets it above, starting at the circle's left edge and reaching right.
    const auto [dx, dy] = direction;
    const double reach = radius + gap;
    const bool beside = dx != 0 && dy > -1 && dy < 1;  // level with the point, maybe shifted
    const bool aside = dx > -1 && dx < 1 && dx != 0;   // above or below, to one side
    const double x = aside    ? (dx > 0 ? centre.x - radius : centre.x + radius - width)
                     : dx > 0 ? centre.x + reach
                     : dx < 0 ? centre.x - reach - width
                              : centre.x - width / 2;
    const double y = beside   ? centre.y - height / 2 + dy * height
                     : dy > 0 ? centre.y + reach
                              : centre.y - reach - height;
    return Box{x, y, width, height};
}

}  // namespace

// The comparisons are strict, so boxes that only share an edge don't overlap.
bool overlaps(const Box& a, const Box& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

// Zero for a point inside the box or on its edge.
double distanceTo(const Box& box, Point p) {
    const double dx = std::clamp(p.x, box.x, box.x + box.width) - p.x;
    const double dy = std::clamp(p.y, box.y, box.y + box.height) - p.y;
    return std::hypot(dx, dy);
}

bool segmentNearBox(Point a, Point b, const Box& box, double clearance) {
    // The part of the segment inside the grown box, clipped one side after the other.
    const Box grown = inflated(box, clearance);
    double from = 0.0;
    double to = 1.0;
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    // Each side allows the shares t of the segment with t × towards <= room. With a = (0, 0), b =
    // (10, 0) and a grown box from x = 3 to x = 7, the left side gives t >= 0.3 and the right side
    // t <= 0.7.
    const std::array<std::pair<double, double>, 4> sides{{{-dx, a.x - grown.x},
                                                          {dx, grown.x + grown.width - a.x},
                                                          {-dy, a.y - grown.y},
                                                          {dy, grown.y + grown.height - a.y}}};
    for (const auto& [towards, room] : sides) {
        // The segment runs parallel to this side, so it is either wholly beyond it or not limited
        // by it.
        if (towards == 0.0) {
            if (room <= 0.0) {
                return false;
            }
            continue;
        }
        const double t = room / towards;
        if (towards < 0.0) {
            from = std::max(from, t);
        } else {
            to = std::min(to, t);
        }
    }
    // Strict, so touching the grown box at a single point doesn't count as near.
    return from < to;
}

// The line runs from 1 px outside the stop's circle to the nearest point of the box. A short
// distance needs no leader, and returning early for it also keeps a length of 0, with the centre
// inside the box, out of the division.
std::optional<StraightLine> leaderOf(Point centre, const Box& box) {
    const Point nearest{std::clamp(centre.x, box.x, box.x + box.width),
                        std::clamp(centre.y, box.y, box.y + box.height)};
    const double length = std::hypot(nearest.x - centre.x, nearest.y - centre.y);
    if (length < STOP_RADIUS + LEADER_FROM) {
        return std::nullopt;
    }
    const double share = (STOP_RADIUS + 1.0) / length;
    return StraightLine{
        {centre.x + (nearest.x - centre.x) * share, centre.y + (nearest.y - centre.y) * share},
        nearest};
}

// Rounded up so that the last cells cover the rest: 100 px need 3 columns. At least one cell
// exists even for an empty page. Members are initialised in the order of their declaration, so
// columns_ and rows_ must be declared before cells_.
LabelLayout::LabelLayout(const Box& page)
    : page_(page),
      columns_(std::max(1, static_cast<int>(std::ceil(page.width / CELL)))),
      rows_(std::max(1, static_cast<int>(std::ceil(page.height / CELL)))),
      cells_(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_)) {}

// Visits row by row until visit returns false. What lies off the page is clamped into the cells at
// its edge, for items and queries alike, so the two still meet there.
template <typename Visit>
void LabelLayout::forEachCell(const Box& area, const Visit& visit) const {
    const auto cell = [](double at, double origin, int count) {
        return std::clamp(static_cast<int>(std::floor((at - origin) / CELL)), 0, count - 1);
    };
    const int left = cell(area.x, page_.x, columns_);
    const int right = cell(area.x + area.width, page_.x, columns_);
    const int top = cell(area.y, page_.y, rows_);
    const int bottom = cell(area.y + area.height, page_.y, rows_);
    for (int row = top; row <= bottom; ++row) {
        for (int column = left; column <= right; ++column) {
            if (!visit(static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) +
                       static_cast<std::size_t>(column))) {
                return;
            }
        }
    }
}

// items_ and seen_ share their index and must grow together. The item is listed in each cell that
// its bounds touch, so a slanting stroke also stands in cells it doesn't cross; the exact tests
// come later.
void LabelLayout::add(const Item& item) {
    const std::size_t index = items_.size();
    items_.push_back(item);
    seen_.push_back(0);
    forEachCell(item.bounds, [&](std::size_t cell) {
        cells_[cell].push_back(index);
        return true;
    });
}

// Shows each item once per query, though it may be listed in several cells. A new query number
// makes all old marks stale without clearing them, and the 0 of a new item matches no query
// because the number is raised first. The method is const yet changes these marks, so queries on
// one layout must not be nested or run in parallel.
template <typename Visit>
void LabelLayout::forEachNear(const Box& area, const Visit& visit) const {
    ++query_;
    forEachCell(area, [&](std::size_t cell) {
        // all_of gives false as soon as visit does, which ends the walk over the cells too.
        return std::ranges::all_of(cells_[cell], [&](std::size_t index) {
            if (seen_[index] == query_) {
                return true;  // met in a cell before
            }
            seen_[index] = query_;
            return static_cast<bool>(visit(index));
        });
    });
}

void LabelLayout::avoidStop(Point centre, double radius) {
    widestStop_ = std::max(widestStop_, radius);
    add({Kind::stop,
         {centre.x - radius, centre.y - radius, 2 * radius, 2 * radius},
         {centre, centre},
         radius});
}

void LabelLayout::avoidStroke(Point a, Point b) {
    add({Kind::stroke, boundsOf(a, b), {a, b}, 0.0});
}

// Unlike avoidStroke, only a wish: place drops it in its second pass.
void LabelLayout::preferClearOf(Point a, Point b) {
    add({Kind::preferred, boundsOf(a, b), {a, b}, 0.0});
}

// Tests one candidate against the page and the items near it and changes no obstacle. Touching the
// page's edge is allowed.
bool LabelLayout::keepsRules(Point centre, double radius, const PlacedLabel& label,
                             bool clearOfPreferred) const {
    const Box& box = label.box;
    if (box.x < page_.x || box.y < page_.y || box.x + box.width > page_.x + page_.width ||
        box.y + box.height > page_.y + page_.height) {
        return false;
    }
    const double ownGap = distanceTo(box, centre) - radius;
    // The farthest at which another stop can still break a rule. With the own stop 3 px away,
    // others matter up to max(5, 3 + 4) = 7 px beyond their circle, plus the widest radius.
    const double reach = std::max(OTHER_STOP_CLEARANCE, ownGap + NEARER_OWN_BY) + widestStop_;
    Box area = inflated(box, std::max(reach, STROKE_CLEARANCE + 1.0));
    // The leader runs outside the box, so the searched area must take in its surroundings as well.
    if (label.leader) {
        const Box along = inflated(boundsOf(label.leader->a, label.leader->b),
                                   widestStop_ + LEADER_CLEARANCE + 1.0);
        // The far edges are taken before x and y move, since they depend on the old values.
        const double right = std::max(area.x + area.width, along.x + along.width);
        const double bottom = std::max(area.y + area.height, along.y + along.height);
        area.x = std::min(area.x, along.x);
        area.y = std::min(area.y, along.y);
        area.width = right - area.x;
        area.height = bottom - area.y;
    }
    // Holds the verdict on the item met last. That is enough because returning it ends the query
    // at the first broken rule; with nothing nearby it stays true.
    bool free = true;
    forEachNear(area, [&](std::size_t index) {
        const Item& item = items_[index];
        switch (item.kind) {
            case Kind::stop: {
                const Point other = item.ends.a;
                // Recognised by exactly equal coordinates, so place must be given the very centre
                // that avoidStop got.
                if (other.x == centre.x && other.y == centre.y) {
                    break;  // the label's own stop
                }
                const double gap = distanceTo(box, other) - item.radius;
                // Without a leader the label must be clearly nearer to its own stop, or a reader
                // could take it for the other's. With one the line shows whose it is, but must
                // itself keep off the other circle.
                free =
                    gap >= OTHER_STOP_CLEARANCE &&
                    (label.leader || gap >= ownGap + NEARER_OWN_BY) &&
                    (!label.leader || distanceToSegment(other, label.leader->a, label.leader->b) >=
                                          item.radius + LEADER_CLEARANCE);
                break;
            }
            case Kind::label:
                free = !overlaps(box, item.bounds) &&
                       (!label.leader || !segmentNearBox(label.leader->a, label.leader->b,
                                                         item.bounds, LEADER_CLEARANCE));
                break;
            case Kind::leader:
                // A leader must neither pass by a label too closely nor meet another leader.
                free = !segmentNearBox(item.ends.a, item.ends.b, box, LEADER_CLEARANCE) &&
                       (!label.leader || !segmentsMeet(*label.leader, item.ends));
                break;
            case Kind::stroke:
                free = !segmentNearBox(item.ends.a, item.ends.b, box, STROKE_CLEARANCE);
                break;
            case Kind::preferred:
                free = !clearOfPreferred ||
                       !segmentNearBox(item.ends.a, item.ends.b, box, STROKE_CLEARANCE);
                break;
        }
        return free;
    });
    return free;
}

// Takes the first box that keeps the rules. The first pass honours the preferred strokes on at
// most 4 rings; the second starts again at the stop without them and uses all rings, so 6 rings
// mean up to (4 + 6) × 16 = 160 tries. With no rings, or no room, nothing is returned and the
// layout is unchanged.
std::optional<PlacedLabel> LabelLayout::place(Point centre, double radius, double width,
                                              double height, int rings) {
    for (const bool clearOfPreferred : {true, false}) {
        const int reach = clearOfPreferred ? std::min(PREFERRED_RINGS, rings) : rings;
        for (int ring = 0; ring < reach; ++ring) {
            for (const auto& [dx, dy] : DIRECTIONS) {
                // Rings are a label's height plus 2 px apart: a height of 15 gives gaps of 3, 20
                // and 37 px.
                const Box box =
                    boxBeside(centre, radius, {dx, dy}, 3.0 + ring * (height + 2.0), width, height);
                const PlacedLabel label{box, leaderOf(centre, box)};
                if (keepsRules(centre, radius, label, clearOfPreferred)) {
                    // Recorded at once, so that the next call to place keeps clear of this label
                    // and its leader.
                    add({Kind::label, box, {}, 0.0});
                    if (label.leader) {
                        add({Kind::leader, boundsOf(label.leader->a, label.leader->b),
                             *label.leader, 0.0});
                    }
                    return label;
                }
            }
        }
    }
    return std::nullopt;
}

}  // namespace jizdoplan::map
