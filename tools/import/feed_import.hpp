#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tools/import/gtfs_feed.hpp"
#include "tools/import/network_files.hpp"

namespace jizdoplan {

struct FeedImport {
    ImportedNetwork network;
    std::vector<std::string> report;  // lines for the user: what became what, and every rounding
};

// The network of one service day of the feed on the chosen routes (see the parts: service
// day, lines, station numbers, places, segments, periods), with each station's name cut to
// the names file's limit. Anything the network cannot hold is refused.
FeedImport importFeed(const GtfsFeed& feed, std::optional<int> date,
                      const std::vector<std::string>& routes);

}  // namespace jizdoplan
