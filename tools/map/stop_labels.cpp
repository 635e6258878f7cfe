/*
 * Turns stop names and other short texts into placed SVG labels. A caller makes a layout that
 * knows the circles, adds strokes of its own to it, and then has the labels placed one by one,
 * each sized from an estimated text width. The layout is shared state: what was placed in it
 * earlier limits what comes later, so the order of calls and of labels decides which are left out.
 */
#include "tools/map/stop_labels.hpp"

#include <algorithm>
#include <cmath>

#include "core/text_columns.hpp"

namespace jizdoplan::map {

namespace {

constexpr double COLUMN_EM = 0.62;  // an average glyph of the map's font, in em
constexpr double LABEL_PADDING = 1.0;
// A name goes no farther than this many rings of places from its stop: a long leader across
// a crowded map is read worse than a name left out.
constexpr int NAME_RINGS = 4;
constexpr const char* LABEL_COLOUR = "#222222";
constexpr const char* FADED_COLOUR = "#777777";

}  // namespace

// Working byte by byte is right for UTF-8, as bytes of longer characters never equal these ASCII
// ones. The apostrophe stays as it is, so an attribute holding this text must be in double quotes.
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

// An estimate, not a measurement: 10 columns at size 10 give 62 px.
double textWidth(std::string_view utf8Text, int fontSize) {
    return textColumns(utf8Text) * COLUMN_EM * fontSize;
}

LabelLayout stopLayout(const Box& page, int stopCount, const std::function<Point(int)>& at) {
    LabelLayout layout(page);
    for (int stop = 1; stop <= stopCount; ++stop) {
        layout.avoidStop(at(stop), STOP_RADIUS);
    }
    return layout;
}

std::string leader(const PlacedLabel& label, const char* colour) {
    if (!label.leader) {
        return "";
    }
    const auto& [from, to] = *label.leader;
    // The stroke and its width are set here because the group of names has a white stroke of 3 px,
    // which the line would otherwise inherit.
    return "<line class=\"odkaz\" x1=\"" + num(from.x) + "\" y1=\"" + num(from.y) + "\" x2=\"" +
           num(to.x) + "\" y2=\"" + num(to.y) + "\" stroke=\"" + colour + "\" stroke-width=\"1\"/>";
}

std::string stopLabels(LabelLayout& layout, const std::vector<StopLabel>& labels,
                       const std::function<Point(int)>& at) {
    std::string group = "<g id=\"jmena\" font-size=\"" + num(LABEL_FONT) +
                        "\" stroke=\"#ffffff\" stroke-width=\"3\" paint-order=\"stroke\" "
                        "stroke-linejoin=\"round\">\n";
    // Earlier labels choose first, so in a crowded place the later ones are those left out.
    for (const StopLabel& label : labels) {
        if (label.text.empty()) {
            continue;
        }
        const std::optional<PlacedLabel> placed = layout.place(
            at(label.stop), STOP_RADIUS, textWidth(label.text, LABEL_FONT) + 2 * LABEL_PADDING,
            LABEL_FONT + 2 * LABEL_PADDING, NAME_RINGS);
        if (!placed) {
            continue;
        }
        const Box& box = placed->box;
        const char* colour = label.faded ? FADED_COLOUR : LABEL_COLOUR;
        // The baseline lies 9 px below the top of a box 12 px high, which leaves room for
        // descenders.
        group += "<g class=\"jmeno\" data-zastavka=\"" + num(label.stop) + "\"><text x=\"" +
                 num(box.x + LABEL_PADDING) + "\" y=\"" +
                 num(box.y + LABEL_PADDING + LABEL_FONT - 2) + "\" fill=\"" + colour + "\">" +
                 xmlText(label.text) + "</text>" + leader(*placed, colour) + "</g>\n";
    }
    return group + "</g>\n";
}

std::vector<StopLabel> nameLabels(const StopNames& names, int stopCount) {
    std::vector<StopLabel> labels;
    for (int stop = 1; stop <= stopCount; ++stop) {
        if (!names.of(stop).empty()) {
            labels.push_back({stop, names.of(stop)});
        }
    }
    return labels;
}

}  // namespace jizdoplan::map
