/*
 * Turns the stations' latitudes and longitudes into whole coordinates on a flat local map. One
 * pass finds the corner and the extent, a second projects each station from that corner, so the
 * scale is fixed before anything is rounded. In map units the pairwise distances are then checked,
 * and the leftover stop numbers get one common place from a grid search. Input that doesn't fit
 * ends in a refusal instead of a partial result.
 */
#include "tools/import/stop_places.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "core/shown_bytes.hpp"
#include "network/walk_minutes.hpp"
#include "tools/import/import_failure.hpp"

namespace jizdoplan {

namespace {

// 181² = 32761 must fit and 182² = 33124 must not, so the assertion stops the build if the two
// limits drift apart.
constexpr int MAX_DISTANCE = 181;  // units: the most whose square MAX_SQUARED_DISTANCE holds
static_assert(std::int64_t{MAX_DISTANCE} * MAX_DISTANCE <= MAX_SQUARED_DISTANCE &&
              std::int64_t{MAX_DISTANCE + 1} * (MAX_DISTANCE + 1) > MAX_SQUARED_DISTANCE);
constexpr int SEARCH_STEP = 2;  // units between the candidate points

// Left squared so that comparisons with the limit are exact in integers. placeStops calls it after
// its check of each axis, so the sum is at most 2 × 181² = 65522.
int squaredDistance(StopCoord a, StopCoord b) {
    const int dx = a.x - b.x;
    const int dy = a.y - b.y;
    return dx * dx + dy * dy;
}

// Rounds to tenths and sets a decimal comma before the last digit: 182 units are 65.52 km, so 655
// becomes "65,5 km". A single digit such as 4 gives ",4", which gets its leading zero.
std::string kilometres(int squared) {
    const double km = std::sqrt(static_cast<double>(squared)) * METRES_PER_UNIT / 1000.0;
    std::string text = std::to_string(std::lround(km * 10));
    text.insert(text.size() - 1, ",");
    return (text.size() == 2 ? "0" : "") + text + " km";
}

}  // namespace

// Tries every point of the grid and keeps the best so far. With no places the starting y is far
// below the final one, so the loops don't run and the result is empty.
std::optional<UnusedPlace> unusedStopPlace(const std::vector<StopCoord>& places) {
    int minX = std::numeric_limits<int>::max();
    int maxX = std::numeric_limits<int>::min();
    int minY = minX;
    int maxY = maxX;
    for (const StopCoord p : places) {
        minX = std::min<int>(minX, p.x);
        maxX = std::max<int>(maxX, p.x);
        minY = std::min<int>(minY, p.y);
        maxY = std::max<int>(maxY, p.y);
    }
    // Filled row by row; the check below reads it back with a running index, so both pairs of
    // loops must keep the same order.
    std::vector<double> direct;  // per pair i < j
    for (std::size_t i = 0; i < places.size(); ++i) {
        for (std::size_t j = i + 1; j < places.size(); ++j) {
            direct.push_back(std::sqrt(static_cast<double>(squaredDistance(places[i], places[j]))));
        }
    }
    std::optional<UnusedPlace> best;
    int bestFarthest = 0;  // the squared distance from the best place to its farthest station
    std::vector<double> toPoint(places.size());
    // A point more than 181 units outside the stations' bounds is too far from some station, so
    // this margin leaves out no candidate. For placeStops, whose stations lie within 0 to 181, x
    // and y run from -181 to 362 and fit into int16_t.
    for (int y = maxY + MAX_DISTANCE; y >= minY - MAX_DISTANCE; y -= SEARCH_STEP) {
        for (int x = minX - MAX_DISTANCE; x <= maxX + MAX_DISTANCE; x += SEARCH_STEP) {
            const StopCoord point{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)};
            int farthest = 0;
            double detour = std::numeric_limits<double>::max();
            for (std::size_t i = 0; i < places.size(); ++i) {
                const int squared = squaredDistance(places[i], point);
                farthest = std::max(farthest, squared);
                toPoint[i] = std::sqrt(static_cast<double>(squared));
                // From a station back to itself the direct walk is 0, so a station 4 units away
                // gives exactly the 8 units needed.
                detour = std::min(detour, 2 * toPoint[i]);  // there and back
            }
            // Comes before the pair loop because it is cheap and drops most of that work. The >=
            // keeps the first of equally good points, the one with the greatest y and then the
            // smallest x.
            if (farthest > MAX_SQUARED_DISTANCE || (best && farthest >= bestFarthest)) {
                continue;
            }
            std::size_t pair = 0;
            for (std::size_t i = 0; i < places.size(); ++i) {
                for (std::size_t j = i + 1; j < places.size(); ++j) {
                    // For stations at (0, 0) and (6, 0) the point (3, 4) adds 5 + 5 - 6 = 4 units,
                    // too little.
                    detour = std::min(detour, toPoint[i] + toPoint[j] - direct[pair++]);
                }
            }
            if (detour >= UNUSED_DETOUR_UNITS) {
                best = UnusedPlace{point, detour};
                bestFarthest = farthest;
            }
        }
    }
    return best;
}

