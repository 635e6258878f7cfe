#pragma once

#include <unordered_map>
#include <vector>

#include "network/network_limits.hpp"
#include "tools/import/chosen_lines.hpp"

namespace jizdoplan {

// Stop numbers 1, 2, ... for the stations that the lines call at, in the order in which the
// lines' trips meet them: line 1's longest trip first, then its other trips, then line 2's,
// and so on. More stations than the limits' stops are refused with their count; beyond a
// declared network's most, with each line's number of stations and the hint to choose routes.
struct StationNumbers {
    std::vector<std::size_t> stationOfStop;  // [stop number - 1]: index into the feed's stops
    std::unordered_map<std::size_t, int> stopOfStation;

    int stopCount() const { return static_cast<int>(stationOfStop.size()); }
};

StationNumbers numberStations(const GtfsFeed& feed, const std::vector<ChosenLine>& lines,
                              const NetworkLimits& limits);

}  // namespace jizdoplan
