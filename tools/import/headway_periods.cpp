/*
 * Turns the trips of one line into a day's list of headway periods, with notes in Czech on what
 * was rounded or merged. linePeriods picks the source: frequency records of the line's trips if
 * there are any, otherwise departures counted by hour. Either way the day becomes an array of
 * headways, one slot per minute or per hour with 0 for no service, which mergedPeriods compresses
 * to the limit. Rounding notes come before merging notes in the result.
 */
#include "tools/import/headway_periods.hpp"

#include <algorithm>
#include <limits>
#include <map>

#include "core/day_minutes.hpp"
#include "network/network.hpp"
#include "tools/import/import_failure.hpp"

namespace jizdoplan {

namespace {

constexpr int SECONDS_PER_MINUTE = 60;
constexpr int SECONDS_PER_HOUR = 3600;
// The periods that a line's records hold before the end-of-day record that closes them.
std::size_t periodsInForce(const NetworkLimits& limits) {
    return static_cast<std::size_t>(limits.periods - 1);
}

// Minute 485 gives "8:05": the hour is not padded, the minutes are.
std::string clockText(int minute) {
    const int m = minute % MINUTES_PER_HOUR;
    return std::to_string(minute / MINUTES_PER_HOUR) + (m < 10 ? ":0" : ":") + std::to_string(m);
}

std::string periodText(const PeriodRecord& period) {
    return clockText(period.start) + " (" +
           (period.headway == 0 ? std::string("bez provozu")
                                : "interval " + std::to_string(period.headway) + " min") +
           ")";
}

// Joins neighbours of equal headway into the first of them.
void joinEqual(std::vector<PeriodRecord>& periods) {
    // std::unique keeps the first record of each run, so the joined period starts where the run
    // started. A period has no end of its own, it lasts until the next start, so dropping the
    // later records lengthens the kept one.
    periods.erase(std::unique(periods.begin(), periods.end(),
                              [](const PeriodRecord& a, const PeriodRecord& b) {
                                  return a.headway == b.headway;
                              }),
                  periods.end());
}

LinePeriods frequencyPeriods(const std::vector<GtfsFrequency>& frequencies, std::size_t limit) {
    // The largest int marks a minute without a frequency, so std::min below takes the first
    // headway without a special case. A 0 here would win each comparison.
    constexpr int NONE = std::numeric_limits<int>::max();
    std::vector<int> headways(MINUTES_PER_DAY, NONE);
    std::vector<std::string> notes;
    std::size_t rounded = 0;
    for (const GtfsFrequency& frequency : frequencies) {
        // Rounds up: 450 s gives (450 + 59) / 60 = 8 minutes, 600 s stays 10. The limit is checked
        // on the rounded value, so one second over MAX_HEADWAY minutes is refused.
        const int minutes =
            (frequency.headwaySeconds + SECONDS_PER_MINUTE - 1) / SECONDS_PER_MINUTE;
        if (minutes > MAX_HEADWAY) {
            refuseLimit("frequencies.txt:" + std::to_string(frequency.line) + ": interval " +
                        std::to_string(minutes) + " minut je delší než " +
                        std::to_string(MAX_HEADWAY));
        }
        if (frequency.headwaySeconds % SECONDS_PER_MINUTE != 0) {
            ++rounded;
            notes.push_back("frequencies.txt:" + std::to_string(frequency.line) + ": interval " +
                            std::to_string(frequency.headwaySeconds) + " s zaokrouhlen nahoru na " +
                            std::to_string(minutes) + " min");
        }
        // The minutes whose start lies within [start, end), after midnight in the early hours.
        const int first = (frequency.start + SECONDS_PER_MINUTE - 1) / SECONDS_PER_MINUTE;
        // The end is exclusive, hence the - 1: from 6:00:30 to 7:00:00 the minutes are 361 to 419.
        // The second bound stops after one full day, as a longer range would only visit the same
        // slots again.
        const int last =
            std::min((frequency.end - 1) / SECONDS_PER_MINUTE, first + MINUTES_PER_DAY - 1);
        for (int minute = first; minute <= last; ++minute) {
            // Minute 1445, which is 24:05, falls into slot 5. Where frequencies overlap, the
            // shortest headway stays.
            int& slot = headways[static_cast<std::size_t>(minute % MINUTES_PER_DAY)];
            slot = std::min(slot, minutes);
        }
    }
    // Only after all frequencies are in can the unused minutes become 0, the value that stands for
    // no service in a PeriodRecord.
    std::replace(headways.begin(), headways.end(), NONE, 0);
    LinePeriods periods = mergedPeriods(headways, 1, limit);
    notes.insert(notes.end(), periods.notes.begin(), periods.notes.end());
    periods.notes = std::move(notes);
    periods.rounded = rounded;
    return periods;
}

LinePeriods hourlyPeriods(const GtfsFeed& feed, const ChosenLine& line, std::size_t limit) {
    // Per direction, the trips that leave in each hour.
    std::map<std::string, std::vector<std::size_t>> departures;
    for (const TripPath& trip : line.trips) {
        const std::string& direction = feed.trips[trip.trip].directionId;
        // The prefixes keep a station index and a direction_id with the same digits apart. The
        // trip must have at least one call, since its first one is read here and below.
        const std::string key = direction.empty()
                                    ? "stanice " + std::to_string(trip.calls.front().station)
                                    : "směr " + direction;
        auto& hours = departures[key];
        // Fills a new direction with 24 zeros and leaves one that is already counted unchanged.
        hours.resize(HOURS_PER_DAY);
        // A departure at 25:10:00 is 90600 s, which is hour 25 and so slot 1.
        ++hours[static_cast<std::size_t>(trip.calls.front().departure / SECONDS_PER_HOUR %
                                         HOURS_PER_DAY)];
    }
    std::vector<int> headways(HOURS_PER_DAY);
    std::vector<std::string> notes;
    std::size_t rounded = 0;
    for (std::size_t hour = 0; hour < headways.size(); ++hour) {
        std::size_t trips = 0;
        // The busier direction decides: 4 trips one way and 6 the other give 6, a headway of 10
        // minutes.
        for (const auto& [direction, hours] : departures) {
            trips = std::max(trips, hours[hour]);
        }
        headways[hour] = hourlyHeadway(trips);
        // The test for 0 must come first, as it guards the division. Seven trips are noted as
        // rounded (60/7 to 9), six are not.
        if (trips > 0 && static_cast<std::size_t>(MINUTES_PER_HOUR) % trips != 0) {
            ++rounded;
            notes.push_back(std::to_string(hour) + ":00: " + std::to_string(trips) +
                            " spojů za hodinu, interval 60/" + std::to_string(trips) +
                            " zaokrouhlen na " + std::to_string(headways[hour]) + " min");
        }
    }
    std::string hourly = "intervaly po hodinách od 0:00 do 23:00:";
    for (const int headway : headways) {
        hourly += " " + std::to_string(headway);
    }
    // Goes in front of the rounding notes and shows the hourly headways as they were before
    // merging.
    notes.insert(notes.begin(), hourly);
    LinePeriods periods = mergedPeriods(headways, MINUTES_PER_HOUR, limit);
    notes.insert(notes.end(), periods.notes.begin(), periods.notes.end());
    periods.notes = std::move(notes);
    periods.rounded = rounded;
    return periods;
}

}  // namespace

int hourlyHeadway(std::size_t trips) {
    if (trips == 0) {
        return 0;
    }
    // Working in half minutes rounds half up with integers alone: 8 trips give (120 + 8) / 16 = 8
    // for 7.5. Above 120 trips the quotient is 0, which the last line raises to 1.
    const std::size_t halfMinutesPerHour = 2 * static_cast<std::size_t>(MINUTES_PER_HOUR);
    const std::size_t rounded = (halfMinutesPerHour + trips) / (2 * trips);
    return std::max(1, static_cast<int>(rounded));
}

LinePeriods mergedPeriods(const std::vector<int>& headways, int minutesPerStep, std::size_t limit) {
    LinePeriods result;
    std::vector<PeriodRecord>& periods = result.periods;
    for (std::size_t k = 0; k < headways.size(); ++k) {
        periods.push_back({static_cast<int>(k) * minutesPerStep, headways[k]});
    }
    joinEqual(periods);
    // Each round removes at least one period, so the loop ends. The limit must be at least 1,
    // because a round needs a pair to merge.
    while (periods.size() > limit) {
        std::size_t closest = 0;
        for (std::size_t k = 1; k + 1 < periods.size(); ++k) {
            // The strict comparison keeps the earliest pair on a tie. Headways 10, 12, 20 with a
            // limit of 2 differ by 2 and 8, so the first two become 12.
            if (std::abs(periods[k].headway - periods[k + 1].headway) <
                std::abs(periods[closest].headway - periods[closest + 1].headway)) {
                closest = k;
            }
        }
        const PeriodRecord merged{periods[closest].start,
                                  std::max(periods[closest].headway, periods[closest + 1].headway)};
        // The note needs both old periods, so it is written before the first is overwritten and
        // the second erased.
        result.notes.push_back("období " + periodText(periods[closest]) + " a " +
                               periodText(periods[closest + 1]) + " sloučena do " +
                               periodText(merged));
        periods[closest] = merged;
        ++result.merged;
        periods.erase(periods.begin() + static_cast<std::ptrdiff_t>(closest) + 1);
        // The larger headway may now equal a neighbour's: 12, 10, 12 merges to 12, 12 and then
        // joins to a single 12. Such a join is neither noted nor counted in merged.
        joinEqual(periods);
    }
    return result;
}

LinePeriods linePeriods(const GtfsFeed& feed, const ChosenLine& line, const NetworkLimits& limits) {
    // Indexed like feed.trips, which both TripPath::trip and GtfsFrequency::trip point into.
    std::vector<bool> onLine(feed.trips.size());
    for (const TripPath& trip : line.trips) {
        onLine[trip.trip] = true;
    }
    std::vector<GtfsFrequency> frequencies;
    for (const GtfsFrequency& frequency : feed.frequencies) {
        if (onLine[frequency.trip]) {
            frequencies.push_back(frequency);
        }
    }
    const std::size_t limit = periodsInForce(limits);
    // One frequency on the line is enough to leave the hourly count out, so the line's trips
    // without a frequency then add nothing to the headways.
    return frequencies.empty() ? hourlyPeriods(feed, line, limit)
                               : frequencyPeriods(frequencies, limit);
}

}  // namespace jizdoplan
