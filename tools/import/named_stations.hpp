#pragma once

#include <cstddef>

#include "tools/import/gtfs_feed.hpp"

namespace jizdoplan {

// How far a platform may lie from the first platform of its name in stops.txt to belong to
// the same station.
inline constexpr double SAME_STATION_METRES = 1000.0;

// What joining the platforms by their names made.
struct NamedStations {
    std::size_t stations = 0;    // stations of two or more platforms that the names made
    std::size_t splitNames = 0;  // names that stand for more than one station
};

// Platforms that have no parent station and are no station of others, with their
// coordinates, form one station with the platforms of the same name (as the names file
// would hold it: trimmed, cut to MAX_NAME_CHARACTERS) that lie within SAME_STATION_METRES
// of the first of them in stops.txt; a platform of the name farther from every such first
// one starts another station of that name. The station is its first platform, standing at
// the mean of its platforms' places; what counted a platform as its station (a boarding
// area) follows it there.
NamedStations joinStationsByName(GtfsFeed& feed);

}  // namespace jizdoplan
