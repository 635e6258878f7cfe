/*
 * Works out the riding time of each pair of neighbouring stations. The first pass over all lines
 * collects the seconds of each ride under a key that ignores direction, and notes each line's own
 * pairs in the order they are met. The medians are taken in a second pass, because a later line
 * may add rides to a pair that an earlier one uses.
 */
#include "tools/import/segment_minutes.hpp"

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>

#include "core/shown_bytes.hpp"
#include "tools/import/import_failure.hpp"

namespace jizdoplan {

namespace {

constexpr int MAX_RIDE_MINUTES = 255;
constexpr int SECONDS_PER_MINUTE = 60;

// Two stop numbers, the lower first, as one key.
using StopPair = std::uint32_t;

// Both directions give one key: 3 and 7 in either order make 3 * 65536 + 7 = 196615. Stop numbers
// must fit in 16 bits, or different pairs would share a key.
StopPair pairOf(int a, int b) {
    return static_cast<StopPair>(std::min(a, b)) << 16U | static_cast<StopPair>(std::max(a, b));
}

}  // namespace

int lowerMedian(std::vector<int>& values) {
    // Of four values the index is (4 - 1) / 2 = 1, the second smallest: 10, 20, 30, 40 give 20.
    // With no values the unsigned size would wrap around.
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>((values.size() - 1) / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

// 89 seconds give (89 + 30) / 60 = 1 minute, 90 give 2, and anything below 30 gives 0.
int roundedMinutes(int seconds) { return (seconds + SECONDS_PER_MINUTE / 2) / SECONDS_PER_MINUTE; }

std::vector<std::vector<SegmentRecord>> segmentMinutes(const GtfsFeed& feed,
                                                       const std::vector<ChosenLine>& lines,
                                                       const StationNumbers& numbers,
                                                       const NetworkLimits& limits) {
    std::unordered_map<StopPair, std::vector<int>> rides;
    std::vector<std::vector<SegmentRecord>> segments(lines.size());
    for (std::size_t l = 0; l < lines.size(); ++l) {
        std::unordered_set<StopPair> ownPairs;
        for (const TripPath& trip : lines[l].trips) {
            for (std::size_t k = 1; k < trip.calls.size(); ++k) {
                const StationCall& from = trip.calls[k - 1];
                const StationCall& to = trip.calls[k];
                const int a = numbers.stopOfStation.at(from.station);
                const int b = numbers.stopOfStation.at(to.station);
                // Runs from departure to arrival, so the time spent standing at a station belongs
                // to no segment.
                const int seconds = to.arrival - from.departure;
                if (seconds < 0) {
                    refuseFeed("stop_times.txt:" + std::to_string(to.line) + ": spoj „" +
                               shownBytes(feed.trips[trip.trip].id) +
                               "“ přijíždí dřív, než odjel z předchozí stanice (řádek " +
                               std::to_string(from.line) + ")");
                }
                // Gives the pair's existing list, or a new empty one on its first ride on any
                // line.
                const auto [samples, added] = rides.try_emplace(pairOf(a, b));
                samples->second.push_back(seconds);
                // Only the line's first ride over a pair makes a record, and that ride's direction
                // decides which stop is stopA.
                if (ownPairs.insert(pairOf(a, b)).second) {
                    segments[l].push_back({a, b, 0, 0, 0});
                }
            }
        }
        if (segments[l].size() > static_cast<std::size_t>(limits.segments)) {
            refuseLimit("linka " + std::to_string(l + 1) + " (trasa " +
                        shownBytes(feed.routes[lines[l].route].id) + ") má " +
                        std::to_string(segments[l].size()) + " úseků mezi stanicemi, nejvýše " +
                        std::to_string(limits.segments));
        }
    }
    for (std::vector<SegmentRecord>& line : segments) {
        for (SegmentRecord& segment : line) {
            // Lines that share a pair share this list. The median reorders it, which changes
            // neither its size nor the median the next line gets.
            std::vector<int>& samples = rides.at(pairOf(segment.stopA, segment.stopB));
            segment.rides = samples.size();
            segment.medianSeconds = lowerMedian(samples);
            segment.minutes = roundedMinutes(segment.medianSeconds);
            if (segment.minutes > MAX_RIDE_MINUTES) {
                refuseLimit("jízda mezi zastávkami " + std::to_string(segment.stopA) + " a " +
                            std::to_string(segment.stopB) + " trvá " +
                            std::to_string(segment.minutes) + " minut, nejvýše " +
                            std::to_string(MAX_RIDE_MINUTES));
            }
        }
    }
    return segments;
}

}  // namespace jizdoplan
