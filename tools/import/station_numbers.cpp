/*
 * Numbers stations by first meeting and hands the numbering back, or ends in a refusal when there
 * are too many. The numbers are given before the limit is tested, so the refusal can name the full
 * count.
 */
#include "tools/import/station_numbers.hpp"

#include <unordered_set>

#include "tools/import/import_failure.hpp"

namespace jizdoplan {

StationNumbers numberStations(const GtfsFeed& feed, const std::vector<ChosenLine>& lines,
                              const NetworkLimits& limits) {
    StationNumbers numbers;
    for (const ChosenLine& line : lines) {
        for (const TripPath& trip : line.trips) {
            for (const StationCall& call : trip.calls) {
                // The first station is offered 0 + 1 = 1. Calls at 5, 7, 5 give 5 the number 1 and
                // 7 the number 2, for emplace leaves a known station alone.
                if (numbers.stopOfStation.emplace(call.station, numbers.stopCount() + 1).second) {
                    numbers.stationOfStop.push_back(call.station);
                }
            }
        }
    }
    if (numbers.stopCount() <= limits.stops) {
        return numbers;
    }
    std::string refusal = "linky zastavují v " + std::to_string(numbers.stopCount()) +
                          " stanicích, síť má nejvýše " + std::to_string(limits.stops) +
                          " zastávek";
    if (limits.declared()) {
        refusal += "; zvolte trasy volbou --routes ID,ID,…:";
        for (std::size_t l = 0; l < lines.size(); ++l) {
            std::unordered_set<std::size_t> stations;
            for (const TripPath& trip : lines[l].trips) {
                for (const StationCall& call : trip.calls) {
                    stations.insert(call.station);
                }
            }
            // A station that two lines share counts in both.
            refusal += "\n  linka " + std::to_string(l + 1) + ": trasa " +
                       routeText(feed.routes[lines[l].route]) + ", stanic " +
                       std::to_string(stations.size());
        }
    }
    // No return follows, so this call must not come back.
    refuseLimit(refusal);
}

}  // namespace jizdoplan
