#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "core/day_minutes.hpp"
#include "core/query.hpp"
#include "network/network_limits.hpp"

namespace jizdoplan {

inline constexpr int MAX_STOPS = HIGHEST_STOP;  // stops are numbered from 1
inline constexpr int MAX_LINES = 4;
inline constexpr int MAX_SEGMENTS = 21;  // per line
inline constexpr int MAX_PERIODS = 10;   // per line, the end-of-day record included
// The longest headway a line that can be boarded may have. The search's times are 16-bit
// sums: a state is expanded only while its time is at most 32767, and one step adds at most
// a walk within the allowance (999 minutes) and a wait (a day of periods without service,
// 1439 minutes, then one headway). Up to this headway the sum stays below 65536, so a time
// never wraps round to an early one and a wait is never negative.
inline constexpr int MAX_HEADWAY = 30000;

// An undirected segment of a line; an empty slot holds (0, 0).
struct Segment {
    std::uint16_t stopA = 0;
    std::uint16_t stopB = 0;
};

// The start of the end-of-day record that closes a line's periods: 24:00.
inline constexpr int END_OF_DAY = MINUTES_PER_DAY;

// A service period: from `start` (minute of the day) on, one departure every `headway`
// minutes; headway 0 means the line does not run. An empty slot holds (0, 0).
struct Period {
    std::uint16_t start = 0;
    std::int16_t headway = 0;
};

// The lines of the network, empty when made; the walking times, which depend on the
// traveller's speed, are kept apart from it (walk_times.hpp). Tables are indexed from 1 as the
// model indexes them; element 0 is spare. They are written only through the setters, which keep
// every index within the tables (a line 1..4, a stop 1..60, a slot within the line's capacity) and
// throw std::out_of_range otherwise; the loader rejects bad data before it gets here.
class Network {
public:
    using RideTimes = std::array<std::array<std::uint8_t, MAX_STOPS + 1>, MAX_STOPS + 1>;
    using ServedStops = std::array<std::array<bool, MAX_LINES + 1>, MAX_STOPS + 1>;
    using Segments = std::array<std::array<Segment, MAX_SEGMENTS + 1>, MAX_LINES + 1>;
    using Intervals = std::array<std::array<Period, MAX_PERIODS + 1>, MAX_LINES + 1>;

    // A network of the limits' sizes, with no lines yet.
    explicit Network(const NetworkLimits& limits = ORIGINAL_LIMITS);

    const NetworkLimits& limits() const { return limits_; }

    // The segment record's writes: the slot of the line, both stops served by the line, and
    // the ride time between them both ways (the last segment of a pair sets it, on any line).
    void setSegment(int line, int slot, int stopA, int stopB, std::uint8_t rideMinutes);
    void setPeriod(int line, int slot, Period period);

    const RideTimes& rideTime() const { return rideTime_; }        // [from][to]
    const ServedStops& servesStop() const { return servesStop_; }  // [stop][line]
    const Segments& segments() const { return segments_; }         // [line][slot]
    const Intervals& intervals() const { return intervals_; }      // [line][slot]

private:
    static constexpr const char* STOP = "zastávka";

    static void requireWithin(int value, int last, const char* what) {
        if (value < 1 || value > last) {
            refuseIndex(value, last, what);
        }
    }
    [[noreturn]] static void refuseIndex(int value, int last, const char* what);

    NetworkLimits limits_;
    RideTimes rideTime_{};
    ServedStops servesStop_{};
    Segments segments_{};
    Intervals intervals_{};
};

// True when the line has a segment between stops a and b, in either direction.
// A line number outside 1..4 has no segments.
bool lineLinks(const Network& network, std::int16_t line, std::int16_t a, std::int16_t b);

}  // namespace jizdoplan
