/*
 * Reads the tables of a GTFS feed into vectors of plain records and stops at the first row that
 * breaks a rule, naming the table and the line. Each reader opens a Table over its columns and
 * takes the rows one at a time, converting and checking the cells. The stops, routes and trips
 * also fill maps from id to position, which later readers use to check references and, for stops
 * and trips, to store positions instead of ids. So readGtfsFeed must read those three before the
 * stop times and frequencies.
 */
#include "tools/import/gtfs_feed.hpp"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <unordered_map>

#include "core/shown_bytes.hpp"
#include "tools/import/csv_table.hpp"
#include "tools/import/import_failure.hpp"

namespace jizdoplan {

namespace {

constexpr int SECONDS_PER_MINUTE = 60;
constexpr int SECONDS_PER_HOUR = 3600;
constexpr int MAX_HOURS = 240;  // far past any service day, far below int's range

// Unlike std::isdigit it ignores the locale and takes bytes above 127, which may be negative as a
// char.
bool isDigit(char ch) { return ch >= '0' && ch <= '9'; }

// One table of the feed, read a row at a time, with what its messages need.
class Table {
public:
    // An absent file gives a null stream and is refused here, so the other methods may use the
    // stream without a check. A table that may be missing has to be asked for with has() before a
    // Table is made.
    Table(const FeedFiles& files, const std::string& name, std::span<const CsvColumn> columns)
        : columns_(columns), stream_(files.open(name)) {
        if (!stream_) {
            refuseFeed(name + ": soubor v jízdním řádu chybí" + files.missingHint(name));
        }
    }

    // Hands each row to `take` as it is read.
    template <typename Take>
    void rows(Take take) {
        // The stream is read front to back and cannot be rewound, so this works once for each
        // Table. Stop times have a row limit of their own.
        readCsvRows(
            *stream_, columns_,
            stream_->name() == "stop_times.txt" ? MAX_STOP_TIME_ROWS : MAX_CSV_ROWS,
            [](const std::vector<bool>&) {}, take);
    }

    // The message begins like "stops.txt:12: ". Callers carry on after their checks without a
    // return, so this must not come back to them.
    [[noreturn]] void refuse(const CsvRow& row, const std::string& what) const {
        refuseFeed(shownName(stream_->name()) + ":" + std::to_string(row.line) + ": " + what);
    }
    // Prints the cell as it stands in the row, so it has to be called before that cell is moved
    // into a record.
    [[noreturn]] void refuseValue(const CsvRow& row, std::size_t column,
                                  const std::string& what) const {
        refuse(row, std::string(columns_[column].name) + " „" + shownBytes(row.cells[column]) +
                        "“ " + what);
    }
    // An empty cell counts as a missing value. The reference points into the row, so a reader
    // copies the text if it is to outlive the row.
    const std::string& required(const CsvRow& row, std::size_t column) const {
        if (row.cells[column].empty()) {
            refuse(row, "chybí hodnota sloupce " + std::string(columns_[column].name));
        }
        return row.cells[column];
    }

    // The whole cell must be the number: "12a", " 12" and "+12" are refused, as is a value too
    // large for long. "-5" passes, so callers check the range themselves.
    long integer(const CsvRow& row, std::size_t column) const {
        const std::string& text = required(row, column);
        long value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (error != std::errc() || end != text.data() + text.size()) {
            refuseValue(row, column, "není celé číslo");
        }
        return value;
    }

    // A finite decimal: digits with a point and an exponent where it has them, never "nan",
    // "inf" or a hexadecimal number.
    double real(const CsvRow& row, std::size_t column) const {
        const std::string& text = required(row, column);
        // from_chars would also take "inf" and "nan", which the check of characters keeps out. The
        // plus sign is allowed for exponents such as "1e+2"; at the start of the number from_chars
        // refuses it.
        const bool decimal = std::all_of(text.begin(), text.end(), [](char ch) {
            return isDigit(ch) || ch == '.' || ch == '-' || ch == '+' || ch == 'e' || ch == 'E';
        });
        double value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // A number out of range, such as "1e999", comes back as an error and is refused like any
        // other text that is no number.
        if (!decimal || error != std::errc() || end != text.data() + text.size() ||
            !std::isfinite(value)) {
            refuseValue(row, column, "není číslo");
        }
        return value;
    }

