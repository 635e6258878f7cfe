#pragma once

#include <map>
#include <vector>

#include "tools/import/chosen_lines.hpp"

namespace jizdoplan {

// Stop numbers 1, 2, ... for the stations that the lines call at, in the order in which the
// lines' trips meet them: line 1's longest trip first, then its other trips, then line 2's,
// and so on. More than MAX_STOPS stations are refused with their count.
struct StationNumbers {
    std::vector<std::size_t> stationOfStop;  // [stop number - 1]: index into the feed's stops
    std::map<std::size_t, int> stopOfStation;

    int stopCount() const { return static_cast<int>(stationOfStop.size()); }
};

StationNumbers numberStations(const std::vector<ChosenLine>& lines);

}  // namespace jizdoplan
