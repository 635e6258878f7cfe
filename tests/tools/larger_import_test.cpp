// The import into the larger format: stations joined by their names, every route of the day,
// whole metres, 48 periods a line, line names, a feed dated by calendar_dates.txt alone,
// and the bounds of the format.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "network/run_time_error_of.hpp"
#include "tools/gtfs_folder.hpp"
#include "tools/import/feed_import.hpp"

namespace jizdoplan {
namespace {

using fixtures::GtfsFolder;
using fixtures::runTimeErrorOf;

FeedImport importLarger(const GtfsFolder& folder, std::optional<int> date = std::nullopt,
                        const std::vector<std::string>& routes = {}) {
    return importFeed(folder.feed(), date, routes, NetworkFormat::LARGER);
}

std::string refusal(const GtfsFolder& folder, std::optional<int> date = std::nullopt) {
    const auto error = runTimeErrorOf([&] { importLarger(folder, date); });
    return error ? std::to_string(error->errorNumber()) + " " + error->what() : "none";
}

// Platforms without stations along the equator, 0.001 degrees of longitude (111 m) apart:
// "Most" three times, the third 2.2 km from the first; " Most " is the same name trimmed.
// The south-west corner is Náměstí's place, 0.003 degrees east.
// A station with a platform of its own keeps it, whatever its name.
void writePlatforms(const GtfsFolder& folder) {
    folder.write("stops.txt",
                 "stop_id,stop_name,stop_lat,stop_lon,location_type,parent_station\n"
                 "M1,Most,0,0.000,0,\n"
                 "N,Náměstí,0,0.003,0,\n"
                 "M2, Most ,0,0.008,0,\n"
                 "M3,Most,0,0.020,0,\n"
                 "S,Most,0,0.030,1,\n"
                 "S1,Most,0,0.030,0,S\n");
    folder.write("routes.txt", "route_id,route_short_name,route_long_name\nR,12,\nQ,,Noční N\n");
    folder.write("trips.txt", "route_id,service_id,trip_id\nR,D,r\nQ,D,q\n");
    folder.write("stop_times.txt",
                 "trip_id,arrival_time,departure_time,stop_id,stop_sequence\n"
                 "r,6:00:00,6:00:00,M1,1\nr,6:02:00,6:02:00,N,2\nr,6:04:00,6:04:00,M2,3\n"
                 "q,7:00:00,7:00:00,M3,1\nq,7:05:00,7:05:00,S1,2\nq,7:09:00,7:09:00,M2,3\n");
}

TEST(LargerImport, PlatformsOfOneNameWithinAKilometreOfTheFirstAreOneStationAtTheirMean) {
    GtfsFolder folder;
    writePlatforms(folder);
    const FeedImport imported = importLarger(folder);
    const ImportedNetwork& network = imported.network;
    // M1 and M2 are one stop; M3 another of the same name; S a third by its own platform.
    EXPECT_EQ(network.names, (std::vector<std::string>{"Most", "Náměstí", "Most", "Most"}));
    EXPECT_EQ(network.limits, declaredLimits(4, 2));
    ASSERT_EQ(network.coords.size(), 5U);  // no stop without a station
    // In whole metres from the south-west corner: M1 and M2 stand at their mean, 0.004.
    const double metresPerMilliDegree = 6371000.0 * std::numbers::pi / 180 / 1000;
    EXPECT_EQ(network.coords[1].x, std::lround(1 * metresPerMilliDegree));
    EXPECT_EQ(network.coords[2].x, 0);
    EXPECT_EQ(network.coords[3].x, std::lround(17 * metresPerMilliDegree));
    EXPECT_EQ(network.coords[4].x, std::lround(27 * metresPerMilliDegree));
    EXPECT_EQ(network.segments[0].size(), 1U);  // M1-N-M2 is a stop there and back: one pair
    EXPECT_NE(imported.summary[1].find(
                  "zastávek (stanic): 4 z 5 nástupišť, jmen rozdělených na víc stanic: 1"),
              std::string::npos)
        << imported.summary[1];
    // The line names: the short one, else the long one.
    EXPECT_EQ(network.lineNames, (std::vector<std::string>{"12", "Noční N"}));
    EXPECT_LE(imported.summary.size() + 2, SUMMARY_LINES);
}

TEST(LargerImport, LineNamesAreCutAsStopNamesAndOneThatNoNameMayHoldIsRefused) {
    GtfsFolder folder;
    writePlatforms(folder);
    struct Case {
        const char* routes;
        const char* expected;  // the line names, or the refusal
    };
    const Case cases[] = {
        {"route_id,route_short_name,route_long_name\nR,,\nQ, N7 ,\n", "|N7"},
        // 30 characters end in " – ", whose blanks are trimmed.
        {"route_id,route_long_name\nR,Nádraží – Bory – Univerzita – Lobzy\nQ,x\n",
         "Nádraží – Bory – Univerzita –|x"},
        {"route_id,route_short_name\nR,1\nQ,N\u202e7\n",
         "65 routes.txt:3: route_short_name trasy „Q“ má na 2. znaku znak obracející směr "
         "textu U+202E, který jméno zastávky mít nesmí"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.routes);
        folder.write("routes.txt", c.routes);
        const auto error = runTimeErrorOf([&] { importLarger(folder); });
        if (error) {
            EXPECT_EQ(std::to_string(error->errorNumber()) + " " + error->what(), c.expected);
            continue;
        }
        const auto names = importLarger(folder).network.lineNames;
        ASSERT_EQ(names.size(), 2U);
        EXPECT_EQ(names[0] + "|" + names[1], c.expected);
    }
}

TEST(LargerImport, TheOriginalFormatKeepsEveryPlatformAStationAndSixtyStops) {
    GtfsFolder folder;
    writePlatforms(folder);
    const ImportedNetwork network = importFeed(folder.feed(), std::nullopt, {}).network;
    EXPECT_EQ(network.limits, ORIGINAL_LIMITS);
    EXPECT_EQ(network.coords.size(), 61U);
    // 1 M1, 2 N, 3 M2, 4 M3, 5 S (S1's station).
    EXPECT_EQ(std::vector<std::string>(network.names.begin(), network.names.begin() + 6),
              (std::vector<std::string>{"Most", "Náměstí", "Most", "Most", "Most", ""}));
    EXPECT_TRUE(network.lineNames.empty());
}

// One route A-B whose trips leave A in each hour of the day 1, 2, ... 24 times.
void writeBusyDay(const GtfsFolder& folder) {
    folder.write("stops.txt", "stop_id,stop_name,stop_lat,stop_lon\nA,A,0,0\nB,B,0,0.01\n");
    folder.write("routes.txt", "route_id,route_short_name\nR,1\n");
    std::string trips = "route_id,service_id,trip_id\n";
    std::string times = "trip_id,arrival_time,departure_time,stop_id,stop_sequence\n";
    for (int hour = 0; hour < 24; ++hour) {
        for (int k = 0; k <= hour; ++k) {
            const std::string id = std::to_string(hour) + "-" + std::to_string(k);
            const std::string at = std::to_string(hour) + ":" + (2 * k < 10 ? "0" : "") +
                                   std::to_string(2 * k) + ":00";
            trips.append("R,D,").append(id).append("\n");
            for (const char* stop : {",A,1\n", ",B,2\n"}) {
                times.append(id).append(",").append(at).append(",").append(at).append(stop);
            }
        }
    }
    folder.write("trips.txt", trips);
    folder.write("stop_times.txt", times);
}

TEST(LargerImport, AnHourlyTimetableKeepsEveryHourWhereTheOriginalMergesToNine) {
    GtfsFolder folder;
    writeBusyDay(folder);
    // 60 / n rounded: 60 30 20 15 12 10 9 8 7 6 5 5 5 4 4 4 4 3 3 3 3 3 3 3: 13 periods.
    const auto larger = importLarger(folder).network.periods.at(0);
    EXPECT_EQ(larger.size(), 13U);
    EXPECT_EQ(larger.front(), (PeriodRecord{0, 60}));
    EXPECT_EQ(larger.back(), (PeriodRecord{17 * 60, 3}));
    EXPECT_EQ(importFeed(folder.feed(), std::nullopt, {}).network.periods.at(0).size(), 9U);
}

TEST(LargerImport, AFeedDatedByCalendarDatesAloneImportsAndADayWithoutServiceNamesTheDays) {
    GtfsFolder folder;
    writePlatforms(folder);
    for (const bool withZeroFlags : {true, false}) {
        SCOPED_TRACE(withZeroFlags ? "calendar.txt of zero flags" : "no calendar.txt");
        if (withZeroFlags) {
            folder.write("calendar.txt",
                         "service_id,monday,tuesday,wednesday,thursday,friday,saturday,sunday,"
                         "start_date,end_date\nD,0,0,0,0,0,0,0,20240101,20241231\n");
        } else {
            std::filesystem::remove(folder.dir() / "calendar.txt");
        }
        folder.write("calendar_dates.txt",
                     "service_id,date,exception_type\nD,20240603,1\nD,20240605,1\n");
        EXPECT_EQ(importLarger(folder, 20240605).network.limits.stops, 4);
        EXPECT_EQ(refusal(folder, 20240604),
                  "65 v den 20240604 nejede žádný spoj; jízdní řád má spoje od 20240603 do "
                  "20240605");
    }
}

TEST(LargerImport, TheDaysWithServiceLeaveOutThoseTakenAway) {
    GtfsFolder folder;
    writePlatforms(folder);
    // Every day of 2024 but its first two and its last, which calendar_dates.txt removes.
    folder.write("calendar_dates.txt",
                 "service_id,date,exception_type\nD,20240101,2\nD,20240102,2\nD,20241231,2\n");
    EXPECT_EQ(refusal(folder, 20250101),
              "65 v den 20250101 nejede žádný spoj; jízdní řád má spoje od 20240103 do 20241230");
}

TEST(LargerImport, MoreRoutesThanTheFormatsLinesAreRefusedWithTheRoutes) {
    GtfsFolder folder;
    folder.write("stops.txt", "stop_id,stop_name,stop_lat,stop_lon\nA,A,0,0\nB,B,0,0.01\n");
    std::string routes = "route_id\n";
    std::string trips = "route_id,service_id,trip_id\n";
    std::string times = "trip_id,arrival_time,departure_time,stop_id,stop_sequence\n";
    for (int k = 1; k <= 1000; ++k) {
        const std::string id = std::to_string(k);
        routes.append("r").append(id).append("\n");
        trips.append("r").append(id).append(",D,t").append(id).append("\n");
        times.append("t").append(id).append(",6:00:00,6:00:00,A,1\nt");
        times.append(id).append(",6:01:00,6:01:00,B,2\n");
    }
    folder.write("routes.txt", routes);
    folder.write("trips.txt", trips);
    folder.write("stop_times.txt", times);
    const std::string refused = refusal(folder);
    EXPECT_EQ(
        refused.rfind("150 v jízdním řádu jede 1000 tras, síť má nejvýše 999 linek; zvolte je "
                      "volbou --routes ID,ID,…:\n  trasa r1: spojů 1\n",
                      0),
        0U)
        << refused.substr(0, 200);
    EXPECT_NE(refused.find("\n  trasa r1000: spojů 1"), std::string::npos);
    // Chosen, 999 of them fit.
    std::vector<std::string> chosen;
    for (int k = 1; k <= 999; ++k) {
        chosen.push_back("r" + std::to_string(k));
    }
    EXPECT_EQ(importLarger(folder, std::nullopt, chosen).network.limits, declaredLimits(2, 999));
}

}  // namespace
}  // namespace jizdoplan
