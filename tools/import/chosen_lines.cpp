/*
 * Turns the feed's routes that run on the day into the network's lines, each with its trips as
 * sequences of station calls. chooseLines first groups the running trips by route, since both the
 * choice and the refusals' route lists need that grouping. It then takes the requested ids, or
 * every route with trips, and builds and sorts the paths of the chosen routes. Routes and trips
 * are handled as indexes into the feed's vectors, so the feed's order must not change while the
 * results are in use.
 */
#include "tools/import/chosen_lines.hpp"

#include <algorithm>
#include <string>
#include <unordered_map>

#include "core/shown_bytes.hpp"
#include "tools/import/import_failure.hpp"

namespace jizdoplan {

namespace {

// Only the last call is compared, so a return to a station after calling elsewhere is a new call.
// Two platforms of one station at 100/110 and 120/130 become one call 100/130, which keeps the
// first one's line.
TripPath pathOf(const GtfsFeed& feed, std::size_t trip) {
    TripPath path{trip, {}};
    for (const GtfsStopTime& time : feed.trips[trip].stopTimes) {
        const std::size_t station = stationOf(feed, time.stop);
        // The arrival borrows the departure and the other way round; with both missing, both are
        // 0.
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

std::unordered_map<std::string, std::size_t> routeIndex(const GtfsFeed& feed) {
    std::unordered_map<std::string, std::size_t> index;
    for (std::size_t k = 0; k < feed.routes.size(); ++k) {
        // emplace keeps the first index should an id come twice.
        index.emplace(feed.routes[k].id, k);
    }
    return index;
}

// Per route, the day's trips that call anywhere, in the order of trips.txt.
std::vector<std::vector<std::size_t>> dayTrips(
    const GtfsFeed& feed, const ServiceDay& day,
    const std::unordered_map<std::string, std::size_t>& routes) {
    std::vector<std::vector<std::size_t>> trips(feed.routes.size());
    for (std::size_t k = 0; k < feed.trips.size(); ++k) {
        if (day.tripRuns[k] && !feed.trips[k].stopTimes.empty()) {
            // at() throws for a route id that is not in the feed, so the trips' route ids must
            // have been matched before this.
            trips[routes.at(feed.trips[k].routeId)].push_back(k);
        }
    }
    return trips;
}

// Routes without trips are listed too, with 0. Each entry begins with a line break, so the list
// goes straight after a message's colon.
std::string routeList(const GtfsFeed& feed, const std::vector<std::vector<std::size_t>>& trips) {
    std::string list;
    for (std::size_t k = 0; k < feed.routes.size(); ++k) {
        list +=
            "\n  trasa " + routeText(feed.routes[k]) + ": spojů " + std::to_string(trips[k].size());
    }
    return list;
}

}  // namespace

std::size_t stationOf(const GtfsFeed& feed, std::size_t stop) { return feed.stops[stop].station; }

std::string routeText(const GtfsRoute& route) {
    std::string names = shownName(route.shortName);
    if (!route.longName.empty()) {
        // The blank comes only between two names: a long name alone gives "7 (Centre)", no name at
        // all just "7".
        names += (names.empty() ? "" : " ") + shownName(route.longName);
    }
    return shownName(route.id) + (names.empty() ? "" : " (" + names + ")");
}

std::vector<ChosenLine> chooseLines(const GtfsFeed& feed, const ServiceDay& day,
                                    const std::vector<std::string>& routes,
                                    const NetworkLimits& limits) {
    const auto index = routeIndex(feed);
    const std::vector<std::vector<std::size_t>> trips = dayTrips(feed, day, index);
    std::vector<std::size_t> chosen;
    if (routes.empty()) {
        for (std::size_t k = 0; k < feed.routes.size(); ++k) {
            if (!trips[k].empty()) {
                chosen.push_back(k);
            }
        }
        // Only this automatic choice is held to limits.lines here. When nothing runs on the day,
        // the result is empty.
        if (chosen.size() > static_cast<std::size_t>(limits.lines)) {
            refuseLimit("v jízdním řádu jede " + std::to_string(chosen.size()) +
                        " tras, síť má nejvýše " + std::to_string(limits.lines) +
                        (limits.lines < 5 ? " linky" : " linek") +
                        "; zvolte je volbou --routes ID,ID,…:" + routeList(feed, trips));
        }
    }
    for (const std::string& id : routes) {
        const auto found = index.find(id);
        if (found == index.end()) {
            refuseFeed("trasa „" + shownBytes(id) +
                       "“ v jízdním řádu není; trasy:" + routeList(feed, trips));
        }
        const std::size_t k = found->second;
        if (trips[k].empty()) {
            refuseFeed("trasa " + routeText(feed.routes[k]) +
                       " ve zvolený den nejede; trasy:" + routeList(feed, trips));
        }
        chosen.push_back(k);
    }
    std::vector<ChosenLine> lines;
    for (const std::size_t route : chosen) {
        ChosenLine line{route, {}};
        for (const std::size_t trip : trips[route]) {
            line.trips.push_back(pathOf(feed, trip));
        }
        // Stability keeps trips of equal length in file order: 5, 8 and 5 calls become 8, the
        // first 5, the second 5. The lengths are those after merging platforms.
        std::stable_sort(
            line.trips.begin(), line.trips.end(),
            [](const TripPath& a, const TripPath& b) { return a.calls.size() > b.calls.size(); });
        lines.push_back(std::move(line));
    }
    return lines;
}

}  // namespace jizdoplan
