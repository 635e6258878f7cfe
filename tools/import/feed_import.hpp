#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tools/import/gtfs_feed.hpp"
#include "tools/import/network_files.hpp"

namespace jizdoplan {

// The network a feed becomes: the larger format that data/sit.txt declares, or the original
// one (60 stops in map units, 4 lines, 21 segments and 10 periods a line).
enum class NetworkFormat { ORIGINAL, LARGER };

struct FeedImport {
    ImportedNetwork network;
    std::vector<std::string> report;   // lines for the user: what became what, and every rounding
    std::vector<std::string> summary;  // at most SUMMARY_LINES of the same, in figures
};

// The most lines of the summary, with the lines on the files written that the tool adds.
inline constexpr std::size_t SUMMARY_LINES = 15;

// The network of one service day of the feed on the chosen routes (see the parts: service
// day, lines, station numbers, places, segments, periods), with each station's name cut to
// the names file's limit. In the larger format the platforms without a station join by
// their names first (joinStationsByName), the stops are the stations alone, in metres, and
// the lines are named by their routes. Anything the network cannot hold is refused.
FeedImport importFeed(GtfsFeed feed, std::optional<int> date,
                      const std::vector<std::string>& routes,
                      NetworkFormat format = NetworkFormat::ORIGINAL);

}  // namespace jizdoplan
