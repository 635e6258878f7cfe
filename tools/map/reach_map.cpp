/*
 * Draws the network with each stop coloured by its time from the query's origin. A time is looked
 * up in the table, turned into a band by division, and the band then selects the circle's colours,
 * its class and its legend text. While the circles are drawn, the highest band met is noted, and
 * the legend afterwards shows rows only up to it. Stops without a time take a separate look and
 * never enter a band.
 */
#include "tools/map/reach_map.hpp"

#include <algorithm>
#include <vector>

#include "tools/map/map_canvas.hpp"
#include "tools/map/stop_labels.hpp"

namespace jizdoplan {

using namespace map;

namespace {

// Six steps of viridis, dark for the nearest: ordered in lightness, so the bands also read
// in grey print and with the common colour-vision deficiencies. The dark end is taken in
// wider steps, where its colours lie closest together, so that the two nearest bands still
// differ on a small circle.
struct BandColour {
    const char* fill;
    const char* text;
};
// Indexed by band, with white numbers on the two darkest fills and black on the others. Fewer
// entries than MAX_REACH_BANDS would still compile and leave null pointers for the last bands.
constexpr std::array<BandColour, MAX_REACH_BANDS> BAND_COLOURS{{{"#440154", "#ffffff"},
                                                                {"#31688e", "#ffffff"},
                                                                {"#21918c", "#000000"},
                                                                {"#35b779", "#000000"},
                                                                {"#90d743", "#000000"},
                                                                {"#fde725", "#000000"}}};
constexpr double ORIGIN_RING = 4.0;
const StopLook UNREACHED{"#bbbbbb", "#666666", "#333333", true};

// The band must be within 0..MAX_REACH_BANDS - 1, as the array is indexed without a check;
// reachBand keeps to that for times from 0 up.
StopLook bandLook(int band) {
    const BandColour& colour = BAND_COLOURS[static_cast<std::size_t>(band)];
    return {colour.fill, "#222222", colour.text, false};
}

// Band 2 gives "20–29 min": the upper bound is one less than the next band's start, as times are
// whole minutes. The last band is open and gives "50 min a více".
std::string bandText(int band) {
    const int from = band * REACH_BAND_MINUTES;
    if (band == MAX_REACH_BANDS - 1) {
        return num(from) + " min a více";
    }
    return num(from) + "–" + num(from + REACH_BAND_MINUTES - 1) + " min";
}

// A stop beyond the table counts as one without a route, so a short table needs no padding by the
// caller.
std::optional<int> timeOf(const ReachTimes& times, int stop) {
    const auto index = static_cast<std::size_t>(stop);
    return index < times.size() ? times[index] : std::nullopt;
}

// Beside each reached stop its name, if it has one, and its minutes.
std::vector<StopLabel> reachLabels(const StopNames& names, const ReachTimes& times, int stopCount) {
    std::vector<StopLabel> labels;
    for (int stop = 1; stop <= stopCount; ++stop) {
        const std::string& name = names.of(stop);
        const std::optional<int> minutes = timeOf(times, stop);
        // A stop with a name and 12 minutes gets the name followed by "12 min", an unnamed one
        // just "12 min". Without a time the name stands alone and faded; if that is missing too,
        // the text is empty and stopLabels skips it.
        const std::string text =
            minutes ? (name.empty() ? "" : name + " ") + num(*minutes) + " min" : name;
        labels.push_back({stop, text, !minutes});
    }
    return labels;
}

}  // namespace

// Whole division gives the band: 9 minutes give 0, 10 give 1, and 75 give 7, which is cut to 5.
// Only the upper end is limited, so the minutes must not be negative.
int reachBand(int minutes) { return std::min(minutes / REACH_BAND_MINUTES, MAX_REACH_BANDS - 1); }

std::string reachMapSvg(const Network& network, StopPlaces coords, const Query& query,
                        const ReachTimes& times, const StopNames& names) {
    // The captions come before the projection because their number sets the header's height, and
    // the map starts below it.
    const std::vector<std::string> captions{
        "Ze zastávky " + num(query.origin) + ", " + queryConditions(query),
        "Barva zastávky: celkový čas cesty k ní, jak jej vypíše hledání"};
    const int stopCount = mapStopCount(network, coords, network.limits().stops);
    const Projection projection(coords, stopCount, headerHeight(captions.size()),
                                network.limits().coordinates);
    const auto at = [&](int stop) { return projection.at(coords[static_cast<std::size_t>(stop)]); };
    const LineSegments segments = collectSegments(network, stopCount, at);

    // One more than the highest band met. Times of 5 and 34 minutes make it 4, so the legend also
    // lists bands 1 and 2, though no stop falls in them.
    int bands = 0;
    std::string stops =
        "<g id=\"zastavky\" font-size=\"11\" font-weight=\"bold\" text-anchor=\"middle\">\n";
    for (int stop = 1; stop <= stopCount; ++stop) {
        const Point centre = at(stop);
        const std::optional<int> minutes = timeOf(times, stop);
        std::string classes = stop == query.origin ? "zastavka vychozi" : "zastavka";
        // This branch leaves before the ring is set, so an origin without a time keeps its class
        // but looks like any unreached stop.
        if (!minutes) {
            stops += stopElement(stop, centre, UNREACHED, classes + " nedostupna", "",
                                 "Zastávka " + num(stop) + ": cesta neexistuje");
            continue;
        }
        const int band = reachBand(*minutes);
        bands = std::max(bands, band + 1);
        StopLook look = bandLook(band);
        if (stop == query.origin) {
            look.stroke = "#000000";
            look.strokeWidth = ORIGIN_RING;
        }
        stops += stopElement(stop, centre, look, classes + " pasmo-" + num(band),
                             "data-minuty=\"" + num(*minutes) + "\"",
                             "Zastávka " + num(stop) + ": " + num(*minutes) + " min");
    }
    stops += "</g>\n";

    int legendTop = projection.bottomPx();
    const int width = std::max(projection.widthPx(), LEGEND_WIDTH);
    LabelLayout layout = stopLayout(
        {0, static_cast<double>(headerHeight(captions.size())), static_cast<double>(width),
         static_cast<double>(legendTop - headerHeight(captions.size()))},
        stopCount, at);
    for (const auto& [pair, lines] : segments.linesOf) {
        layout.preferClearOf(at(pair.first), at(pair.second));
    }
    stops += stopLabels(layout, reachLabels(names, times, stopCount), at);

    std::string legend = lineLegend(segments, width, legendTop);
    // The legend's origin is a copy of the nearest band's look with the same ring as on the map,
    // so the ring alone tells it from the first band's row.
    StopLook origin = bandLook(0);
    origin.stroke = "#000000";
    origin.strokeWidth = ORIGIN_RING;
    legend += legendRow(legendTop, stopMarker({MARGIN + 18, legendTop + LEGEND_ROW / 2.0}, origin),
                        "Výchozí zastávka " + num(query.origin));
    legendTop += LEGEND_ROW + 4;
    for (int band = 0; band < bands; ++band) {
        legend += legendRow(legendTop,
                            stopMarker({MARGIN + 18, legendTop + LEGEND_ROW / 2.0}, bandLook(band)),
                            bandText(band));
        legendTop += LEGEND_ROW + 4;
    }
    legend +=
        legendRow(legendTop, stopMarker({MARGIN + 18, legendTop + LEGEND_ROW / 2.0}, UNREACHED),
                  "Cesta neexistuje");
    legendTop += LEGEND_ROW + 4;

    const std::string bar = scaleBar(projection, legendTop + 8);
    const int height = legendTop + 8 + SCALE_BAR_HEIGHT + MARGIN / 2;
    return svgDocument(width, height, "Jizdoplan – dostupnost ze zastávky " + num(query.origin),
                       captions,
                       networkLines(network, at, segments, "opacity=\"0.35\"") + stops +
                           "<g id=\"legenda\">\n" + legend + "</g>\n" + bar);
}

}  // namespace jizdoplan
