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
};

// With a date, the trips whose service runs on it by calendar.txt and then
// calendar_dates.txt (which adds or removes single days); a date on which nothing runs is
// refused with the range of days the feed covers. Without one, all trips when they share
// one service; otherwise a refusal that lists each service with the days it runs.
ServiceDay chooseServiceDay(const GtfsFeed& feed, std::optional<int> date);

}  // namespace jizdoplan
