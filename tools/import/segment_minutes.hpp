#pragma once

#include <string>
#include <vector>

#include "network/network_limits.hpp"
#include "tools/import/chosen_lines.hpp"
#include "tools/import/station_numbers.hpp"

namespace jizdoplan {

struct SegmentRecord {
    int stopA = 0;
    int stopB = 0;
    int minutes = 0;
    int medianSeconds = 0;  // what the minutes were rounded from
    std::size_t rides = 0;  // how many rides of the day the median is taken over
};

// Each line's segments: every pair of consecutive stations of its trips, both directions as
// one, in the order the trips (longest first) meet them. A pair's minutes are the median of
// the seconds from the departure at one station to the arrival at the next over all the
// day's rides between the two, on any line (a pair has one riding time in the network),
// the lower middle value for an even count, in whole minutes rounded half up. More than
// the limits' segments on a line, or more than 255 minutes, are refused; a ride that arrives
// before it departs is a bad feed.
std::vector<std::vector<SegmentRecord>> segmentMinutes(const GtfsFeed& feed,
                                                       const std::vector<ChosenLine>& lines,
                                                       const StationNumbers& numbers,
                                                       const NetworkLimits& limits);

// The lower median of the values, which must not be empty; the order of `values` changes.
int lowerMedian(std::vector<int>& values);
// Seconds as whole minutes, a half minute rounded up.
int roundedMinutes(int seconds);

}  // namespace jizdoplan
