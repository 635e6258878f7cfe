/*
 * Numbers the stations in one walk over the lines and fills both directions of the mapping
 * together, so that each stays the inverse of the other.
 */
#include "tools/import/station_numbers.hpp"

#include "network/network.hpp"
#include "tools/import/import_failure.hpp"

namespace jizdoplan {

StationNumbers numberStations(const std::vector<ChosenLine>& lines) {
    StationNumbers numbers;
    for (const ChosenLine& line : lines) {
        for (const TripPath& trip : line.trips) {
            for (const StationCall& call : trip.calls) {
                // A station met before keeps its number; with two stations known, a new one gets
                // 3.
                if (numbers.stopOfStation.emplace(call.station, numbers.stopCount() + 1).second) {
                    numbers.stationOfStop.push_back(call.station);
                }
            }
        }
    }
    if (numbers.stopCount() > MAX_STOPS) {
        refuseLimit("linky zastavují v " + std::to_string(numbers.stopCount()) +
                    " stanicích, síť má nejvýše " + std::to_string(MAX_STOPS) + " zastávek");
    }
    return numbers;
}

}  // namespace jizdoplan
