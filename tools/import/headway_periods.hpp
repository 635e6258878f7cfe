#pragma once

#include <string>
#include <vector>

#include "network/network_limits.hpp"
#include "tools/import/chosen_lines.hpp"

namespace jizdoplan {

struct PeriodRecord {
    int start = 0;    // minute of the day
    int headway = 0;  // minutes, 0 without service
    bool operator==(const PeriodRecord&) const = default;
};

// The periods in force, without the end-of-day record.
struct LinePeriods {
    std::vector<PeriodRecord> periods;
    std::vector<std::string> notes;  // each rounding and merging, for the report
    std::size_t rounded = 0;         // headways rounded to whole minutes
    std::size_t merged = 0;          // periods merged into their neighbours
};

// Hours of equal headway, or minutes of one, make one period. While more than `limit`
// remain, the two neighbours whose headways differ least (the earliest such pair on a tie)
// become one that starts with the first and keeps the larger headway, and neighbours that
// then have equal headways join.
LinePeriods mergedPeriods(const std::vector<int>& headways, int minutesPerStep, std::size_t limit);

// The headway of an hour with `trips` departures: 60 / trips rounded half up, at least 1; 0
// for an hour without trips.
int hourlyHeadway(std::size_t trips);

// A line's periods: from the frequencies of its trips where it has any (the smallest headway
// in force at each minute, in whole minutes rounded up), otherwise from the trips that leave
// their first station in each hour, counted per direction (direction_id, or without it the
// first station) and taking the larger count; trips after midnight count in the early hours.
// Periods are merged while more remain than the limits' periods take before the end of day.
LinePeriods linePeriods(const GtfsFeed& feed, const ChosenLine& line, const NetworkLimits& limits);

}  // namespace jizdoplan
