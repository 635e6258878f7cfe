/*
 * Keeps walking minutes in one of three states: a full table, a list of places from which a pair
 * is computed on demand, or neither, when each walk is 0. fill picks the table or the places by
 * the unit, and set turns whatever is there into a table. Lookups try the table first, so filling
 * one form must empty the other. Each write also renews the identity, which fill finally replaces
 * with a digest of its inputs.
 */
#include "network/walk_times.hpp"

#include <atomic>
#include <bit>
#include <cstdint>
#include <string>
#include <utility>

#include "network/stop_coordinates.hpp"
#include "network/walk_minutes.hpp"

namespace jizdoplan {

namespace {

// Relaxed order is enough: callers on several threads need distinct numbers, not any ordering of
// other memory. The first number given is 1.
std::uint64_t nextIdentity() {
    static std::atomic<std::uint64_t> last{0};
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

// Times computed from coordinates are named by them, the speed and the unit: a 64-bit
// digest with the top bit set, which no number that a write takes (from 1 up) reaches.
std::uint64_t identityOf(std::span<const StopCoord> coords, double walkSpeed, CoordinateUnit unit) {
    std::uint64_t digest = 0x9E3779B97F4A7C15ULL;
    const auto mix = [&](std::uint64_t value) {
        digest = (digest ^ value) * 0xBF58476D1CE4E5B9ULL;
        digest ^= digest >> 31;
    };
    mix(std::bit_cast<std::uint64_t>(walkSpeed));
    mix(static_cast<std::uint64_t>(unit));
    mix(coords.size());
    for (const StopCoord& c : coords) {
        // x takes the upper 32 bits and y the lower. Without the mask a negative y would spread
        // its sign over x: x = 1, y = -1 must give 0x00000001FFFFFFFF.
        mix(static_cast<std::uint64_t>(static_cast<std::int64_t>(c.x)) << 32 ^
            static_cast<std::uint64_t>(static_cast<std::int64_t>(c.y) & 0xFFFFFFFF));
    }
    return digest | std::uint64_t{1} << 63;
}

}  // namespace

// No table is allocated yet; with both vectors empty, minutes() answers 0.
WalkTimes::WalkTimes(int stops) : stops_(stops), identity_(nextIdentity()) {}

WalkTimes::WalkTimes(std::span<const StopCoord> coords, double walkSpeed, CoordinateUnit unit,
                     std::string_view source) {
    fill(coords, walkSpeed, unit, source);
}

void WalkTimes::fill(std::span<const StopCoord> coords, double walkSpeed, CoordinateUnit unit,
                     std::string_view source) {
    stops_ = coords.empty() ? 0 : static_cast<int>(coords.size()) - 1;
    // walkMinutes may throw with the table half overwritten. The fresh number then keeps the
    // mixture from passing under the name of the earlier times.
    identity_ = nextIdentity();  // until the times are whole
    speed_ = walkSpeed;
    places_.clear();
    if (unit == CoordinateUnit::METRES) {
        // computed() later divides by the speed without a test of its own, so zero has to be
        // stopped here.
        requireWalkable(coords, walkSpeed, unit, source);  // a speed above zero
        table_.clear();
        places_.reserve(coords.size());
        for (const StopCoord& c : coords) {
            places_.push_back(Place{c.x, c.y});
        }
        identity_ = identityOf(coords, walkSpeed, unit);
        return;
    }
    // In the room it has: every pair is written below, and the spare row and column here.
    table_.resize(width() * width());
    std::int16_t* const table = table_.data();
    for (std::size_t k = 0; k < width(); ++k) {
        table[k] = 0;
        table[k * width()] = 0;
    }
    // Each pair is computed once and mirrored. With 3 stops the width is 4, and the pair 1, 2 goes
    // to elements 6 and 9. The order is that of requireWalkable, so the same pair is the first to
    // fail.
    for (int i = 1; i <= stops_; ++i) {
        for (int j = i; j <= stops_; ++j) {
            const std::int16_t minutes =
                walkMinutes(coords, i, j, walkSpeed, CoordinateUnit::MAP_UNITS, source);
            table[static_cast<std::size_t>(i) * width() + static_cast<std::size_t>(j)] = minutes;
            table[static_cast<std::size_t>(j) * width() + static_cast<std::size_t>(i)] = minutes;
        }
    }
    identity_ = identityOf(coords, walkSpeed, unit);
}

std::int16_t WalkTimes::computed(int from, int to) const {
    // Gives stop 0 the same zero walks as the table's spare row and column, and keeps the places
    // from being read out of bounds.
    if (from < 1 || to < 1 || from > stops_ || to > stops_) {
        return 0;
    }
    const Place& a = places_[static_cast<std::size_t>(from)];
    const Place& b = places_[static_cast<std::size_t>(to)];
    return metresWalkMinutes(a.x - b.x, a.y - b.y, speed_);
}

void WalkTimes::set(int from, int to, std::int16_t minutes) {
    // The table is built aside, since computed() still needs the places; they are dropped once it
    // is complete. With no places the loop is skipped and the zeros stand.
    if (table_.empty()) {
        std::vector<std::int16_t> table(width() * width(), 0);
        for (int i = 1; i <= stops_ && !places_.empty(); ++i) {
            for (int j = 1; j <= stops_; ++j) {
                table[static_cast<std::size_t>(i) * width() + static_cast<std::size_t>(j)] =
                    computed(i, j);
            }
        }
        table_ = std::move(table);
        places_.clear();
    }
    identity_ = nextIdentity();
    // The indices are not checked: both must lie in 0..stops_. The opposite direction keeps its
    // old value.
    table_[static_cast<std::size_t>(from) * width() + static_cast<std::size_t>(to)] = minutes;
}

// Compares through minutes(), so a table and times computed on demand are equal when their minutes
// agree, whatever their identities or speeds.
bool WalkTimes::operator==(const WalkTimes& other) const {
    if (stops_ != other.stops_) {
        return false;
    }
    for (int i = 0; i <= stops_; ++i) {
        for (int j = 0; j <= stops_; ++j) {
            if (minutes(i, j) != other.minutes(i, j)) {
                return false;
            }
        }
    }
    return true;
}

void computeWalkTimes(WalkTimes& walks, double walkSpeed, const std::filesystem::path& baseDir) {
    // Read under the original limits, whose coordinates are map units, the unit fillWalkTimes
    // assumes when none is given.
    const StopCoordinates coords = readStopCoordinates(baseDir, ORIGINAL_LIMITS);
    fillWalkTimes(walks, coords, walkSpeed, (baseDir / "data" / "sourad.txt").string());
}

void fillWalkTimes(WalkTimes& walks, std::span<const StopCoord> coords, double walkSpeed,
                   std::string_view source, CoordinateUnit unit) {
    walks.fill(coords, walkSpeed, unit, source);
}

}  // namespace jizdoplan
