/*
 * Places and draws the texts beside the stops for the maps. A caller first gets a layout from
 * stopLayout, may add further obstacles to it, and then passes it to stopLabels, which asks it for
 * a box per text. The layout is shared and changed by each placement, so the order of the labels
 * matters: earlier ones have the first choice of space.
 */
#include "tools/map/stop_labels.hpp"

#include <algorithm>
#include <cmath>

#include "core/text_columns.hpp"

namespace jizdoplan::map {

namespace {

constexpr double COLUMN_EM = 0.62;  // an average glyph of the map's font, in em
constexpr double LABEL_PADDING = 1.0;
constexpr double LEADER_FROM = 6.0;  // px between a stop's circle and a label that gets a leader
constexpr const char* LABEL_COLOUR = "#222222";
constexpr const char* FADED_COLOUR = "#777777";

}  // namespace

// The text is read once, byte by byte, so the "&" of an entity just written is not escaped again.
// The bytes of multi-byte UTF-8 characters are all 0x80 or above, match no case and pass through
// intact.
std::string xmlText(std::string_view text) {
    std::string escaped;
    for (const char ch : text) {
        switch (ch) {
            case '&':
                escaped += "&amp;";
                break;
            case '<':
                escaped += "&lt;";
                break;
            case '>':
                escaped += "&gt;";
                break;
            case '"':
                escaped += "&quot;";
                break;
            default:
                escaped += ch;
        }
    }
    return escaped;
}

// An estimate, as no font is measured: 10 columns at size 10 give 62 px.
double textWidth(std::string_view utf8Text, int fontSize) {
    return textColumns(utf8Text) * COLUMN_EM * fontSize;
}

LabelLayout stopLayout(const Box& page, const std::function<Point(int)>& at) {
    LabelLayout layout(page);
    for (int stop = 1; stop <= MAX_STOPS; ++stop) {
        // at is called for every stop from 1 to MAX_STOPS, so it must accept all of them, even
        // when a map draws fewer.
        const Point c = at(stop);
        layout.avoidBox(
            {c.x - STOP_RADIUS, c.y - STOP_RADIUS, 2.0 * STOP_RADIUS, 2.0 * STOP_RADIUS});
    }
    return layout;
}

std::string leader(Point centre, const Box& box, const char* colour) {
    // Clamping the centre to the box's sides gives the point of the box nearest to it. For a
    // centre inside the box that is the centre itself, so the length is 0 and the return below
    // comes before the division.
    const Point nearest{std::clamp(centre.x, box.x, box.x + box.width),
                        std::clamp(centre.y, box.y, box.y + box.height)};
    const double length = std::hypot(nearest.x - centre.x, nearest.y - centre.y);
    if (length < STOP_RADIUS + LEADER_FROM) {
        return "";
    }
    // The line starts 1 px outside the circle's radius. The length is at least STOP_RADIUS + 6
    // here, so the share stays below 1 and the start lies before the end.
    const double share = (STOP_RADIUS + 1.0) / length;
    return "<line class=\"odkaz\" x1=\"" + num(centre.x + (nearest.x - centre.x) * share) +
           "\" y1=\"" + num(centre.y + (nearest.y - centre.y) * share) + "\" x2=\"" +
           num(nearest.x) + "\" y2=\"" + num(nearest.y) + "\" stroke=\"" + colour +
           "\" stroke-width=\"1\"/>";
}

std::string stopLabels(LabelLayout& layout, const std::vector<StopLabel>& labels,
                       const std::function<Point(int)>& at) {
    std::string group = "<g id=\"jmena\" font-size=\"" + num(LABEL_FONT) +
                        "\" stroke=\"#ffffff\" stroke-width=\"3\" paint-order=\"stroke\" "
                        "stroke-linejoin=\"round\">\n";
    for (const StopLabel& label : labels) {
        if (label.text.empty()) {
            // Skipped before placement, so that an empty label takes no space in the layout.
            continue;
        }
        const Point centre = at(label.stop);
        const Box box =
            layout.place(centre, STOP_RADIUS, textWidth(label.text, LABEL_FONT) + 2 * LABEL_PADDING,
                         LABEL_FONT + 2 * LABEL_PADDING);
        const char* colour = label.faded ? FADED_COLOUR : LABEL_COLOUR;
        group += "<g class=\"jmeno\" data-zastavka=\"" + num(label.stop) + "\"><text x=\"" +
                 num(box.x + LABEL_PADDING) + "\" y=\"" +
                 num(box.y + LABEL_PADDING + LABEL_FONT - 2) + "\" fill=\"" + colour + "\">" +
                 xmlText(label.text) + "</text>" + leader(centre, box, colour) + "</g>\n";
    }
    return group + "</g>\n";
}

std::vector<StopLabel> nameLabels(const StopNames& names) {
    std::vector<StopLabel> labels;
    for (int stop = 1; stop <= MAX_STOPS; ++stop) {
        if (!names.of(stop).empty()) {
            // faded keeps its default of false; a caller that fades names sets it afterwards.
            labels.push_back({stop, names.of(stop)});
        }
    }
    return labels;
}

}  // namespace jizdoplan::map
