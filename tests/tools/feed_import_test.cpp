/*
 * Runs importFeed, without naming a format, on small GTFS feeds and compares the resulting
 * network, report or error text with values worked out by hand. A test writes text files into a
 * GtfsFolder, feed() reads them, and importFeed turns them into a FeedImport. The folder starts
 * with a calendar in which service D runs every day of 2024, so trips of D can be imported without
 * a date. Writing a file again replaces all of it, so a test that varies a helper's file must
 * write its own after the helper's. In the result, names, segments and periods are indexed from 0,
 * but coords by the stop number, from 1.
 */
#include "tools/import/feed_import.hpp"

#include <gtest/gtest.h>

#include <string>

#include "network/run_time_error_of.hpp"
#include "tools/gtfs_folder.hpp"

namespace jizdoplan {
namespace {

using fixtures::GtfsFolder;
using fixtures::runTimeErrorOf;

// Gives the error as its number, a blank and its text, so one string comparison checks both. An
// import that succeeds gives "none", which then shows up in the failed comparison. The feed is
// read inside the lambda too, so an error of reading is caught just like one of importing.
std::string refusal(const GtfsFolder& folder, std::optional<int> date = std::nullopt,
                    const std::vector<std::string>& routes = {}) {
    const auto error = runTimeErrorOf([&] { importFeed(folder.feed(), date, routes); });
    return error ? std::to_string(error->errorNumber()) + " " + error->what() : "none";
}

// Four stations in a row, 0.01 degrees of longitude apart on the equator (about 3.1
// coordinate units); station B has two platforms, one for each of two routes.
//
//   A ---- B ---- C ---- E       route R: A B C (and back); route Q: E C B
void writeRowOfStations(const GtfsFolder& folder) {
    // B is the only station with platforms of its own, and these stand 0.0001 degrees to either
    // side of it. Trips call at B1 or B2, never at B, so Beta appears in a result only through
    // parent_station. A, C and E have no parent and are stations by themselves.
    folder.write("stops.txt",
                 "stop_id,stop_name,stop_lat,stop_lon,location_type,parent_station\n"
                 "A,Alfa,0,0.00,,\n"
                 "B,Beta,0,0.01,1,\n"
                 "B1,Beta 1,0,0.0101,0,B\n"
                 "B2,Beta 2,0,0.0099,0,B\n"
                 "C,Gama,0,0.02,,\n"
                 "E,Epsilon,0,0.03,,\n");
    // The short names differ from the ids on purpose of telling them apart: a report line shows
    // route Q as "Q (2)".
    folder.write("routes.txt", "route_id,route_short_name\nR,1\nQ,2\n");
}

TEST(FeedImport, StationsAreNumberedInTheOrderTheLongestTripsOfEachLineMeetThem) {
    GtfsFolder folder;
    writeRowOfStations(folder);
    folder.write("trips.txt", "route_id,service_id,trip_id\nR,D,short\nR,D,long\nQ,D,other\n");
    // The short trip comes first in the file, but the long one numbers the stations.
    folder.write("stop_times.txt",
                 "trip_id,arrival_time,departure_time,stop_id,stop_sequence\n"
                 "short,6:00:00,6:00:00,B1,1\nshort,6:02:00,6:02:00,A,2\n"
                 "long,7:00:00,7:00:00,C,1\nlong,7:02:00,7:02:00,B1,2\n"
                 "long,7:04:00,7:04:00,A,3\n"
                 "other,8:00:00,8:00:00,E,1\nother,8:03:00,8:03:00,C,2\n"
                 "other,8:05:00,8:05:00,B2,3\n");
    // The names vector has a place for every stop the format allows, used or not, so the test
    // copies just the first five. Position 0 holds the name of stop 1.
    const FeedImport imported = importFeed(folder.feed(), std::nullopt, {});
    const std::vector<std::string> names(imported.network.names.begin(),
                                         imported.network.names.begin() + 5);
    // B's two platforms are one stop, named as the station; stop 5 and on have no station.
    EXPECT_EQ(names, (std::vector<std::string>{"Gama", "Beta", "Alfa", "Epsilon", ""}));
    // The sizes are asserted, not just expected, because the lines below index into these vectors
    // and must not run when an element is absent.
    ASSERT_EQ(imported.network.segments.size(), 2U);
    const auto& q = imported.network.segments[1];
    ASSERT_EQ(q.size(), 2U);
    EXPECT_EQ(q[0].stopA, 4);  // E-C, as the trip meets it
    EXPECT_EQ(q[0].stopB, 1);
    EXPECT_EQ(q[1].stopA, 1);  // C-B: one pair for both lines, one riding time
    EXPECT_EQ(q[1].stopB, 2);
}

TEST(FeedImport, StationsAreProjectedInUnitsOf360MetresFromTheSouthWestCorner) {
    GtfsFolder folder;
    writeRowOfStations(folder);
    folder.write("trips.txt", "route_id,service_id,trip_id\nR,D,t\n");
    // The trip leaves out C, which therefore gets no number: A, B and E are stops 1, 2 and 3, and
    // E's place is found at index 3.
    folder.write("stop_times.txt",
                 "trip_id,arrival_time,departure_time,stop_id,stop_sequence\n"
                 "t,6:00:00,6:00:00,A,1\nt,6:02:00,6:02:00,B2,2\nt,6:04:00,6:04:00,E,3\n");
    const FeedImport imported = importFeed(folder.feed(), std::nullopt, {});
    // 0.01 degrees on the equator are 1112 m: 3.09 units; 0.03 degrees 9.27 units.
    EXPECT_EQ(imported.network.coords[1].x, 0);
    EXPECT_EQ(imported.network.coords[2].x, 3);  // the station's place, not its platform's
    EXPECT_EQ(imported.network.coords[3].x, 9);
    // All the stations lie on the equator, so the southern edge passes through each of them and y
    // is 0 throughout.
    for (int stop = 1; stop <= 3; ++stop) {
        EXPECT_EQ(imported.network.coords[static_cast<std::size_t>(stop)].y, 0);
    }
}

// The rides use both of Beta's platforms and both directions, yet all four must fall into one pair
// of stops; otherwise there would be several segments with fewer rides in each median.
TEST(FeedImport, SegmentMinutesAreTheLowerMedianOverTheDaysRidesRoundedHalfUp) {
    GtfsFolder folder;
    writeRowOfStations(folder);
    folder.write("trips.txt", "route_id,service_id,trip_id\nR,D,a\nR,D,b\nR,D,c\nR,D,d\n");
    // A to B: 150, 90, 210 and 300 seconds (both directions count): the lower middle of the
    // four is 150 s, 2.5 minutes, which rounds up to 3.
    folder.write("stop_times.txt",
                 "trip_id,arrival_time,departure_time,stop_id,stop_sequence\n"
                 "a,6:00:00,6:00:00,A,1\na,6:02:30,6:02:30,B1,2\n"
                 "b,7:00:00,7:00:00,A,1\nb,7:01:30,7:01:30,B1,2\n"
                 "c,8:00:00,8:00:00,B1,1\nc,8:03:30,8:03:30,A,2\n"
                 "d,9:00:00,9:00:00,B2,1\nd,9:05:00,9:05:00,A,2\n");
    const FeedImport imported = importFeed(folder.feed(), std::nullopt, {});
    ASSERT_EQ(imported.network.segments[0].size(), 1U);
    EXPECT_EQ(imported.network.segments[0][0].minutes, 3);
    // The minutes alone do not prove which median was taken: sorted, the rides are 90, 150, 210
    // and 300 s, and the mean of the middle two, 180 s, would also give 3 minutes. The seconds
    // tell them apart.
    EXPECT_EQ(imported.network.segments[0][0].medianSeconds, 150);
}

// Trips of route R, each A to B, leaving A at the given times; direction_id where given.
void writeDepartures(const GtfsFolder& folder, const std::vector<std::string>& times,
                     const std::vector<std::string>& directions) {
    // The two vectors run in parallel, so directions needs at least as many entries as times. Both
    // stops of a trip get the same time, which makes the ride zero seconds long; that is enough
    // here because the tests using this helper look only at periods.
    writeRowOfStations(folder);
    std::string trips = "route_id,service_id,trip_id,direction_id\n";
    std::string stopTimes = "trip_id,arrival_time,departure_time,stop_id,stop_sequence\n";
    for (std::size_t k = 0; k < times.size(); ++k) {
        const std::string id = "t" + std::to_string(k);
        // "1" and "back" both make the trip run from B1 to A, but "back" leaves direction_id
        // empty. With it a test can have trips in the opposite direction that only their first
        // station gives away.
        const bool back = directions[k] == "1" || directions[k] == "back";
        trips += "R,D," + id + "," + (directions[k] == "back" ? "" : directions[k]) + "\n";
        stopTimes += id + "," + times[k] + "," + times[k] + "," + (back ? "B1" : "A") + ",1\n";
        stopTimes += id + "," + times[k] + "," + times[k] + "," + (back ? "A" : "B1") + ",2\n";
    }
    folder.write("trips.txt", trips);
    folder.write("stop_times.txt", stopTimes);
}

std::vector<PeriodRecord> periodsOf(const GtfsFolder& folder) {
    // Takes the periods of the first line, route R, the only one with trips in these feeds. They
    // are returned by value because the FeedImport they belong to is gone once this statement
    // ends.
    return importFeed(folder.feed(), std::nullopt, {}).network.periods.at(0);
}

TEST(FeedImport, HourlyHeadwaysCountTheBusierDirectionAndTripsAfterMidnightEarly) {
    GtfsFolder folder;
    // 6:00: three one way, one the other: 60 / 3. 7:00: two by direction_id 0. 24:10 and
    // 25:40 are 0:10 and 1:40 of the day.
    writeDepartures(
        folder,
        {"6:00:00", "6:20:00", "6:40:00", "6:30:00", "7:00:00", "7:30:00", "24:10:00", "25:40:00"},
        {"0", "0", "0", "1", "0", "0", "0", "0"});
    // Each record is the minute of the day from which it holds and the headway in minutes, 0
    // meaning no service. Hours 0 and 1 have one trip each, so both give 60 and share the record
    // at 0. Hour 6 gives 60 / 3 = 20; adding up both directions would give 60 / 4 = 15.
    EXPECT_EQ(periodsOf(folder),
              (std::vector<PeriodRecord>{{0, 60}, {120, 0}, {360, 20}, {420, 30}, {480, 0}}));
}

TEST(FeedImport, WithoutDirectionIdTripsCountPerFirstStation) {
    GtfsFolder folder;
    // Two leave A and two leave B in hour 6: two per direction, every 30 minutes, not 15.
    writeDepartures(folder, {"6:00:00", "6:30:00", "6:10:00", "6:40:00"}, {"", "", "back", "back"});
    // The list opens at minute 0 even though nothing runs before six, and a record of 0 at 420
    // ends the service after hour 6.
    EXPECT_EQ(periodsOf(folder), (std::vector<PeriodRecord>{{0, 0}, {360, 30}, {420, 0}}));
}

TEST(FeedImport, FrequenciesGiveTheSmallestHeadwayInForceEachMinuteRoundedUp) {
    GtfsFolder folder;
    writeDepartures(folder, {"6:00:00", "6:00:00"}, {"0", "1"});
    // 6:00-8:00 every 601 s (11 minutes, up) and 7:00-7:30 every 300 s on the other trip;
    // 23:30-25:00 every 20 minutes runs on past midnight into 0:00-1:00.
    folder.write("frequencies.txt",
                 "trip_id,start_time,end_time,headway_secs\n"
                 "t0,6:00:00,8:00:00,601\nt1,7:00:00,7:30:00,300\nt0,23:30:00,25:00:00,1200\n");
    // Traced by minute: from 360 only t0 runs, 601 s rounded up to 11; from 420 t1's 5 is smaller;
    // at 450 t1 has ended and 11 returns; at 480 t0 ends too, as the end time itself is not
    // served. The range from 23:30 is split at midnight into the last record and the first.
    EXPECT_EQ(periodsOf(folder),
              (std::vector<PeriodRecord>{
                  {0, 20}, {60, 0}, {360, 11}, {420, 5}, {450, 11}, {480, 0}, {1410, 20}}));
}

TEST(FeedImport, ServiceDayFollowsTheCalendarAndItsExceptions) {
    GtfsFolder folder;
    writeRowOfStations(folder);
    // This replaces the folder's own calendar, so service D no longer exists and the trips below
    // must belong to W or H.
    folder.write("calendar.txt",
                 "service_id,monday,tuesday,wednesday,thursday,friday,saturday,sunday,"
                 "start_date,end_date\nW,1,1,1,1,1,0,0,20240101,20241231\n"
                 "H,0,0,0,0,0,1,1,20240101,20241231\n");
    // 2024-05-01 is a Wednesday and a holiday: W removed, H added.
    folder.write("calendar_dates.txt",
                 "service_id,date,exception_type\nW,20240501,2\nH,20240501,1\n");
    folder.write("trips.txt", "route_id,service_id,trip_id\nR,W,w\nQ,H,h\n");
    folder.write("stop_times.txt",
                 "trip_id,arrival_time,departure_time,stop_id,stop_sequence\n"
                 "w,6:00:00,6:00:00,A,1\nw,6:02:00,6:02:00,B1,2\n"
                 "h,6:00:00,6:00:00,E,1\nh,6:02:00,6:02:00,C,2\n");
    // W runs only on route R and H only on route Q, so the first two station names reveal which
    // service the date selected.
    const auto namesOn = [&](int date) {
        const FeedImport imported = importFeed(folder.feed(), date, {});
        return imported.network.names[0] + " " + imported.network.names[1];
    };
    EXPECT_EQ(namesOn(20240430), "Alfa Beta");     // a Tuesday
    EXPECT_EQ(namesOn(20240501), "Epsilon Gama");  // the holiday
    // The same result as on the holiday by another way: here H runs by its own Saturday flag,
    // there by an added exception.
    EXPECT_EQ(namesOn(20240504), "Epsilon Gama");  // a Saturday
    EXPECT_EQ(refusal(folder, 20250101),
              "65 v den 20250101 nejede žádný spoj; jízdní řád má spoje od 20240101 do 20241231");
    // With two services and no date the import does not choose a day but lists the services. Only
    // parts of the text are looked for, since the list covers H as well.
    const std::string undated = refusal(folder);
    EXPECT_NE(undated.find("65 jízdní řád má 2 služby"), std::string::npos) << undated;
    EXPECT_NE(undated.find("služba W: 20240101–20241231 po út st čt pá; výjimky 20240501–20240501"
                           ": přidáno dní 0, ubráno 1"),
              std::string::npos)
        << undated;
}

TEST(FeedImport, RoutesOptionChoosesAndOrdersTheLines) {
    GtfsFolder folder;
    writeRowOfStations(folder);
    folder.write("trips.txt", "route_id,service_id,trip_id\nR,D,r\nQ,D,q\n");
    folder.write("stop_times.txt",
                 "trip_id,arrival_time,departure_time,stop_id,stop_sequence\n"
                 "r,6:00:00,6:00:00,A,1\nr,6:02:00,6:02:00,B1,2\n"
                 "q,6:00:00,6:00:00,E,1\nq,6:02:00,6:02:00,C,2\n");
    // The order of the option decides, not that of routes.txt, where R comes first.
    const FeedImport both = importFeed(folder.feed(), std::nullopt, {"Q", "R"});
    EXPECT_EQ(both.network.names[0], "Epsilon");  // Q is line 1
    EXPECT_EQ(both.report.at(1), "linka 1: trasa Q (2), spojů 1, úseků 1");
    const FeedImport one = importFeed(folder.feed(), std::nullopt, {"R"});
    EXPECT_EQ(one.network.segments.size(), 1U);
    const std::string unknown = refusal(folder, std::nullopt, {"X"});
    // A position of 0 means that the text starts with this; the rest of the list of routes is left
    // unchecked.
    EXPECT_EQ(unknown.find("65 trasa „X“ v jízdním řádu není; trasy:\n  trasa R (1): spojů 1"), 0U)
        << unknown;
}

TEST(FeedImport, NamesAreCutToTheNamesFileLimitAndAnEmptyOneLeavesTheStopUnnamed) {
    GtfsFolder folder;
    // The first name is quoted because it contains a comma, and its doubled quotes each stand for
    // one. The columns location_type and parent_station are absent here, and the import works
    // without them.
    folder.write("stops.txt",
                 "stop_id,stop_name,stop_lat,stop_lon\n"
                 "A,\"Náměstí \"\"Míru\"\", horní zastávka u kašny\",0,0\n"
                 "B,,0,0.01\n");
    folder.write("routes.txt", "route_id\nR\n");
    folder.write("trips.txt", "route_id,service_id,trip_id\nR,D,t\n");
    folder.write("stop_times.txt",
                 "trip_id,arrival_time,departure_time,stop_id,stop_sequence\n"
                 "t,6:00:00,6:00:00,A,1\nt,6:02:00,6:02:00,B,2\n");
    const FeedImport imported = importFeed(folder.feed(), std::nullopt, {});
    // What remains is exactly 30 characters. Accented letters count as one each, although they
    // take two bytes in UTF-8.
    EXPECT_EQ(imported.network.names[0], "Náměstí \"Míru\", horní zastávka");
    EXPECT_EQ(imported.network.names[1], "");
}

// Route R from A to B at six, in the row of stations, the stops' file as given.
void writeOneTrip(const GtfsFolder& folder, const std::string& stops) {
    // The caller passes only the rows, in the order of this header. They must describe stops A and
    // B, which the trip calls at, unless the caller writes the file again afterwards.
    folder.write("stops.txt", "stop_id,stop_name,stop_lat,stop_lon,parent_station\n" + stops);
    folder.write("routes.txt", "route_id\nR\n");
    folder.write("trips.txt", "route_id,service_id,trip_id\nR,D,t\n");
    folder.write("stop_times.txt",
                 "trip_id,arrival_time,departure_time,stop_id,stop_sequence\n"
                 "t,6:00:00,6:00:00,A,1\nt,6:02:00,6:02:00,B,2\n");
}

// A case spoils either the stops or one other file of a feed that is otherwise complete, so the
// refusal can come only from that change. The expected texts give the file and row, the header
// being row 1, so the first data row is reported as 2. Positions within a name count characters
// from 1: in "Alfa" followed by U+FFFF the bad one is the 5th.
TEST(FeedImport, HostileValuesAreRefusedWithTheirPlaceAndNothingAborts) {
    const std::string plain = "A,Alfa,0,0,\nB,Beta,0,0.01,\n";
    const struct {
        const char* what;
        std::string stops;
        const char* file;  // written over the one trip's, when given
        const char* bytes;
        const char* refusal;
    } cases[] = {
        {"negative time", plain, "stop_times.txt",
         "trip_id,arrival_time,departure_time,stop_id,stop_sequence\n"
         "t,-1:00:00,-1:00:00,A,1\nt,6:02:00,6:02:00,B,2\n",
         "65 stop_times.txt:2: arrival_time „-1:00:00“ není čas H:MM:SS"},
        {"signed minutes", plain, "stop_times.txt",
         "trip_id,arrival_time,departure_time,stop_id,stop_sequence\n"
         "t,6:00:00,6:00:00,A,1\nt,6:+2:00,6:02:00,B,2\n",
         "65 stop_times.txt:3: arrival_time „6:+2:00“ není čas H:MM:SS"},
        {"negative frequency", plain, "frequencies.txt",
         "trip_id,start_time,end_time,headway_secs\nt,-1:00:00,7:00:00,600\n",
         "65 frequencies.txt:2: start_time „-1:00:00“ není čas H:MM:SS"},
        {"nan", "A,Alfa,nan,0,\nB,Beta,0,0.01,\n", nullptr, nullptr,
         "65 stops.txt:2: stop_lat „nan“ není číslo"},
        {"inf", "A,Alfa,0,-inf,\nB,Beta,0,0.01,\n", nullptr, nullptr,
         "65 stops.txt:2: stop_lon „-inf“ není číslo"},
        {"hexadecimal", "A,Alfa,0,0x1p-3,\nB,Beta,0,0.01,\n", nullptr, nullptr,
         "65 stops.txt:2: stop_lon „0x1p-3“ není číslo"},
        {"own parent", "A,Alfa,0,0,A\nB,Beta,0,0.01,\n", nullptr, nullptr,
         "65 stops.txt:2: parent_station „A“ je tatáž zastávka, ne její stanice"},
        {"parents in a cycle", "A,Alfa,0,0,B\nB,Beta,0,0.01,A\n", nullptr, nullptr,
         "65 stops.txt:2: parent_station „B“ zastávky „A“ je sama nástupištěm této zastávky "
         "(stops.txt:3); stanice nesmí mít parent_station"},
        {"parent a platform", "A,Alfa,0,0,B\nB,Beta,0,0.01,C\nC,Gama,0,0.02,\n", nullptr, nullptr,
         "65 stops.txt:2: parent_station „B“ zastávky „A“ je sama nástupištěm stanice „C“ "
         "(stops.txt:3); stanice nesmí mít parent_station"},
        {"reversed calendar", plain, "calendar.txt",
         "service_id,monday,tuesday,wednesday,thursday,friday,saturday,sunday,start_date,"
         "end_date\nD,1,1,1,1,1,1,1,20241231,20240101\n",
         "65 calendar.txt:2: end_date „20240101“ je dřív než start_date 20241231"},
        {"no trips", plain, "trips.txt", "route_id,service_id,trip_id\n", nullptr},
        {"control character", "A,Al\x1B[2Jfa,0,0,\nB,Beta,0,0.01,\n", nullptr, nullptr,
         "65 stops.txt:2: stop_name stanice „A“ má na 3. znaku řídicí znak U+001B, který "
         "jméno zastávky mít nesmí"},
        {"bidi override", "A,Alfa,0,0,\nB,Be\xE2\x80\xAEta,0,0.01,\n", nullptr, nullptr,
         "65 stops.txt:3: stop_name stanice „B“ má na 3. znaku znak obracející směr textu "
         "U+202E, který jméno zastávky mít nesmí"},
        {"not in XML", "A,Alfa\xEF\xBF\xBF,0,0,\nB,Beta,0,0.01,\n", nullptr, nullptr,
         "65 stops.txt:2: stop_name stanice „A“ má na 5. znaku znak, který XML nedovoluje "
         "U+FFFF, který jméno zastávky mít nesmí"},
    };
    for (const auto& c : cases) {
        // A new folder for each case keeps a file such as frequencies.txt, which writeOneTrip does
        // not write, from reaching the next case.
        GtfsFolder folder;
        writeOneTrip(folder, c.stops);
        if (c.file != nullptr) {
            folder.write(c.file, c.bytes);
        }
        if (c.refusal == nullptr) {  // no trips, and so no stop times
            // The rows written before belong to trip t, which trips.txt no longer has; with them
            // gone, the lack of service is what gets reported.
            folder.write("stop_times.txt",
                         "trip_id,arrival_time,departure_time,stop_id,stop_sequence\n");
        }
        const std::string refused = refusal(folder);
        if (c.refusal != nullptr) {
            EXPECT_EQ(refused, c.refusal) << c.what;
        } else {  // a day without service, with a date or without
            EXPECT_EQ(refused.find("65 v jízdním řádu nejede žádný spoj"), 0U) << refused;
            // The date lies within service D's calendar, so the day is refused for having no
            // trips, not for being out of range.
            const std::string dated = refusal(folder, 20240105);
            EXPECT_EQ(dated.find("65 v den 20240105 nejede žádný spoj"), 0U) << dated;
        }
    }
}

TEST(FeedImport, ABoardingAreaCountsAsTheStationOfItsPlatform) {
    GtfsFolder folder;
    // Called for the routes, trips and stop times; its stops.txt has only a header and no
    // location_type column, so the next write replaces it.
    writeOneTrip(folder, "");
    // The trip starts at A, a boarding area (location_type 4) whose parent is platform P, whose
    // parent is station S. The name must therefore be found two steps up. For a stop without that
    // type, a parent that has a parent itself is refused, as the cases above show.
    folder.write("stops.txt",
                 "stop_id,stop_name,stop_lat,stop_lon,parent_station,location_type\n"
                 "S,Stanice,0,0,,1\nP,Nástupiště,0,0,S,0\nA,Část nástupiště,0,0,P,4\n"
                 "B,Beta,0,0.01,,0\n");
    const FeedImport imported = importFeed(folder.feed(), std::nullopt, {});
    EXPECT_EQ(imported.network.names[0], "Stanice");
}

}  // namespace
}  // namespace jizdoplan
