// The whole town of the example feed, imported as a new user does, read back through the
// data-file readers and checked against what the feed's own rows say: the stations that
// the name rule makes, and for every trip of the day each two consecutive stations a
// segment of its route's line with the median minutes of the day's rides between them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <numbers>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "network/network_directory.hpp"
#include "network/stop_coordinates.hpp"
#include "tools/import/csv_table.hpp"
#include "tools/import/feed_files.hpp"
#include "tools/import/feed_import.hpp"
#include "tools/import/gtfs_feed.hpp"
#include "tools/import/network_files.hpp"

namespace jizdoplan {
namespace {

// The same day as importFeed takes it and as the date column of calendar_dates.txt spells it, so
// the two constants change together.
constexpr int DAY = 20260211;  // a Wednesday
constexpr const char* DAY_TEXT = "20260211";

using Rows = std::vector<std::vector<std::string>>;

// The table's cells of the named columns, row by row, as the file has them.
Rows tableOf(const FeedFiles& files, const std::string& name,
             const std::vector<std::string_view>& columns) {
    // A row's cells are indexed by the position of the column in the caller's list, not by its
    // place in the file.
    std::vector<CsvColumn> asked;
    asked.reserve(columns.size());
    for (const std::string_view column : columns) {
        asked.push_back({column, false});
    }
    Rows rows;
    const auto stream = files.open(name);
    readCsvRows(
        *stream, asked, MAX_STOP_TIME_ROWS, [](const std::vector<bool>&) {},
        [&](CsvRow& row) { rows.push_back(std::move(row.cells)); });
    return rows;
}

// Seconds since the start of the service day. The hours are read up to the first colon and may
// pass 24, as GTFS has them after midnight: "25:10:05" gives 90000 + 600 + 5 = 90605. An empty
// text throws.
int seconds(const std::string& time) {
    const std::size_t first = time.find(':');
    return std::stoi(time.substr(0, first)) * 3600 + std::stoi(time.substr(first + 1, 2)) * 60 +
           std::stoi(time.substr(first + 4, 2));
}

// Great-circle distance for coordinates in degrees on a sphere of radius 6371 km. One degree of
// latitude gives about 111195 m, so 0.009 degrees, about 1001 m, is already outside the 1 km of
// the station rule.
double haversineMetres(double latA, double lonA, double latB, double lonB) {
    const double r = std::numbers::pi / 180;
    const double a =
        std::pow(std::sin((latB - latA) * r / 2), 2) +
        std::cos(latA * r) * std::cos(latB * r) * std::pow(std::sin((lonB - lonA) * r / 2), 2);
    return 2 * 6371000.0 * std::asin(std::sqrt(a));
}

// Degrees. It also serves as a running sum of platforms, which is why it has to start at zero.
struct Place {
    double lat = 0;
    double lon = 0;
};

// One stay at a station, in seconds of the service day. The station is an index into Town::names
// and Town::means, not a stop number of the imported network.
struct Call {
    std::size_t station = 0;
    int arrival = 0;
    int departure = 0;
};
// The route is the feed's route_id, the key of Town::lineOfRoute. Two neighbouring calls never
// have the same station, as the constructor merges them.
struct Trip {
    std::string route;
    std::vector<Call> calls;
};

// What the feed's rows say of the day, and the directory that the import wrote of it.
struct Town {
    std::unordered_map<std::string, std::size_t> stationOfPlatform;
    std::vector<std::string> names;  // [station]
    std::vector<Place> means;        // [station]
    std::vector<Trip> trips;
    // Line numbers from 1 for the routes that run on the day, given in the row order of
    // routes.txt. The name of line n is lineNames[n - 1].
    std::map<std::string, int> lineOfRoute;
    std::vector<std::string> lineNames;  // [line - 1]
    std::filesystem::path dir;
    std::vector<std::string> summary;

