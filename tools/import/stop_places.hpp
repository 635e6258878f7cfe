#pragma once

#include <optional>

#include "network/stop_coordinates.hpp"
#include "tools/import/gtfs_feed.hpp"
#include "tools/import/station_numbers.hpp"

namespace jizdoplan {

// One coordinate unit of the original format: what a walking time takes as 360 m.
inline constexpr double METRES_PER_UNIT = 360.0;
inline constexpr double EARTH_RADIUS_METRES = 6371000.0;
// How much longer than the direct walk a walk through the unused stops must be, in units:
// rounding each of its two walks to whole minutes then still leaves it longer at any
// walking speed that the form takes (below 30 m/s), by 6 × 8 / 30 − 1.5 minutes.
inline constexpr double UNUSED_DETOUR_UNITS = 8.0;

struct StopPlaces {
    StopCoordinates coords;                // [1..N]
    double southLatitude = 0;              // of y = 0
    double westLongitude = 0;              // of x = 0
    std::optional<StopCoord> unusedPlace;  // where the numbers no station takes stand
};

// The stations' latitudes and longitudes in a local projection (east and north from the
// south-west corner of the stations, scaled at their middle latitude), rounded. In the
// original format's map units (METRES_PER_UNIT) two stations more than 181 units apart are
// refused, and the numbers above the stations' up to the limits' stops all stand at the place
// that unusedStopPlace finds (none, refused). In metres a place beyond MOST_METRES is refused,
// and there are as many stops as stations.
StopPlaces placeStops(const GtfsFeed& feed, const StationNumbers& numbers,
                      const NetworkLimits& limits);

// A place for the stop numbers that no station takes: a walk from any of `places` through it
// to any of them is at least UNUSED_DETOUR_UNITS longer than the direct walk, so the search
// never takes it as a shortcut; among such places (on a grid of 2 units) the one
// whose farthest station is nearest, so that a map of the network stays compact, and which
// is within the walking limit of 181 units of every station. Nothing if there is none.
struct UnusedPlace {
    StopCoord place;
    double detour = 0;  // units: the least that a walk through it adds
};
std::optional<UnusedPlace> unusedStopPlace(const std::vector<StopCoord>& places);

}  // namespace jizdoplan
