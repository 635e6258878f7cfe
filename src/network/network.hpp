#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "core/day_minutes.hpp"
#include "core/query.hpp"
#include "network/network_limits.hpp"

namespace jizdoplan {

// The original format's sizes, for what is still of that size.
inline constexpr int MAX_STOPS = HIGHEST_STOP;  // stops are numbered from 1
inline constexpr int MAX_LINES = ORIGINAL_LIMITS.lines;
inline constexpr int MAX_SEGMENTS = ORIGINAL_LIMITS.segments;  // per line
inline constexpr int MAX_PERIODS =
    ORIGINAL_LIMITS.periods;  // per line, the end-of-day record included
static_assert(MAX_STOPS == ORIGINAL_LIMITS.stops);
// The longest headway a line that can be boarded may have. The search's times are 16-bit
// sums: a state is expanded only while its time is at most 32767, and one step adds at most
// a walk within the allowance (999 minutes) and a wait (a day of periods without service,
// 1439 minutes, then one headway). Up to this headway the sum stays below 65536, so a time
// never wraps round to an early one and a wait is never negative.
inline constexpr int MAX_HEADWAY = 30000;

// An undirected segment of a line; an empty slot holds (0, 0).
struct Segment {
    StopNo stopA = 0;
    StopNo stopB = 0;
    bool operator==(const Segment&) const = default;
};

// The start of the end-of-day record that closes a line's periods: 24:00.
inline constexpr int END_OF_DAY = MINUTES_PER_DAY;

// A service period: from `start` (minute of the day) on, one departure every `headway`
// minutes; headway 0 means the line does not run. An empty slot holds (0, 0).
struct Period {
    std::uint16_t start = 0;
    std::int16_t headway = 0;
    bool operator==(const Period&) const = default;
};

// A stop that a segment of some line joins to another, and the ride minutes between them.
struct RideLink {
    StopNo stop = 0;
    std::uint8_t minutes = 0;
    bool operator==(const RideLink&) const = default;
};

// The lines of the network, empty when made, of the sizes of its limits; the walking times,
// which depend on the traveller's speed, are kept apart from it (walk_times.hpp). Lines,
// stops and slots are numbered from 1 as the model numbers them. The tables are written only
// through the setters, which keep every index within the limits (a line 1..L, a stop 1..N, a
// slot within the line's capacity) and throw std::out_of_range otherwise; the loader rejects
// bad data before it gets here.
class Network {
public:
    // A network of the limits' sizes, with no lines yet. Limits beyond those of a declared
    // network are refused with std::invalid_argument.
    explicit Network(const NetworkLimits& limits = ORIGINAL_LIMITS);

    const NetworkLimits& limits() const { return limits_; }
    int stopCount() const { return limits_.stops; }
    int lineCount() const { return limits_.lines; }

    // The segment record's writes: the slot of the line, both stops served by the line, and
    // the ride time between them both ways (the last segment of a pair sets it, on any line).
    void setSegment(int line, int slot, int stopA, int stopB, std::uint8_t rideMinutes);
    void setPeriod(int line, int slot, Period period);

    // The line's segment slots, [0..limits().segments], element 0 spare; a line outside
    // 1..L has none (an empty span).
    std::span<const Segment> segments(int line) const {
        if (!isLine(line)) {
            return {};
        }
        const auto width = static_cast<std::size_t>(limits_.segments) + 1;
        return std::span<const Segment>(segments_).subspan(static_cast<std::size_t>(line) * width,
                                                           width);
    }
    // The line's period slots, [0..limits().periods], element 0 spare; empty outside 1..L.
    std::span<const Period> periods(int line) const {
        if (!isLine(line)) {
            return {};
        }
        const auto width = static_cast<std::size_t>(limits_.periods) + 1;
        return std::span<const Period>(periods_).subspan(static_cast<std::size_t>(line) * width,
                                                         width);
    }

    // Whether the line has a segment at the stop; false outside 1..N or 1..L.
    bool serves(int stop, int line) const;
    // The lines with a segment at the stop, in increasing order; none outside 1..N.
    std::span<const LineNo> linesAt(int stop) const {
        if (!isStop(stop)) {
            return {};
        }
        return linesAt_[static_cast<std::size_t>(stop)];
    }
    // The ride minutes that the last segment between the two stops set, on any line; 0 where
    // no segment joins them.
    std::uint8_t rideMinutes(int from, int to) const;
    // The stops that a segment of some line joins to the stop (the stop itself where a
    // segment goes from it to itself), in increasing order, with their ride minutes.
    std::span<const RideLink> rideLinks(int stop) const;

    // Names these tables: a network that is written gets a number no other network has had in
    // this process, and a copy keeps the number of what it copies. Tables derived from a network
    // are kept by it.
    std::uint64_t identity() const { return identity_; }

    // The same limits and lines, whatever the identities.
    bool operator==(const Network& other) const;

private:
    static constexpr const char* STOP = "zastávka";

    static void requireWithin(int value, int last, const char* what) {
        if (value < 1 || value > last) {
            refuseIndex(value, last, what);
        }
    }
    [[noreturn]] static void refuseIndex(int value, int last, const char* what);

    bool isStop(int stop) const { return stop >= 1 && stop <= limits_.stops; }
    bool isLine(int line) const { return line >= 1 && line <= limits_.lines; }
    void setRide(int from, int to, std::uint8_t minutes);

    NetworkLimits limits_;
    std::uint64_t identity_ = 0;
    std::vector<Segment> segments_;                 // [line * (segments + 1) + slot]
    std::vector<Period> periods_;                   // [line * (periods + 1) + slot]
    std::vector<std::vector<LineNo>> linesAt_;      // [stop], increasing
    std::vector<std::vector<RideLink>> rideLinks_;  // [stop], by increasing stop
};

// True when the line has a segment between stops a and b, in either direction.
// A line number outside 1..L has no segments.
bool lineLinks(const Network& network, int line, int a, int b);

}  // namespace jizdoplan
