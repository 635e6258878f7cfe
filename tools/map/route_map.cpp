/*
 * Draws one journey over the faded network. The legs are first drawn as strokes, then reduced to
 * marks at the stops where the traveller boards, changes or alights, and those marks also decide
 * which circles get a thick ring. One label layout serves marks and names alike: it first learns
 * the circles, legs and segments, then places the marks, and the names last, so that a name gives
 * way to a mark. Without a journey the same path runs on an empty list of legs.
 */
#include "tools/map/route_map.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "core/cp852.hpp"
#include "core/day_minutes.hpp"
#include "core/no_route_text.hpp"
#include "present/leg_text.hpp"
#include "tools/map/label_layout.hpp"
#include "tools/map/map_canvas.hpp"
#include "tools/map/stop_labels.hpp"

namespace jizdoplan {

using namespace map;

namespace {

constexpr double RIDE_WIDTH = 10.0;
constexpr double WALK_WIDTH = 3.0;
constexpr const char* WALK_COLOUR = "#222222";
constexpr const char* WALK_DASHES = "8 5";
constexpr int MARK_FONT = 12;
// 8.64 px a character at this font size.
constexpr double MARK_CHAR_WIDTH = 0.72 * MARK_FONT;  // a bold digit's advance, rounded up
constexpr double MARK_PADDING = 4.0;
constexpr int MARK_LINE = MARK_FONT + 3;  // px from one line of a mark to the next
// Far enough for a mark of two lines in a crowded centre: the marks are the route's.
constexpr int MARK_RINGS = 8;
// Marks stand clear of the marked circle's thick ring.
constexpr double MARKED_RADIUS = STOP_RADIUS + 4.0;

// The wait the map shows before a leg: none before a walk.
int shownWait(const JourneyLeg& leg) { return leg.onFoot() ? 0 : leg.wait; }

std::string modeText(const JourneyLeg& leg) {
    return leg.onFoot() ? "pěšky" : "linka " + num(leg.mode);
}

// One box of text beside a stop. A stop may have several marks when the route comes back to it.
struct Mark {
    int stop = 0;
    std::string text;
    // Borrowed, not owned: the text it points to must outlive the mark.
    const char* colour = WALK_COLOUR;
    std::string wait;  // a second line where the traveller waits before boarding
};

// Boarding, every change of line or to and from walking, and alighting.
std::vector<Mark> marksOf(const std::vector<JourneyLeg>& legs, const LineSegments& segments) {
    std::vector<Mark> marks;
    for (std::size_t i = 0; i < legs.size(); ++i) {
        const JourneyLeg& leg = legs[i];
        const bool continues = i > 0 && legs[i - 1].mode == leg.mode && shownWait(leg) == 0;
        if (!continues) {
            marks.push_back({leg.from, clockText(leg.departure) + " " + modeText(leg),
                             leg.onFoot() ? WALK_COLOUR : lookOf(segments, leg.mode).colour,
                             shownWait(leg) > 0 ? "čekání " + num(shownWait(leg)) + " min" : ""});
        }
    }
    // The arrival belongs to no leg's start, so it needs a mark of its own; an empty list has no
    // last leg to take it from.
    if (!legs.empty()) {
        const JourneyLeg& last = legs.back();
        marks.push_back({last.to,
                         clockText(last.arrival) + (last.onFoot() ? " příchod" : " příjezd"),
                         WALK_COLOUR, ""});
    }
    return marks;
}

// The group carries the leg's data as attributes whichever way it is drawn; only a ride has
// data-linka. The wait written is the shown one, thus 0 for a walk, in agreement with the marks.
std::string legElement(const JourneyLeg& leg, std::size_t order, Point from, Point to,
                       const LineSegments& segments) {
    const bool walk = leg.onFoot();
    std::string element = "<g class=\"usek\" data-poradi=\"" + num(static_cast<int>(order)) +
                          "\" data-druh=\"" + (walk ? "pesky" : "linka") + "\"" +
                          (walk ? "" : " data-linka=\"" + num(leg.mode) + "\"") + " data-z=\"" +
                          num(leg.from) + "\" data-do=\"" + num(leg.to) + "\" data-odjezd=\"" +
                          num(leg.departure) + "\" data-prijezd=\"" + num(leg.arrival) +
                          "\" data-cekani=\"" + num(shownWait(leg)) + "\">";
    if (walk) {
        element += "<line x1=\"" + num(from.x) + "\" y1=\"" + num(from.y) + "\" x2=\"" + num(to.x) +
                   "\" y2=\"" + num(to.y) + "\" stroke=\"" + WALK_COLOUR + "\" stroke-width=\"" +
                   num(WALK_WIDTH) + "\" stroke-dasharray=\"" + WALK_DASHES +
                   "\" stroke-linecap=\"butt\"/>";
    } else {
        element += lineStroke(lookOf(segments, leg.mode), from, to, RIDE_WIDTH, "class=\"jizda\"");
    }
    return element + "</g>\n";
}

// Characters, not bytes, of a UTF-8 text.
double characters(const std::string& text) {
    // Each UTF-8 character has one byte that is not of the form 10xxxxxx, so counting those counts
    // characters: "pěšky" has 7 bytes but gives 5.
    return static_cast<double>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

// What the strokes mean: the route's rides bold, the rest of the network faded.
std::string routeLinesLegend(const LineLook& look, int& top) {
    // Moves top down by two rows itself, so the caller must not add them again.
    std::string legend;
    // The opacities also choose the stroke: full opacity is drawn at the ride's width, the faded
    // row at the network's. The 0.35 has to agree with the value routeMapSvg gives to
    // networkLines, or the sample would not match the map.
    const std::array<std::pair<double, const char*>, 2> rows{
        std::pair{1.0, "Tučně: jízda po nalezené cestě"},
        std::pair{0.35, "Slabě: ostatní úseky linek"}};
    for (const auto& [opacity, text] : rows) {
        const double y = top + LEGEND_ROW / 2.0;
        legend += legendRow(top,
                            "<g opacity=\"" + num(opacity) + "\">" +
                                lineStroke(look, {MARGIN, y}, {MARGIN + 36, y},
                                           opacity < 1.0 ? LINE_WIDTH : RIDE_WIDTH, "") +
                                "</g>",
                            text);
        top += LEGEND_ROW;
    }
    return legend;
}

// 135 minutes give "2 hod 15 min"; under an hour the hours are written as 0.
std::string totalText(int minutes) {
    return "Celkový čas cesty: " + num(minutes / MINUTES_PER_HOUR) + " hod " +
           num(minutes % MINUTES_PER_HOUR) + " min";
}

// The total time, and for an option its walking and its place among the options.
std::string routeCaption(const Journey& journey, const std::optional<RouteOption>& option) {
    // With 95 minutes in total, 12 on foot and option 2 of 3, the caption ends "1 hod 35 min,
    // pěšky 12 min (možnost 2, celkem 3)".
    std::string caption = totalText(journey.totalMinutes);
    if (option) {
        caption += ", pěšky " + num(journey.walked) + " min (možnost " +
                   num(static_cast<int>(option->number)) + ", celkem " +
                   num(static_cast<int>(option->count)) + ")";
    }
    return caption;
}

}  // namespace

std::string routeMapSvg(const Network& network, StopPlaces coords, const Query& query,
                        const std::optional<Journey>& journey, const StopNames& names,
                        std::optional<RouteOption> option) {
    // There are two captions with or without a route, so the header's height stays the same. The
    // notice is converted because the SVG is in UTF-8 and the program's text in CP852.
    const std::vector<std::string> captions{
        "Ze zastávky " + num(query.origin) + " do zastávky " + num(query.destination) + ", " +
            queryConditions(query),
        journey ? routeCaption(*journey, option) : cp852ToUtf8(NO_ROUTE_TEXT)};
    const int stopCount = mapStopCount(network, coords, network.limits().stops);
    const Projection projection(coords, stopCount, headerHeight(captions.size()),
                                network.limits().coordinates);
    // A stop of the journey that the places do not hold stands where an unlisted stop does.
    const auto at = [&](int stop) {
        return projection.at(stop >= 1 && stop <= stopCount ? coords[static_cast<std::size_t>(stop)]
                                                            : StopCoord{});
    };
    const LineSegments segments = collectSegments(network, stopCount, at);

    // An empty list stands for no route, so the loops below draw no leg and no mark without
    // testing the journey again.
    const std::vector<JourneyLeg> legs = journey ? journey->legs : std::vector<JourneyLeg>{};
    std::string drawn = "<g id=\"cesta\" fill=\"none\" stroke-linecap=\"round\">\n";
    for (std::size_t i = 0; i < legs.size(); ++i) {
        drawn += legElement(legs[i], i + 1, at(legs[i].from), at(legs[i].to), segments);
    }
    drawn += "</g>\n";

    const std::vector<Mark> marks = marksOf(legs, segments);
    std::string stops =
        "<g id=\"zastavky\" font-size=\"11\" font-weight=\"bold\" text-anchor=\"middle\">\n";
    for (int stop = 1; stop <= stopCount; ++stop) {
        StopLook look = stopLookOf(network, stop);
        // Taken from the marks, not the legs: a stop that the traveller only rides through keeps
        // its usual circle.
        const bool marked = std::any_of(marks.begin(), marks.end(),
                                        [stop](const Mark& mark) { return mark.stop == stop; });
        if (marked) {
            look.stroke = "#000000";
            look.strokeWidth = 3.5;
        }
        stops += stopElement(stop, at(stop), look, marked ? "zastavka oznacena" : "zastavka");
    }
    stops += "</g>\n";

    int legendTop = projection.bottomPx();
    const int width = std::max(projection.widthPx(), LEGEND_WIDTH);
    LabelLayout layout = stopLayout(
        {0, static_cast<double>(headerHeight(captions.size())), static_cast<double>(width),
         static_cast<double>(legendTop - headerHeight(captions.size()))},
        stopCount, at);
    // The route's own strokes are given as something to avoid, the network's segments only as a
    // preference. Both must be known before the first label is placed.
    for (const JourneyLeg& leg : legs) {
        layout.avoidStroke(at(leg.from), at(leg.to));
    }
    for (const auto& [pair, lines] : segments.linesOf) {
        layout.preferClearOf(at(pair.first), at(pair.second));
    }
    std::string labels =
        "<g id=\"znacky\" font-size=\"" + num(MARK_FONT) + "\" font-weight=\"bold\">\n";
    for (const Mark& mark : marks) {
        // The box fits the wider line. A first line of 10 characters needs 86.4 px, and the
        // padding on both sides makes it 94.4.
        const double linesWidth =
            std::max(characters(mark.text) * MARK_CHAR_WIDTH, textWidth(mark.wait, MARK_FONT));
        const int lines = mark.wait.empty() ? 1 : 2;
        // The height leaves out the spacing after the last line: one line gives 15 + 8 - 3 = 20
        // px, two give 30 + 8 - 3 = 35.
        const std::optional<PlacedLabel> placed = layout.place(
            at(mark.stop), MARKED_RADIUS, linesWidth + 2 * MARK_PADDING,
            lines * MARK_LINE + 2 * MARK_PADDING - (MARK_LINE - MARK_FONT), MARK_RINGS);
        // A mark without a free place is left out, but its stop keeps the ring set above.
        if (!placed) {
            continue;
        }
        const Box& box = placed->box;
        const auto line = [&](int index, const std::string& text, const char* attributes) {
            // The baselines lie 14 and 29 px below the box's top. The text is not escaped here, so
            // marks may hold only times, numbers and fixed words, as marksOf makes them; a stop's
            // name would have to go through xmlText.
            return "<text x=\"" + num(box.x + MARK_PADDING) + "\" y=\"" +
                   num(box.y + MARK_PADDING + MARK_FONT - 2 + index * MARK_LINE) + "\"" +
                   attributes + ">" + text + "</text>";
        };
        labels +=
            "<g class=\"znacka\" data-zastavka=\"" + num(mark.stop) + "\"><rect x=\"" + num(box.x) +
            "\" y=\"" + num(box.y) + "\" width=\"" + num(box.width) + "\" height=\"" +
            num(box.height) + "\" rx=\"3\" fill=\"#ffffff\" stroke=\"" + mark.colour +
            "\" stroke-width=\"2\"/>" + line(0, mark.text, "") +
            (mark.wait.empty() ? ""
                               : line(1, mark.wait, " class=\"cekani\" font-weight=\"normal\"")) +
            leader(*placed, mark.colour) + "</g>\n";
    }
    labels += "</g>\n";
    // The names after the marks: those of the stops off the route faded, as the lines are.
    std::vector<StopLabel> named = nameLabels(names, stopCount);
    for (StopLabel& label : named) {
        // A stop where any leg begins or ends keeps its full colour, even if it has no mark.
        // Without a route none_of is true for the empty list, so all names are faded.
        label.faded = std::none_of(legs.begin(), legs.end(), [&](const JourneyLeg& leg) {
            return leg.from == label.stop || leg.to == label.stop;
        });
    }
    labels += stopLabels(layout, named, at);

    std::string legend = lineLegend(segments, width, legendTop);
    const double walkY = legendTop + LEGEND_ROW / 2.0;
    legend += legendRow(legendTop,
                        "<line x1=\"" + num(MARGIN) + "\" y1=\"" + num(walkY) + "\" x2=\"" +
                            num(MARGIN + 36) + "\" y2=\"" + num(walkY) + "\" stroke=\"" +
                            WALK_COLOUR + "\" stroke-width=\"" + num(WALK_WIDTH) +
                            "\" stroke-dasharray=\"" + WALK_DASHES + "\"/>",
                        "Pěšky");
    legendTop += LEGEND_ROW;
    legend += routeLinesLegend(lookOf(segments, 1), legendTop);
    legend += stopKindsLegend(legendTop);
    const std::string bar = scaleBar(projection, legendTop + 8);
    const int height = legendTop + 8 + SCALE_BAR_HEIGHT + MARGIN / 2;
    // The order is the paint order: the faded network lies lowest, the route over it, then the
    // circles, and the marks and names on top of them.
    return svgDocument(width, height, "Jizdoplan – cesta na mapě", captions,
                       networkLines(network, at, segments, "opacity=\"0.35\"") + drawn + stops +
                           labels + "<g id=\"legenda\">\n" + legend + "</g>\n" + bar);
}

}  // namespace jizdoplan
