#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tools/import/gtfs_feed.hpp"

namespace jizdoplan {

// The trips that make the imported day.
struct ServiceDay {
    std::vector<bool> tripRuns;  // per trip of the feed
    std::string description;     // for the report, e.g. "den 20170601 (čtvrtek), služby w"
    std::string dayText;         // the day alone, e.g. "den 20170601 (čtvrtek)"
    std::size_t services = 0;    // how many services run on it
};

// With a date, the trips whose service runs on it by calendar.txt and then
// calendar_dates.txt (which adds or removes single days); a date on which nothing runs is
// refused with the first and the last days on which the feed has service. Without one, all trips
// when they share one service; otherwise a refusal that lists each service with the days it runs.
ServiceDay chooseServiceDay(const GtfsFeed& feed, std::optional<int> date);

}  // namespace jizdoplan
