#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>
#include <vector>

#include "network/network.hpp"
#include "network/stop_coordinates.hpp"
#include "network/walk_minutes.hpp"

namespace jizdoplan {

// The minutes on foot between every two stops of a network at one walking speed,
// minutes(from, to), the same both ways when computed from coordinates. Stops are numbered
// from 1; stop 0 names none and walks nowhere in no time.
//
// Times computed from a network's coordinates in metres are not held as a table: each pair is
// computed when asked for, and the coordinates stay at hand, so that the search can find a
// stop's neighbours on foot by their places. Every other set of times is a table of
// (N + 1) x (N + 1) minutes, written by the original format's coordinates or by set().
class WalkTimes {
public:
    // `stops` stops, every walk of 0 minutes, until set() writes the table.
    explicit WalkTimes(int stops = MAX_STOPS);

    // The times at the speed (metres per second) between the stops of `coords` (element 0
    // spare): the nearest integer to WALK_FACTOR * distance / speed in map units, to
    // distance / speed / 60 in metres, at most 32767. A speed of zero stops with
    // RunTimeError(200); in map units, a squared distance beyond what 16 bits hold with 207,
    // `source` naming the coordinates in the message.
    WalkTimes(std::span<const StopCoord> coords, double walkSpeed, CoordinateUnit unit,
              std::string_view source);

    // The same into these times, keeping the room of a table of the same size.
    void fill(std::span<const StopCoord> coords, double walkSpeed, CoordinateUnit unit,
              std::string_view source);

    int stopCount() const { return stops_; }
    std::int16_t minutes(int from, int to) const {
        if (!table_.empty()) {
            return table_[static_cast<std::size_t>(from) * width() + static_cast<std::size_t>(to)];
        }
        return places_.empty() ? std::int16_t{0} : computed(from, to);
    }
    // One way; makes the times a table first where they were computed.
    void set(int from, int to, std::int16_t minutes);

    // walks[from][to], as minutes(from, to).
    class Row {
    public:
        std::int16_t operator[](std::size_t to) const {
            return walks_->minutes(from_, static_cast<int>(to));
        }

    private:
        friend class WalkTimes;
        Row(const WalkTimes* walks, int from) : walks_(walks), from_(from) {}
        const WalkTimes* walks_;
        int from_;
    };
    Row operator[](std::size_t from) const { return Row(this, static_cast<int>(from)); }

    // Where the times were computed from coordinates in metres: the stops' places, [stop],
    // element 0 spare, and the speed. Empty for a table.
    struct Place {
        std::int64_t x = 0;
        std::int64_t y = 0;
    };
    std::span<const Place> places() const { return places_; }
    double walkSpeed() const { return speed_; }

    // Names these times as Network::identity names its tables: renewed by every write, kept by
    // a copy. Times computed from coordinates are named by what they were computed from, so
    // that the same coordinates at the same speed, computed again, have the same name.
    std::uint64_t identity() const { return identity_; }

    // The same number of stops and the same minutes between every two.
    bool operator==(const WalkTimes& other) const;

private:
    std::size_t width() const { return static_cast<std::size_t>(stops_) + 1; }
    std::int16_t computed(int from, int to) const;

    int stops_ = 0;
    std::uint64_t identity_ = 0;
    std::vector<std::int16_t> table_;  // [from * (N + 1) + to]; empty where computed or all 0
    std::vector<Place> places_;        // where computed
    double speed_ = 0.0;
};

// Reads baseDir/data/sourad.txt and fills the walking times for the given walking speed
// (metres per second), in the original format's map units.
void computeWalkTimes(WalkTimes& walks, double walkSpeed, const std::filesystem::path& baseDir);

// The walking times from the stops' coordinates (map units unless `unit` says metres) for the
// given walking speed, as the constructor makes them.
void fillWalkTimes(WalkTimes& walks, std::span<const StopCoord> coords, double walkSpeed,
                   std::string_view source, CoordinateUnit unit = CoordinateUnit::MAP_UNITS);

}  // namespace jizdoplan