    Town();
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    ~Town() {
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
    // The destructor removes the directory, so a second object with the same dir would delete it
    // under the first.
    Town(const Town&) = delete;
    Town& operator=(const Town&) = delete;
    Town(Town&&) = delete;
    Town& operator=(Town&&) = delete;
};

// Works the expected values out of the raw rows first and runs the import last, so that nothing
// expected is taken from the importer's result. Each step needs the one before: stations,
// services, trips, calls, then the lines of the running routes.
Town::Town() {
    const FeedFiles files(JIZDO_PLZEN_FEED);
    // Stations by the rule: a platform joins the first station of its name whose first
    // platform lies within 1 km of it, or starts one.
    const Rows stops =
        tableOf(files, "stops.txt", {"stop_id", "stop_name", "stop_lat", "stop_lon"});
    std::map<std::string, std::vector<std::size_t>> stationsOfName;
    std::vector<Place> firsts;
    std::vector<Place> sums;
    std::vector<int> counts;
    for (const auto& row : stops) {
        const Place place{std::stod(row[2]), std::stod(row[3])};
        std::vector<std::size_t>& ofName = stationsOfName[row[1]];
        // The distance is to the station's first platform, not to its nearest one or its mean. Of
        // three platforms of one name in a row at 0, 900 and 1800 m, the second joins the first,
        // but the third starts a station of its own. The result thus depends on the row order of
        // stops.txt.
        const auto near = std::find_if(ofName.begin(), ofName.end(), [&](std::size_t s) {
            return haversineMetres(place.lat, place.lon, firsts[s].lat, firsts[s].lon) <= 1000;
        });
        // A new station gets the index that the push_backs below fill. firsts, sums, counts and
        // names have to grow together, as one index serves them all.
        std::size_t station = near == ofName.end() ? firsts.size() : *near;
        if (near == ofName.end()) {
            ofName.push_back(station);
            firsts.push_back(place);
            sums.push_back({});
            counts.push_back(0);
            names.push_back(row[1]);
        }
        sums[station].lat += place.lat;
        sums[station].lon += place.lon;
        ++counts[station];
        stationOfPlatform[row[0]] = station;
    }
    // No count is zero here, since a station is made only together with its first platform.
    for (std::size_t s = 0; s < sums.size(); ++s) {
        means.push_back({sums[s].lat / counts[s], sums[s].lon / counts[s]});
    }
    // The day's services: calendar_dates.txt alone, as calendar.txt has no day at all.
    for (const auto& row : tableOf(files, "calendar.txt", {"monday", "wednesday", "sunday"})) {
        // A non-fatal check, because the ASSERT macros return from the function and cannot be used
        // in a constructor.
        EXPECT_EQ(row, (std::vector<std::string>{"0", "0", "0"}));
    }
    std::set<std::string> services;
    for (const auto& row :
         tableOf(files, "calendar_dates.txt", {"service_id", "date", "exception_type"})) {
        // In GTFS, exception_type 1 adds the service on that date and 2 takes it away.
        if (row[1] == DAY_TEXT && row[2] == "1") {
            services.insert(row[0]);
        }
    }
    std::unordered_map<std::string, std::string> routeOfTrip;
    for (const auto& row : tableOf(files, "trips.txt", {"trip_id", "route_id", "service_id"})) {
        if (services.contains(row[2])) {
            routeOfTrip[row[0]] = row[1];
        }
    }
    // Each trip of the day as its calls in stop_sequence order.
    std::unordered_map<std::string, std::map<long, std::vector<std::string>>> calls;
    for (const auto& row :
         tableOf(files, "stop_times.txt",
                 {"trip_id", "stop_id", "stop_sequence", "arrival_time", "departure_time"})) {
        if (routeOfTrip.contains(row[0])) {
            // The key is a number so that 10 sorts after 9, which it would not as text. The rows
            // of a trip may therefore stand in the file in any order.
            calls[row[0]][std::stol(row[2])] = row;
        }
    }
    for (const auto& [trip, sequence] : calls) {
        Trip made{routeOfTrip.at(trip), {}};
        for (const auto& [number, row] : sequence) {
            const std::size_t station = stationOfPlatform.at(row[1]);
            // A call with only one of its two times uses it for both. A row with neither would
            // throw in seconds().
            const int arrival = seconds(row[3].empty() ? row[4] : row[3]);
            const int departure = seconds(row[4].empty() ? row[3] : row[4]);
            // Neighbouring platforms of one station become one call, from the first arrival to the
            // last departure: 8:00 to 8:01 and then 8:03 to 8:04 make 8:00 to 8:04. A later return
            // to the station stays a call of its own.
            if (!made.calls.empty() && made.calls.back().station == station) {
                made.calls.back().departure = departure;
            } else {
                made.calls.push_back({station, arrival, departure});
            }
        }
        trips.push_back(std::move(made));
    }
    std::set<std::string> running;
    for (const Trip& trip : trips) {
        running.insert(trip.route);
    }
    for (const auto& row : tableOf(files, "routes.txt", {"route_id", "route_short_name"})) {
        if (running.contains(row[0])) {
            lineOfRoute[row[0]] = static_cast<int>(lineOfRoute.size()) + 1;
            lineNames.push_back(row[1]);
        }
    }

    // The process id keeps test processes that run at the same time out of each other's directory.
    // What an earlier process with the same id left there is removed before the import writes.
    dir = std::filesystem::temp_directory_path() /
          ("jizdoplan-whole-town-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    const FeedImport imported = importFeed(readGtfsFeed(files), DAY, {}, NetworkFormat::LARGER);
    summary = imported.summary;
    writeNetworkDirectory(dir, networkFiles(imported.network));
}

// Built at the first call and shared by the tests of this process, as reading the feed and
// importing it is long work. The directory lasts until the static object is destroyed at exit.
const Town& town() {
    static const Town made;
    return made;
}

TEST(WholeTown, EveryStationOfTheDayIsOneStopAndEveryRouteALineByItsName) {
    // The names bind to the members of Town by order of declaration, so a member added, removed or
    // moved there changes this line in all three tests.
    const auto& [platforms, names, means, trips, lineOfRoute, lineNames, dir, summary] = town();
    const NetworkData data = readNetworkDirectory(dir);
    // Only stations with a call on the day are expected as stops. The names hold those of the
    // other platforms in stops.txt as well.
    std::set<std::size_t> called;
    for (const Trip& trip : trips) {
        for (const Call& call : trip.calls) {
            called.insert(call.station);
        }
    }
    EXPECT_EQ(called.size(), 306U);
    EXPECT_EQ(data.limits(), declaredLimits(static_cast<int>(called.size()),
                                            static_cast<int>(lineOfRoute.size())));
    EXPECT_EQ(lineOfRoute.size(), 45U);
    for (int line = 1; line <= data.limits().lines; ++line) {
        EXPECT_EQ(data.lineNames.of(line), lineNames[static_cast<std::size_t>(line - 1)]);
    }
    // The stops are named as their stations, and in this feed no name stands for two.
    std::multiset<std::string> stopNames;
    for (int stop = 1; stop <= data.limits().stops; ++stop) {
        stopNames.insert(data.stopNames.of(stop));
    }
    std::multiset<std::string> stationNames;
    for (const std::size_t station : called) {
        stationNames.insert(names[station]);
    }
    EXPECT_EQ(stopNames, stationNames);
    // The other two tests find a stop by its name alone, which works only while this holds.
    EXPECT_EQ(std::set<std::string>(stopNames.begin(), stopNames.end()).size(), stopNames.size());
    EXPECT_LE(summary.size() + 2, SUMMARY_LINES);
}

TEST(WholeTown, ConsecutiveStationsOfEveryTripAreASegmentOfItsLineWithTheMedianMinutes) {
    const auto& [platforms, names, means, trips, lineOfRoute, lineNames, dir, summary] = town();
    const NetworkData data = readNetworkDirectory(dir);
    // Stops and stations are numbered separately, so the name is what leads from a station index
    // to a stop number.
    std::unordered_map<std::string, int> stopOfName;
    for (int stop = 1; stop <= data.limits().stops; ++stop) {
        stopOfName[data.stopNames.of(stop)] = stop;
    }
    // The key has the smaller stop first, so rides in both directions are samples of one segment.
    std::map<std::pair<int, int>, std::vector<int>> rides;
    std::size_t checked = 0;
    for (const Trip& trip : trips) {
        const int line = lineOfRoute.at(trip.route);
        for (std::size_t k = 1; k < trip.calls.size(); ++k) {
            const int a = stopOfName.at(names[trip.calls[k - 1].station]);
            const int b = stopOfName.at(names[trip.calls[k].station]);
            ASSERT_TRUE(lineLinks(data.lines, line, a, b))
                << "line " << line << " lacks the segment " << a << "-" << b;
            // Riding time alone: from the departure at one station to the arrival at the next,
            // without the wait at either.
            rides[{std::min(a, b), std::max(a, b)}].push_back(trip.calls[k].arrival -
                                                              trip.calls[k - 1].departure);
            ++checked;
        }
    }
    // Keeps the test from passing on a day with few or no trips read.
    EXPECT_GT(checked, 50000U);
    for (auto& [pair, samples] : rides) {
        std::sort(samples.begin(), samples.end());
        // The lower of the two middle samples when their number is even. For 60, 80, 100 and 120 s
        // it is 80 s, and (80 + 30) / 60 gives 1 minute, while the mean of the middle two, 90 s,
        // would give 2.
        const int median = samples[(samples.size() - 1) / 2];
        EXPECT_EQ(data.lines.rideMinutes(pair.first, pair.second), (median + 30) / 60)
            << pair.first << "-" << pair.second;
    }
}

TEST(WholeTown, StopsStandInWholeMetresAtTheMeanOfTheirPlatforms) {
    const auto& [platforms, names, means, trips, lineOfRoute, lineNames, dir, summary] = town();
    const NetworkData data = readNetworkDirectory(dir);
    const StopCoordinates coords = readStopCoordinates(dir, data.limits());
    std::unordered_map<std::string, std::size_t> stationOfName;
    for (std::size_t s = 0; s < names.size(); ++s) {
        stationOfName.emplace(names[s], s);
    }
    // The file has metres and the feed has degrees, so positions cannot be compared directly. The
    // distances from stop 1 can.
    const Place first = means[stationOfName.at(data.stopNames.of(1))];
    for (int stop = 2; stop <= data.limits().stops; ++stop) {
        const Place place = means[stationOfName.at(data.stopNames.of(stop))];
        // Coordinates are indexed by the stop number itself, from 1.
        const auto& a = coords[1];
        const auto& b = coords[static_cast<std::size_t>(stop)];
        const double metres = std::hypot(a.x - b.x, a.y - b.y);
        // The slack covers the rounding to whole metres and the difference between a plane and a
        // sphere: 2 m and half a percent, so 22 m at 4000 m.
        EXPECT_NEAR(metres, haversineMetres(first.lat, first.lon, place.lat, place.lon),
                    2 + metres * 0.005)
            << "stop " << stop;
    }
}

}  // namespace
}  // namespace jizdoplan
