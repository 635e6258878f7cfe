/*
 * Draws the plain network map as one SVG string. One projection turns coordinates into page
 * positions, and the segments, circles, names and scale bar are all based on it. The pieces are
 * built as separate strings and joined at the end, lines before stops, so that the circles paint
 * over the strokes that meet in them.
 */
#include "tools/map/network_map.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "tools/map/map_canvas.hpp"
#include "tools/map/stop_labels.hpp"

namespace jizdoplan {

using namespace map;

std::string networkMapSvg(const Network& network, StopPlaces coords, int stopCount,
                          const StopNames& names) {
    stopCount = mapStopCount(network, coords, stopCount);
    const Projection projection(coords, stopCount, headerHeight(0), network.limits().coordinates);
    const auto at = [&](int stop) { return projection.at(coords[static_cast<std::size_t>(stop)]); };
    const LineSegments segments = collectSegments(network, stopCount, at);

    std::string stops =
        "<g id=\"zastavky\" font-size=\"11\" font-weight=\"bold\" text-anchor=\"middle\">\n";
    for (int stop = 1; stop <= stopCount; ++stop) {
        stops += stopElement(stop, at(stop), stopLookOf(network, stop),
                             servedByAnyLine(network, stop) ? "zastavka" : "zastavka jen-pesky");
    }
    stops += "</g>\n";

    int legendTop = projection.bottomPx();
    // A narrow network is widened to the legend's width, which would otherwise be cut off at the
    // right edge.
    const int width = std::max(projection.widthPx(), LEGEND_WIDTH);
    LabelLayout layout =
        stopLayout({0, static_cast<double>(headerHeight(0)), static_cast<double>(width),
                    static_cast<double>(legendTop - headerHeight(0))},
                   stopCount, at);
    // Made known before stopLabels chooses places, since segments added afterwards could not count
    // in the choice.
    for (const auto& [pair, lines] : segments.linesOf) {
        layout.preferClearOf(at(pair.first), at(pair.second));
    }
    stops += stopLabels(layout, nameLabels(names, stopCount), at);

    std::string legend = lineLegend(segments, width, legendTop);
    legend += stopKindsLegend(legendTop);
    const std::string bar = scaleBar(projection, legendTop + 8);
    // Taken last, because the page must end below the scale bar, which itself follows the legend.
    const int height = legendTop + 8 + SCALE_BAR_HEIGHT + MARGIN / 2;
    return svgDocument(width, height, "Jizdoplan – mapa sítě", {},
                       networkLines(network, at, segments, "") + stops + "<g id=\"legenda\">\n" +
                           legend + "</g>\n" + bar);
}

}  // namespace jizdoplan