StopPlaces placeStops(const GtfsFeed& feed, const StationNumbers& numbers,
                      const NetworkLimits& limits) {
    const bool metres = limits.coordinates == CoordinateUnit::METRES;
    StopPlaces places;
    // Index 0 stays unused, since stop numbers start at 1.
    places.coords.resize(static_cast<std::size_t>(metres ? numbers.stopCount() : limits.stops) + 1);
    double north = -90;
    double east = -180;
    places.southLatitude = 90;
    places.westLongitude = 180;
    for (const std::size_t station : numbers.stationOfStop) {
        const GtfsStop& stop = feed.stops[station];
        if (!stop.latitude) {
            refuseFeed("stops.txt:" + std::to_string(stop.line) + ": stanice " +
                       shownName(stop.id) + " nemá stop_lat a stop_lon");
        }
        places.southLatitude = std::min(places.southLatitude, *stop.latitude);
        north = std::max(north, *stop.latitude);
        places.westLongitude = std::min(places.westLongitude, *stop.longitude);
        east = std::max(east, *stop.longitude);
    }
    // One degree of latitude is about 111195 m, or 308.9 units of 360 m.
    const double unitsPerDegree =
        std::numbers::pi / 180 * EARTH_RADIUS_METRES / (metres ? 1.0 : METRES_PER_UNIT);
    // Meridians draw together away from the equator: at 50° a degree of longitude is only about
    // 71.5 km. One scale for all stations keeps the map rectangular.
    const double eastScale =
        unitsPerDegree * std::cos((places.southLatitude + north) / 2 * std::numbers::pi / 180);
    std::vector<StopCoord> stations;
    for (const std::size_t station : numbers.stationOfStop) {
        const GtfsStop& stop = feed.stops[station];
        // Measured from the smallest longitude and latitude, so neither is negative and only the
        // upper bounds need a test.
        const long x = std::lround((*stop.longitude - places.westLongitude) * eastScale);
        const long y = std::lround((*stop.latitude - places.southLatitude) * unitsPerDegree);
        if (metres && (x > MOST_METRES || y > MOST_METRES)) {
            refuseLimit("stanice jsou od sebe dál než " + std::to_string(MOST_METRES) +
                        " m na východ nebo na sever (stanice " + shownName(stop.id) + ")");
        }
        if (!metres && (x > MAX_DISTANCE || y > MAX_DISTANCE)) {
            refuseLimit("stanice jsou od sebe dál než " + std::to_string(MAX_DISTANCE) +
                        " jednotek po " + std::to_string(static_cast<int>(METRES_PER_UNIT)) +
                        " m (stanice " + shownName(stop.id) + ")");
        }
        stations.push_back({static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)});
    }
    for (std::size_t k = 0; k < stations.size(); ++k) {
        places.coords[k + 1] = stations[k];
    }
    if (metres) {
        return places;
    }
    // The check of each axis lets a diagonal through: (0, 0) and (150, 150) pass it, but their
    // squared distance of 45000 is over the limit.
    for (std::size_t i = 0; i < stations.size(); ++i) {
        for (std::size_t j = i + 1; j < stations.size(); ++j) {
            const int squared = squaredDistance(stations[i], stations[j]);
            if (squared > MAX_SQUARED_DISTANCE) {
                refuseLimit("stanice " + shownName(feed.stops[numbers.stationOfStop[i]].id) +
                            " a " + shownName(feed.stops[numbers.stationOfStop[j]].id) +
                            " jsou od sebe " + kilometres(squared) + ", víc než " +
                            std::to_string(MAX_DISTANCE) + " jednotek po " +
                            std::to_string(static_cast<int>(METRES_PER_UNIT)) + " m");
            }
        }
    }
    // When the stations take every number, no search is made and unusedPlace stays empty.
    if (numbers.stopCount() < limits.stops) {
        const auto unused = unusedStopPlace(stations);
        if (!unused) {
            refuseLimit("zastávky " + std::to_string(numbers.stopCount() + 1) + " až " +
                        std::to_string(limits.stops) +
                        ", které žádná stanice nemá, nelze umístit do " +
                        std::to_string(MAX_DISTANCE) +
                        " jednotek od všech stanic tak, aby chůze přes ně byla vždy delší");
        }
        places.unusedPlace = unused->place;
        for (int stop = numbers.stopCount() + 1; stop <= limits.stops; ++stop) {
            places.coords[static_cast<std::size_t>(stop)] = unused->place;
        }
    }
    return places;
}

}  // namespace jizdoplan
