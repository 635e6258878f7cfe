#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "tools/import/feed_files.hpp"

namespace jizdoplan {

// The parts of a GTFS feed that a network is made of, as read, each row with its line in
// its file for the messages. Times are seconds after midnight of the service day (they pass
// 24:00:00 for trips after midnight), dates are YYYYMMDD as numbers.
struct GtfsStop {
    std::string id;
    std::string name;
    std::string parentStation;  // "" for a stop of its own
    std::optional<double> latitude;
    std::optional<double> longitude;
    unsigned line = 0;
    std::size_t station = 0;    // index into the feed's stops: the parent station, or itself
    bool boardingArea = false;  // location_type 4: a part of a platform, its parent
};

struct GtfsRoute {
    std::string id;
    std::string shortName;
    std::string longName;
    unsigned line = 0;
};

struct GtfsStopTime {
    long sequence = 0;
    std::size_t stop = 0;  // index into the feed's stops
    std::optional<int> arrival;
    std::optional<int> departure;
    unsigned line = 0;
};

struct GtfsTrip {
    std::string id;
    std::string routeId;
    std::string serviceId;
    std::string directionId;              // "" where the feed gives none
    std::vector<GtfsStopTime> stopTimes;  // in stop_sequence order
};

struct GtfsCalendar {
    std::string serviceId;
    std::array<bool, 7> runsOn{};  // Monday first
    int startDate = 0;
    int endDate = 0;
};

struct GtfsCalendarDate {
    std::string serviceId;
    int date = 0;
    bool added = false;  // exception_type 1; 2 removes the day
};

struct GtfsFrequency {
    std::size_t trip = 0;  // index into trips
    int start = 0;
    int end = 0;
    int headwaySeconds = 0;
    unsigned line = 0;
};

struct GtfsFeed {
    std::vector<GtfsStop> stops;
    std::vector<GtfsRoute> routes;
    std::vector<GtfsTrip> trips;  // in the order of trips.txt
    std::vector<GtfsCalendar> calendars;
    std::vector<GtfsCalendarDate> calendarDates;
    std::vector<GtfsFrequency> frequencies;
};

// Reads stops.txt, routes.txt, trips.txt, stop_times.txt, calendar.txt and/or
// calendar_dates.txt, and frequencies.txt where the feed has it, each file a row at a time.
// Stops with EXIT_BAD_FEED on a missing file, column or value, a value that cannot be read
// (a time is H:MM:SS with H from 0, a latitude or longitude a finite decimal), a reference
// to a stop, route or trip that the feed does not have, a parent_station that is the stop
// itself or a platform of another station (but for a boarding area's, which is a platform),
// and a calendar that ends before it starts.
GtfsFeed readGtfsFeed(const FeedFiles& files);

// A GTFS date YYYYMMDD that is a day of the calendar, as the number; nothing otherwise.
std::optional<int> parseGtfsDate(const std::string& text);

}  // namespace jizdoplan
