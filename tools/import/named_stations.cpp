/*
 * Groups platforms that share a name and lie near each other into one station, rewriting the
 * feed's stops in place. One pass marks the stops that others give as their station, the next puts
 * each eligible stop into the first near enough group of its name or starts a new group. Only then
 * are the means written and the station indices redirected, so that the distances are all measured
 * from the first platforms' original places and not from a drifting middle.
 */
#include "tools/import/named_stations.hpp"

#include <cmath>
#include <numbers>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/stop_names.hpp"
#include "tools/import/shown_text.hpp"
#include "tools/import/stop_places.hpp"

namespace jizdoplan {

namespace {

// The distance of two places in the local projection of the import, in metres.
double metresBetween(double latitudeA, double longitudeA, double latitudeB, double longitudeB) {
    const double radians = std::numbers::pi / 180;
    const double north = (latitudeA - latitudeB) * radians * EARTH_RADIUS_METRES;
    // A degree of longitude shrinks with the cosine of the latitude, taken here at the mean of the
    // two: at 60 degrees north it is half as long as at the equator.
    const double east = (longitudeA - longitudeB) * radians * EARTH_RADIUS_METRES *
                        std::cos((latitudeA + latitudeB) / 2 * radians);
    return std::sqrt(north * north + east * east);
}

struct Station {
    // An index into the feed's stops, which also becomes the station index of the whole group.
    std::size_t first = 0;  // its first platform, in stops.txt
    double latitude = 0;    // the first platform's
    double longitude = 0;
    double latitudes = 0;  // sums over its platforms
    double longitudes = 0;
    std::size_t platforms = 0;
};

}  // namespace

NamedStations joinStationsByName(GtfsFeed& feed) {
    std::vector<GtfsStop>& stops = feed.stops;
    std::vector<bool> isStation(stops.size());
    for (std::size_t k = 0; k < stops.size(); ++k) {
        if (stops[k].station != k) {
            isStation[stops[k].station] = true;
        }
    }
    std::vector<Station> stations;
    std::unordered_map<std::string, std::vector<std::size_t>> stationsOfName;
    std::vector<std::size_t> stationOf(stops.size());
    for (std::size_t k = 0; k < stops.size(); ++k) {
        stationOf[k] = k;
        const GtfsStop& stop = stops[k];
        if (!stop.parentStation.empty() || isStation[k] || !stop.latitude) {
            continue;
        }
        const std::string name = cutName(stop.name, static_cast<std::size_t>(MAX_NAME_CHARACTERS));
        if (name.empty()) {
            continue;
        }
        std::vector<std::size_t>& ofName = stationsOfName[name];
        Station* joined = nullptr;
        for (const std::size_t s : ofName) {
            if (metresBetween(*stop.latitude, *stop.longitude, stations[s].latitude,
                              stations[s].longitude) <= SAME_STATION_METRES) {
                joined = &stations[s];
                break;
            }
        }
        // The pointer is taken again after push_back, since a growing vector moves its elements;
        // nothing is added between this point and the sums below.
        if (joined == nullptr) {
            ofName.push_back(stations.size());
            stations.push_back({k, *stop.latitude, *stop.longitude, 0, 0, 0});
            joined = &stations.back();
        }
        joined->latitudes += *stop.latitude;
        joined->longitudes += *stop.longitude;
        ++joined->platforms;
        stationOf[k] = joined->first;
    }
    NamedStations made;
    for (const Station& station : stations) {
        // A group of one keeps its exact coordinates and is not counted as a made station.
        if (station.platforms > 1) {
            ++made.stations;
            const auto count = static_cast<double>(station.platforms);
            stops[station.first].latitude = station.latitudes / count;
            stops[station.first].longitude = station.longitudes / count;
        }
    }
    for (const auto& [name, ofName] : stationsOfName) {
        made.splitNames += ofName.size() > 1 ? 1U : 0U;
    }
    for (GtfsStop& stop : stops) {
        // Stops that joined no group map to themselves, and so does the first platform of a group,
        // so one lookup gives the final station.
        stop.station = stationOf[stop.station];
    }
    return made;
}

}  // namespace jizdoplan