    // H:MM:SS, the hours from 0 on (past 24 after midnight); no sign, no blank.
    std::optional<int> time(const CsvRow& row, std::size_t column) const {
        // An empty cell gives nothing instead of a refusal, as a stop time may have only one of
        // its two times. Readers that need a value call required() first.
        const std::string& text = row.cells[column];
        if (text.empty()) {
            return std::nullopt;
        }
        int parts[3] = {0, 0, 0};
        const char* at = text.data();
        const char* const end = text.data() + text.size();
        for (int k = 0; k < 3; ++k) {
            // from_chars would accept a minus sign, so the first character of each part has to be
            // a digit.
            if (at == end || !isDigit(*at)) {
                refuseValue(row, column, "není čas H:MM:SS");
            }
            const auto [next, error] = std::from_chars(at, end, parts[k]);
            const auto digits = next - at;
            // Hours may have one to three digits, minutes and seconds exactly two: "8:05:00"
            // passes and "8:5:00" does not.
            const bool fits = k == 0 ? digits >= 1 && digits <= 3 : digits == 2;
            if (error != std::errc() || !fits || (k < 2 && (next == end || *next != ':'))) {
                refuseValue(row, column, "není čas H:MM:SS");
            }
            // Steps over the colon, which may have been the last character, as in "8:05:"; the
            // next round then finds `at` at the end and refuses.
            at = k < 2 ? next + 1 : next;
        }
        if (at != end || parts[0] > MAX_HOURS || parts[1] > 59 || parts[2] > 59) {
            refuseValue(row, column, "není čas H:MM:SS");
        }
        // "25:10:00" gives 25 * 3600 + 10 * 60 = 90600, a time after the midnight that ends the
        // service day. The largest accepted, 240:59:59, is 867599, well within int.
        return parts[0] * SECONDS_PER_HOUR + parts[1] * SECONDS_PER_MINUTE + parts[2];
    }

