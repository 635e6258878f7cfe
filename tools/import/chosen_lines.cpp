/*
 * Turns the routes of a feed into the chosen lines for one service day. chooseLines first counts
 * the trips each route runs that day, then takes the named routes or, when none are named, those
 * that run, and collects their trips as paths between stations. Stops are folded into their parent
 * stations on the way, and stations, routes and trips are all passed on as positions in the feed's
 * vectors. A choice that cannot be met is refused with a list of the routes and their trip counts.
 */
#include "tools/import/chosen_lines.hpp"

#include <algorithm>
#include <unordered_map>

#include "core/shown_bytes.hpp"
#include "network/network.hpp"
#include "tools/import/import_failure.hpp"
#include "tools/import/shown_text.hpp"

namespace jizdoplan {

namespace {

// Spares pathOf a search through the stops for each stop time; emplace keeps the first position if
// an id repeats.
std::unordered_map<std::string, std::size_t> stopIndex(const GtfsFeed& feed) {
    std::unordered_map<std::string, std::size_t> index;
    for (std::size_t k = 0; k < feed.stops.size(); ++k) {
        index.emplace(feed.stops[k].id, k);
    }
    return index;
}

// Successive stop times at one station merge into one call with the first arrival and the last
// departure: 600 to 602 at one platform and 605 to 606 at the next give 600 to 606. A station
// reached again after another one gets a new call. A stop id absent from the index makes at()
// throw.
TripPath pathOf(const GtfsFeed& feed, std::size_t trip,
                const std::unordered_map<std::string, std::size_t>& stops) {
    TripPath path{trip, {}};
    for (const GtfsStopTime& time : feed.trips[trip].stopTimes) {
        const std::size_t station = stationOf(feed, stops.at(time.stopId));
        // A missing time is taken from the other one; with neither given, both are 0.
        const int arrival = time.arrival.value_or(time.departure.value_or(0));
        const int departure = time.departure.value_or(arrival);
        if (!path.calls.empty() && path.calls.back().station == station) {
            path.calls.back().departure = departure;
            continue;
        }
        path.calls.push_back({station, arrival, departure, time.line});
    }
    return path;
}

// The result runs parallel to feed.routes. Trips without stop times are left out here just as in
// chooseLines, so a route with a count above zero gets at least one path.
std::vector<std::size_t> dayTripCounts(const GtfsFeed& feed, const ServiceDay& day) {
    std::unordered_map<std::string, std::size_t> routeIndex;
    for (std::size_t k = 0; k < feed.routes.size(); ++k) {
        routeIndex.emplace(feed.routes[k].id, k);
    }
    std::vector<std::size_t> counts(feed.routes.size());
    for (std::size_t k = 0; k < feed.trips.size(); ++k) {
        if (day.tripRuns[k] && !feed.trips[k].stopTimes.empty()) {
            ++counts[routeIndex.at(feed.trips[k].routeId)];
        }
    }
    return counts;
}

// Each entry starts with a line break, so callers append the list straight after their colon.
std::string routeList(const GtfsFeed& feed, const std::vector<std::size_t>& counts) {
    std::string list;
    for (std::size_t k = 0; k < feed.routes.size(); ++k) {
        list += "\n  trasa " + routeText(feed.routes[k]) + ": spojů " + std::to_string(counts[k]);
    }
    return list;
}

}  // namespace

// Goes up one level only: a parent's own parent is not looked at.
std::size_t stationOf(const GtfsFeed& feed, std::size_t stop) {
    const std::string& parent = feed.stops[stop].parentStation;
    if (parent.empty()) {
        return stop;
    }
    for (std::size_t k = 0; k < feed.stops.size(); ++k) {
        if (feed.stops[k].id == parent) {
            return k;
        }
    }
    return stop;  // the feed's reader has refused a parent that is not there
}

// Id L1 with the names 5 and Centrum reads "L1 (5 Centrum)"; without names it is just "L1".
std::string routeText(const GtfsRoute& route) {
    std::string names = shownText(route.shortName);
    if (!route.longName.empty()) {
        names += (names.empty() ? "" : " ") + shownText(route.longName);
    }
    return shownText(route.id) + (names.empty() ? "" : " (" + names + ")");
}

// Named routes keep the order of the request, the others the order of the feed.
std::vector<ChosenLine> chooseLines(const GtfsFeed& feed, const ServiceDay& day,
                                    const std::vector<std::string>& routes) {
    const std::vector<std::size_t> counts = dayTripCounts(feed, day);
    std::vector<std::size_t> chosen;
    if (routes.empty()) {
        for (std::size_t k = 0; k < feed.routes.size(); ++k) {
            if (counts[k] > 0) {
                chosen.push_back(k);
            }
        }
        if (chosen.size() > MAX_LINES) {
            refuseLimit("v jízdním řádu jede " + std::to_string(chosen.size()) +
                        " tras, síť má nejvýše " + std::to_string(MAX_LINES) +
                        " linky; zvolte je volbou --routes ID,ID,…:" + routeList(feed, counts));
        }
    }
    for (const std::string& id : routes) {
        const auto found = std::find_if(feed.routes.begin(), feed.routes.end(),
                                        [&](const GtfsRoute& route) { return route.id == id; });
        if (found == feed.routes.end()) {
            // The lines below rely on this call not returning: found is the end here, so k would
            // lie past the last count.
            refuseFeed("trasa „" + shownBytes(id) +
                       "“ v jízdním řádu není; trasy:" + routeList(feed, counts));
        }
        const auto k = static_cast<std::size_t>(found - feed.routes.begin());
        if (counts[k] == 0) {
            refuseFeed("trasa " + routeText(*found) +
                       " ve zvolený den nejede; trasy:" + routeList(feed, counts));
        }
        chosen.push_back(k);
    }
    const auto stops = stopIndex(feed);
    std::vector<ChosenLine> lines;
    for (const std::size_t route : chosen) {
        ChosenLine line{route, {}};
        for (std::size_t trip = 0; trip < feed.trips.size(); ++trip) {
            if (day.tripRuns[trip] && feed.trips[trip].routeId == feed.routes[route].id &&
                !feed.trips[trip].stopTimes.empty()) {
                line.trips.push_back(pathOf(feed, trip, stops));
            }
        }
        // Sorts by merged calls, not by raw stop times. Being stable, it keeps feed order among
        // equals: trips with 5, 8 and 5 calls become the 8, then both 5s as they came.
        std::stable_sort(
            line.trips.begin(), line.trips.end(),
            [](const TripPath& a, const TripPath& b) { return a.calls.size() > b.calls.size(); });
        lines.push_back(std::move(line));
    }
    return lines;
}

}  // namespace jizdoplan
