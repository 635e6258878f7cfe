#include "network/walk_times.hpp"

#include <cmath>
#include <cstdint>
#include <string>

#include "core/run_time_error.hpp"
#include "core/shown_bytes.hpp"
#include "network/stop_coordinates.hpp"

namespace jizdoplan {

namespace {

// The largest squared distance the model's 16-bit arithmetic holds; beyond it the 16-bit
// square is negative (32768..65535) or wraps into a plausible but wrong value (65536 on).
constexpr std::int64_t MAX_SQUARED_DISTANCE = 32767;
constexpr double MAX_WALK_MINUTES = 32767.0;

// True differences and square: the mended 16-bit arithmetic stops on every distance that
// it could not hold, instead of wrapping.
std::int64_t squaredDistance(const StopCoord& from, const StopCoord& to) {
    const std::int64_t dy = static_cast<std::int64_t>(from.y) - to.y;
    const std::int64_t dx = static_cast<std::int64_t>(from.x) - to.x;
    return dy * dy + dx * dx;
}

std::int16_t walkMinutes(std::int64_t d2, double walkSpeed) {
    if (walkSpeed == 0.0) {
        throw RunTimeError(ERR_DIVISION_BY_ZERO, "doby chůze: dělení nulovou rychlostí chůze");
    }
    const double minutes = std::round(std::sqrt(static_cast<double>(d2)) / walkSpeed * WALK_FACTOR);
    // Beyond every allowance, instead of wrapping in the 16-bit cell.
    return static_cast<std::int16_t>(minutes > MAX_WALK_MINUTES ? MAX_WALK_MINUTES : minutes);
}

}  // namespace

void computeWalkTimes(WalkTimes& walks, double walkSpeed, const std::filesystem::path& baseDir) {
    const StopCoordinates coords = readStopCoordinates(baseDir);
    fillWalkTimes(walks, coords, walkSpeed, (baseDir / "data" / "sourad.txt").string());
}

void fillWalkTimes(WalkTimes& walks, const StopCoordinates& coords, double walkSpeed,
                   std::string_view source) {
    for (int i = 1; i <= MAX_STOPS; ++i) {
        const auto from = static_cast<std::size_t>(i);
        for (int j = i; j <= MAX_STOPS; ++j) {
            const auto to = static_cast<std::size_t>(j);
            const std::int64_t d2 = squaredDistance(coords[from], coords[to]);
            if (d2 > MAX_SQUARED_DISTANCE) {
                throw RunTimeError(ERR_INVALID_FLOAT_OPERATION,
                                   shownName(source) + ": zastávky " + std::to_string(i) + " a " +
                                       std::to_string(j) +
                                       " jsou od sebe příliš daleko (čtverec vzdálenosti " +
                                       std::to_string(d2) + " přesahuje " +
                                       std::to_string(MAX_SQUARED_DISTANCE) + ")");
            }
            const std::int16_t minutes = walkMinutes(d2, walkSpeed);
            walks[from][to] = minutes;
            walks[to][from] = minutes;
        }
    }
}

}  // namespace jizdoplan
