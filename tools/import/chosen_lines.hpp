#pragma once

#include <optional>
#include <string>
#include <vector>

#include "network/network_limits.hpp"
#include "tools/import/gtfs_feed.hpp"
#include "tools/import/service_day.hpp"

namespace jizdoplan {

// A trip as the stations it calls at: a platform counts as its parent station, and calls at
// one station one after another are one call (arriving at the first, leaving at the last).
struct StationCall {
    std::size_t station = 0;  // index into the feed's stops
    int arrival = 0;          // seconds; a missing time is the other one of the call
    int departure = 0;
    unsigned line = 0;  // in stop_times.txt
};

struct TripPath {
    std::size_t trip = 0;  // index into the feed's trips
    std::vector<StationCall> calls;
};

struct ChosenLine {
    std::size_t route = 0;  // index into the feed's routes
    std::vector<TripPath>
        trips;  // the day's trips with calls, the longest first, else in file order
};

// The station a stop counts as: its parent station, or itself.
std::size_t stationOf(const GtfsFeed& feed, std::size_t stop);

// The routes that become lines 1, 2, ...: those of `routes` in that order (each must be in
// the feed and run on the day), or without it every route that runs on the day in the order
// of routes.txt, when there are at most the limits' lines; more are refused with the list of
// routes and their trips on the day.
std::vector<ChosenLine> chooseLines(const GtfsFeed& feed, const ServiceDay& day,
                                    const std::vector<std::string>& routes,
                                    const NetworkLimits& limits);

// How the report names a route: its id and its short and long name where it has them.
std::string routeText(const GtfsRoute& route);

}  // namespace jizdoplan