    // The date stays a number in the form YYYYMMDD, so an earlier date is a smaller number and
    // dates compare with plain <.
    int date(const CsvRow& row, std::size_t column) const {
        const auto date = parseGtfsDate(required(row, column));
        if (!date) {
            refuseValue(row, column, "není datum RRRRMMDD");
        }
        return *date;
    }

private:
    // Only a view: the columns must outlive the Table, which the constant arrays below do.
    std::span<const CsvColumn> columns_;
    std::unique_ptr<FeedStream> stream_;
};

constexpr CsvColumn STOP_COLUMNS[] = {
    {"stop_id"},         {"stop_name", false},      {"stop_lat", false},
    {"stop_lon", false}, {"parent_station", false}, {"location_type", false}};
// The values are positions in STOP_COLUMNS and in a row's cells, so the two lists must keep the
// same order. The same holds for each pair of columns and enum below.
enum StopColumn : std::size_t {
    STOP_ID,
    STOP_NAME,
    STOP_LAT,
    STOP_LON,
    PARENT_STATION,
    LOCATION_TYPE
};
// The location_type of a boarding area, the one kind of stop whose parent may have a parent
// itself. It is compared as text.
constexpr std::string_view BOARDING_AREA = "4";

std::string stopPlace(const GtfsStop& stop) { return "stops.txt:" + std::to_string(stop.line); }

// Each stop's station: the stop itself, or its parent, which must be another stop that has
// no parent of its own (so no chain of parents and no cycle); a boarding area's parent is a
// platform, and its station the platform's.
void findStations(std::vector<GtfsStop>& stops,
                  const std::unordered_map<std::string, std::size_t>& index) {
    // Runs only when the whole table is read, as a parent may stand further down than its
    // platforms. The checks look at parentStation and not at the station being filled in, so the
    // order of the stops does not matter.
    for (std::size_t k = 0; k < stops.size(); ++k) {
        GtfsStop& stop = stops[k];
        // A stop without a parent keeps itself, and station == k is how other code tells a station
        // from a platform.
        stop.station = k;
        if (stop.parentStation.empty()) {
            continue;
        }
        const auto parent = index.find(stop.parentStation);
        const std::string what =
            stopPlace(stop) + ": parent_station „" + shownBytes(stop.parentStation) + "“";
        if (parent == index.end()) {
            refuseFeed(what + " není v stops.txt");
        }
        if (parent->second == k) {
            refuseFeed(what + " je tatáž zastávka, ne její stanice");
        }
        const GtfsStop& station = stops[parent->second];
        // For area B with parent P, and P with parent S, the station of B is S. That holds only if
        // S exists, is not P itself and has no parent; otherwise the stop falls through to the
        // refusal below.
        if (stop.boardingArea && !station.parentStation.empty()) {
            const auto platformOf = index.find(station.parentStation);
            if (platformOf != index.end() && platformOf->second != parent->second &&
                stops[platformOf->second].parentStation.empty()) {
                stop.station = platformOf->second;
                continue;
            }
        }
        if (!station.parentStation.empty()) {
            // Only picks the wording: when two stops name each other as parent, the message says
            // so instead of naming a third stop.
            const bool cycle = station.parentStation == stop.id;
            refuseFeed(
                what + " zastávky „" + shownBytes(stop.id) + "“ je sama nástupištěm " +
                (cycle ? "této zastávky" : "stanice „" + shownBytes(station.parentStation) + "“") +
                " (" + stopPlace(station) + "); stanice nesmí mít parent_station");
        }
        stop.station = parent->second;
    }
}

// Fills `index` with each id's position in the returned vector. The positions stay valid because
// the stops are not reordered afterwards.
std::vector<GtfsStop> readStops(const FeedFiles& files,
                                std::unordered_map<std::string, std::size_t>& index) {
    Table table(files, "stops.txt", STOP_COLUMNS);
    std::vector<GtfsStop> stops;
    table.rows([&](CsvRow& row) {
        GtfsStop stop;
        stop.id = table.required(row, STOP_ID);
        stop.line = row.line;
        // One coordinate alone is refused, as real() demands both once either is filled in. With
        // both empty the stop is kept without a place.
        if (!row.cells[STOP_LAT].empty() || !row.cells[STOP_LON].empty()) {
            stop.latitude = table.real(row, STOP_LAT);
            stop.longitude = table.real(row, STOP_LON);
            if (*stop.latitude < -90 || *stop.latitude > 90) {
                table.refuseValue(row, STOP_LAT, "je mimo -90..90");
            }
            if (*stop.longitude < -180 || *stop.longitude > 180) {
                table.refuseValue(row, STOP_LON, "je mimo -180..180");
            }
        }
        // stops.size() is the position the stop is about to get. When the id is already there,
        // emplace changes nothing and gives the earlier entry, whose line goes into the message.
        if (const auto [first, added] = index.emplace(stop.id, stops.size()); !added) {
            table.refuseValue(row, STOP_ID,
                              "je v souboru podruhé (poprvé na řádku " +
                                  std::to_string(stops[first->second].line) + ")");
        }
        // Moving takes the text out of the row, so it waits until the checks that may print a cell
        // are done.
        stop.name = std::move(row.cells[STOP_NAME]);
        stop.parentStation = std::move(row.cells[PARENT_STATION]);
        stop.boardingArea = row.cells[LOCATION_TYPE] == BOARDING_AREA;
        stops.push_back(std::move(stop));
    });
    findStations(stops, index);
    return stops;
}

constexpr CsvColumn ROUTE_COLUMNS[] = {
    {"route_id"}, {"route_short_name", false}, {"route_long_name", false}};
enum RouteColumn : std::size_t { ROUTE_ID, ROUTE_SHORT_NAME, ROUTE_LONG_NAME };

// Keeps the routes in the order of the file and fills `index` with their positions. Both names may
// be empty here; lineName deals with that later.
std::vector<GtfsRoute> readRoutes(const FeedFiles& files,
                                  std::unordered_map<std::string, std::size_t>& index) {
    Table table(files, "routes.txt", ROUTE_COLUMNS);
    std::vector<GtfsRoute> routes;
    std::vector<unsigned> lines;
    table.rows([&](CsvRow& row) {
        const std::string& id = table.required(row, ROUTE_ID);
        if (const auto [first, added] = index.emplace(id, routes.size()); !added) {
            table.refuseValue(row, ROUTE_ID,
                              "je v souboru podruhé (poprvé na řádku " +
                                  std::to_string(lines[first->second]) + ")");
        }
        lines.push_back(row.line);
        routes.push_back({id, std::move(row.cells[ROUTE_SHORT_NAME]),
                          std::move(row.cells[ROUTE_LONG_NAME]), row.line});
    });
    return routes;
}

constexpr CsvColumn TRIP_COLUMNS[] = {
    {"route_id"}, {"service_id"}, {"trip_id"}, {"direction_id", false}};
enum TripColumn : std::size_t { TRIP_ROUTE, TRIP_SERVICE, TRIP_ID, TRIP_DIRECTION };

std::vector<GtfsTrip> readTrips(const FeedFiles& files,
                                const std::unordered_map<std::string, std::size_t>& routeIndex,
                                std::unordered_map<std::string, std::size_t>& index) {
    Table table(files, "trips.txt", TRIP_COLUMNS);
    std::vector<GtfsTrip> trips;
    // Runs parallel to `trips` and holds the line each came from, needed only for the message on a
    // repeated id.
    std::vector<unsigned> lines;
    table.rows([&](CsvRow& row) {
        GtfsTrip trip;
        trip.id = table.required(row, TRIP_ID);
        trip.routeId = table.required(row, TRIP_ROUTE);
        trip.serviceId = table.required(row, TRIP_SERVICE);
        trip.directionId = std::move(row.cells[TRIP_DIRECTION]);
        // The route has to be known already, so routes.txt is read first. The service id is stored
        // unchecked, as the calendars are read only after the trips.
        if (!routeIndex.contains(trip.routeId)) {
            table.refuseValue(row, TRIP_ROUTE, "není v routes.txt");
        }
        if (const auto [first, added] = index.emplace(trip.id, trips.size()); !added) {
            table.refuseValue(row, TRIP_ID,
                              "je v souboru podruhé (poprvé na řádku " +
                                  std::to_string(lines[first->second]) + ")");
        }
        lines.push_back(row.line);
        trips.push_back(std::move(trip));
    });
    return trips;
}

constexpr CsvColumn STOP_TIME_COLUMNS[] = {
    {"trip_id"}, {"arrival_time"}, {"departure_time"}, {"stop_id"}, {"stop_sequence"}};
enum StopTimeColumn : std::size_t { TIME_TRIP, ARRIVAL, DEPARTURE, TIME_STOP, SEQUENCE };

// Rows of one trip need not stand together or in order: each goes to its trip as it comes, and the
// trips are sorted once the table is read. A trip without rows keeps an empty list.
void readStopTimes(const FeedFiles& files,
                   const std::unordered_map<std::string, std::size_t>& stopIndex,
                   const std::unordered_map<std::string, std::size_t>& tripIndex,
                   std::vector<GtfsTrip>& trips) {
    Table table(files, "stop_times.txt", STOP_TIME_COLUMNS);
    table.rows([&](CsvRow& row) {
        const auto trip = tripIndex.find(table.required(row, TIME_TRIP));
        if (trip == tripIndex.end()) {
            table.refuseValue(row, TIME_TRIP, "není v trips.txt");
        }
        GtfsStopTime time;
        const auto stop = stopIndex.find(table.required(row, TIME_STOP));
        if (stop == stopIndex.end()) {
            table.refuseValue(row, TIME_STOP, "není v stops.txt");
        }
        time.stop = stop->second;
        time.sequence = table.integer(row, SEQUENCE);
        time.arrival = table.time(row, ARRIVAL);
        time.departure = table.time(row, DEPARTURE);
        // One of the two times is enough. The other stays empty and is not filled in from its
        // pair, so users of the feed must expect that.
        if (!time.arrival && !time.departure) {
            table.refuse(row, "chybí čas příjezdu i odjezdu");
        }
        time.line = row.line;
        trips[trip->second].stopTimes.push_back(time);
    });
    for (GtfsTrip& trip : trips) {
        std::stable_sort(
            trip.stopTimes.begin(), trip.stopTimes.end(),
            [](const GtfsStopTime& a, const GtfsStopTime& b) { return a.sequence < b.sequence; });
        // After sorting, equal sequences are neighbours, so one pass finds them. Gaps in the
        // numbers are fine.
        for (std::size_t k = 1; k < trip.stopTimes.size(); ++k) {
            if (trip.stopTimes[k].sequence == trip.stopTimes[k - 1].sequence) {
                refuseFeed("stop_times.txt:" + std::to_string(trip.stopTimes[k].line) +
                           ": stop_sequence " + std::to_string(trip.stopTimes[k].sequence) +
                           " spoje „" + shownBytes(trip.id) + "“ je podruhé (poprvé na řádku " +
                           std::to_string(trip.stopTimes[k - 1].line) + ")");
            }
        }
        // The lists grew by push_back and may hold spare room, which adds up over many trips.
        trip.stopTimes.shrink_to_fit();
    }
}

constexpr CsvColumn CALENDAR_COLUMNS[] = {{"service_id"}, {"monday"},  {"tuesday"},  {"wednesday"},
                                          {"thursday"},   {"friday"},  {"saturday"}, {"sunday"},
                                          {"start_date"}, {"end_date"}};
// MONDAY is 1 and the other weekdays follow it unnamed up to 7, so START_DATE has to be set to 8
// by hand. MONDAY + day thus reaches the column of each weekday, with day 0 for Monday.
enum CalendarColumn : std::size_t { CALENDAR_SERVICE, MONDAY, START_DATE = 8, END_DATE };

std::vector<GtfsCalendar> readCalendars(const FeedFiles& files) {
    Table table(files, "calendar.txt", CALENDAR_COLUMNS);
    std::vector<GtfsCalendar> calendars;
    table.rows([&](CsvRow& row) {
        GtfsCalendar calendar;
        calendar.serviceId = table.required(row, CALENDAR_SERVICE);
        for (std::size_t day = 0; day < calendar.runsOn.size(); ++day) {
            const long flag = table.integer(row, MONDAY + day);
            if (flag != 0 && flag != 1) {
                table.refuseValue(row, MONDAY + day, "není 0 ani 1");
            }
            calendar.runsOn[day] = flag == 1;
        }
        calendar.startDate = table.date(row, START_DATE);
        calendar.endDate = table.date(row, END_DATE);
        // Equal dates pass, which makes a service of a single day.
        if (calendar.endDate < calendar.startDate) {
            table.refuseValue(row, END_DATE,
                              "je dřív než start_date " + std::to_string(calendar.startDate));
        }
        calendars.push_back(std::move(calendar));
    });
    return calendars;
}

constexpr CsvColumn CALENDAR_DATE_COLUMNS[] = {{"service_id"}, {"date"}, {"exception_type"}};
enum CalendarDateColumn : std::size_t { DATE_SERVICE, DATE, EXCEPTION_TYPE };

std::vector<GtfsCalendarDate> readCalendarDates(const FeedFiles& files) {
    Table table(files, "calendar_dates.txt", CALENDAR_DATE_COLUMNS);
    std::vector<GtfsCalendarDate> dates;
    table.rows([&](CsvRow& row) {
        // In GTFS, 1 adds the service on that date and 2 takes it away; the record keeps this as a
        // bool that is true for 1.
        const long type = table.integer(row, EXCEPTION_TYPE);
        if (type != 1 && type != 2) {
            table.refuseValue(row, EXCEPTION_TYPE, "není 1 ani 2");
        }
        dates.push_back({table.required(row, DATE_SERVICE), table.date(row, DATE), type == 1});
    });
    return dates;
}

constexpr CsvColumn FREQUENCY_COLUMNS[] = {
    {"trip_id"}, {"start_time"}, {"end_time"}, {"headway_secs"}};
enum FrequencyColumn : std::size_t { FREQUENCY_TRIP, START_TIME, END_TIME, HEADWAY };

std::vector<GtfsFrequency> readFrequencies(
    const FeedFiles& files, const std::unordered_map<std::string, std::size_t>& tripIndex) {
    Table table(files, "frequencies.txt", FREQUENCY_COLUMNS);
    std::vector<GtfsFrequency> frequencies;
    table.rows([&](CsvRow& row) {
        const auto trip = tripIndex.find(table.required(row, FREQUENCY_TRIP));
        if (trip == tripIndex.end()) {
            table.refuseValue(row, FREQUENCY_TRIP, "není v trips.txt");
        }
        GtfsFrequency frequency;
        frequency.trip = trip->second;
        // time() gives nothing for an empty cell, so both cells must be known to be filled before
        // the results are dereferenced below.
        table.required(row, START_TIME);
        table.required(row, END_TIME);
        frequency.start = *table.time(row, START_TIME);
        frequency.end = *table.time(row, END_TIME);
        const long headway = table.integer(row, HEADWAY);
        // The upper bound is 240 hours, or 864000 seconds, so the cast to int below loses nothing.
        if (headway < 1 || headway > static_cast<long>(SECONDS_PER_HOUR) * MAX_HOURS) {
            table.refuseValue(row, HEADWAY, "není kladný počet sekund");
        }
        frequency.headwaySeconds = static_cast<int>(headway);
        // A window that starts and ends at the same time is refused as well.
        if (frequency.end <= frequency.start) {
            table.refuse(row, "end_time není po start_time");
        }
        frequency.line = row.line;
        frequencies.push_back(frequency);
    });
    return frequencies;
}

}  // namespace

// Needs exactly eight characters that form one number and a day that exists: "20240229" splits
// into 2024, 2 and 29 and passes, while "20230229" gives nothing, as 2023 was no leap year. The
// caller decides whether nothing means a refusal; Table::date refuses.
std::optional<int> parseGtfsDate(const std::string& text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.size() != 8 || error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    const std::chrono::year_month_day day{
        std::chrono::year(value / 10000),
        std::chrono::month(static_cast<unsigned>(value / 100 % 100)),
        std::chrono::day(static_cast<unsigned>(value % 100))};
    if (!day.ok()) {
        return std::nullopt;
    }
    return value;
}

// The id maps live only during the reading. Afterwards stop times refer to stops, and frequencies
// to trips, by position in the feed's vectors, so reordering one of those vectors would break the
// references.
GtfsFeed readGtfsFeed(const FeedFiles& files) {
    GtfsFeed feed;
    std::unordered_map<std::string, std::size_t> stopIndex;
    std::unordered_map<std::string, std::size_t> routeIndex;
    std::unordered_map<std::string, std::size_t> tripIndex;
    feed.stops = readStops(files, stopIndex);
    feed.routes = readRoutes(files, routeIndex);
    feed.trips = readTrips(files, routeIndex, tripIndex);
    readStopTimes(files, stopIndex, tripIndex, feed.trips);
    const bool hasCalendar = files.has("calendar.txt");
    const bool hasDates = files.has("calendar_dates.txt");
    // Either of the two calendar files is enough, and with both present both are read. Only a feed
    // with neither is refused, with the hint worked out for calendar.txt.
    if (!hasCalendar && !hasDates) {
        refuseFeed("calendar.txt: soubor v jízdním řádu chybí (a není ani calendar_dates.txt)" +
                   files.missingHint("calendar.txt"));
    }
    if (hasCalendar) {
        feed.calendars = readCalendars(files);
    }
    if (hasDates) {
        feed.calendarDates = readCalendarDates(files);
    }
    // An optional table: without it the list of frequencies stays empty.
    if (files.has("frequencies.txt")) {
        feed.frequencies = readFrequencies(files, tripIndex);
    }
    return feed;
}

}  // namespace jizdoplan
