/*
 * Converts the distance between two stops into whole minutes on foot, by a formula chosen by the
 * coordinate unit. Map units are held to a largest squared distance before the root is taken,
 * while metres have no such bound. Both ways end in the same cap, so a long walk still fits 16
 * bits. requireWalkable repeats the map-unit computation over the pairs just for the errors it
 * raises.
 */
#include "network/walk_minutes.hpp"

#include <cmath>
#include <string>

#include "core/run_time_error.hpp"
#include "core/shown_bytes.hpp"

namespace jizdoplan {

namespace {

std::int64_t difference(std::int32_t from, std::int32_t to) {
    // Widened before subtracting, as the difference of two 32-bit coordinates may not fit 32 bits.
    return static_cast<std::int64_t>(from) - to;
}

void requireSpeed(double walkSpeed) {
    if (walkSpeed == 0.0) {
        throw RunTimeError(ERR_DIVISION_BY_ZERO, "doby chůze: dělení nulovou rychlostí chůze");
    }
}

// Compared before the cast, because converting a double beyond the 16-bit range is undefined. Only
// the upper end is held.
std::int16_t heldMinutes(double minutes) {
    return minutes > MOST_WALK_MINUTES ? MOST_WALK_MINUTES : static_cast<std::int16_t>(minutes);
}

}  // namespace

// The caller must have ruled out a speed of zero. For 300 m east and 400 m north at 1.25 m/s: 500
// m take 400 s, 6.67 minutes, so 7.
std::int16_t metresWalkMinutes(std::int64_t dx, std::int64_t dy, double walkSpeed) {
    const double east = static_cast<double>(dx);
    const double north = static_cast<double>(dy);
    return heldMinutes(
        std::round(std::sqrt(east * east + north * north) / walkSpeed / SECONDS_PER_MINUTE));
}

std::int16_t walkMinutes(std::span<const StopCoord> coords, int a, int b, double walkSpeed,
                         CoordinateUnit unit, std::string_view source) {
    const StopCoord& from = coords[static_cast<std::size_t>(a)];
    const StopCoord& to = coords[static_cast<std::size_t>(b)];
    const std::int64_t dy = difference(from.y, to.y);
    const std::int64_t dx = difference(from.x, to.x);
    if (unit == CoordinateUnit::METRES) {
        requireSpeed(walkSpeed);
        return metresWalkMinutes(dx, dy, walkSpeed);
    }
    // True differences and square: the mended 16-bit arithmetic stops on every distance that
    // it could not hold (a negative 16-bit square, or one wrapped into a plausible value),
    // instead of wrapping.
    const std::int64_t d2 = dy * dy + dx * dx;
    // 181 units apart along one axis give 32761 and pass; 181 by 3 give 32770 and stop.
    if (d2 > MAX_SQUARED_DISTANCE) {
        throw RunTimeError(
            ERR_INVALID_FLOAT_OPERATION,
            shownName(source) + ": zastávky " + std::to_string(a) + " a " + std::to_string(b) +
                " jsou od sebe příliš daleko (čtverec vzdálenosti " + std::to_string(d2) +
                " přesahuje " + std::to_string(MAX_SQUARED_DISTANCE) + ")");
    }
    // Tested after the distance, so a pair that is too far apart reports that even at zero speed.
    // With 3 by 4 units at speed 1.5, 5 / 1.5 * 6 gives 20 minutes.
    requireSpeed(walkSpeed);
    return heldMinutes(std::round(std::sqrt(static_cast<double>(d2)) / walkSpeed * WALK_FACTOR));
}

void requireWalkable(std::span<const StopCoord> coords, double walkSpeed, CoordinateUnit unit,
                     std::string_view source) {
    // The first pair is a stop and itself, 0 apart: only the speed can fail there.
    requireSpeed(walkSpeed);
    // In metres nothing but the speed can stop a walk, so the pairs need no visit.
    if (unit == CoordinateUnit::METRES) {
        return;
    }
    const int stops = static_cast<int>(coords.size()) - 1;
    for (int i = 1; i <= stops; ++i) {
        for (int j = i; j <= stops; ++j) {
            (void)walkMinutes(coords, i, j, walkSpeed, unit, source);
        }
    }
}

}  // namespace jizdoplan
