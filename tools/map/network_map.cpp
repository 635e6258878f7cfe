/*
 * Draws the whole network as one SVG string, built in memory from separate fragments that are
 * joined only at the end. A single projection turns stop coordinates into pixels for the circles,
 * labels, lines and scale bar, so they agree with each other. The space of the circles and the
 * course of the lines are given to the layout before any name is placed, and the page height
 * follows from where the legend and scale bar end.
 */
#include "tools/map/network_map.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "tools/map/map_canvas.hpp"
#include "tools/map/stop_labels.hpp"

namespace jizdoplan {

using namespace map;

std::string networkMapSvg(const Network& network, const StopCoordinates& coords, int stopCount,
                          const StopNames& names) {
    // A count outside 0..MAX_STOPS is brought into that range first; with 0 no circle is drawn.
    stopCount = std::clamp(stopCount, 0, MAX_STOPS);
    const Projection projection(coords, stopCount, headerHeight(0));
    const LineSegments segments = collectSegments(network, stopCount);
    const auto at = [&](int stop) { return projection.at(coords[static_cast<std::size_t>(stop)]); };

    std::string stops =
        "<g id=\"zastavky\" font-size=\"11\" font-weight=\"bold\" text-anchor=\"middle\">\n";
    for (int stop = 1; stop <= stopCount; ++stop) {
        const Point centre = projection.at(coords[static_cast<std::size_t>(stop)]);
        stops += stopElement(stop, centre, stopLookOf(network, stop),
                             servedByAnyLine(network, stop) ? "zastavka" : "zastavka jen-pesky");
    }
    stops += "</g>\n";

    int legendTop = projection.bottomPx();
    const int width = std::max(projection.widthPx(), LEGEND_WIDTH);
    LabelLayout layout =
        stopLayout({0, static_cast<double>(headerHeight(0)), static_cast<double>(width),
                    static_cast<double>(legendTop - headerHeight(0))},
                   at);
    for (const auto& [pair, lines] : segments.linesOf) {
        layout.preferClearOf(at(pair.first), at(pair.second));
    }
    std::vector<StopLabel> labels = nameLabels(names);
    // The names may cover stops beyond stopCount, whose circles are not drawn. They are dropped
    // before placement, so that they neither appear nor take space from the shown names.
    std::erase_if(labels, [stopCount](const StopLabel& label) { return label.stop > stopCount; });
    stops += stopLabels(layout, labels, at);

    std::string legend = lineLegend(segments, legendTop);
    legend += stopKindsLegend(legendTop);
    const std::string bar = scaleBar(projection, legendTop + 8);
    const int height = legendTop + 8 + SCALE_BAR_HEIGHT + MARGIN / 2;
    return svgDocument(width, height, "Jizdoplan – mapa sítě", {},
                       networkLines(network, projection, coords, segments, "") + stops +
                           "<g id=\"legenda\">\n" + legend + "</g>\n" + bar);
}

}  // namespace jizdoplan
