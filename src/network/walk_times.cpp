#include "network/walk_times.hpp"

#include <array>
#include <cmath>
#include <cstdint>
#include <string>

#include "core/run_time_error.hpp"
#include "network/data_reader.hpp"

namespace jizdoplan {

namespace {

// The largest squared distance the model's 16-bit arithmetic holds; beyond it the 16-bit
// square is negative (32768..65535) or wraps into a plausible but wrong value (65536 on).
constexpr std::int64_t MAX_SQUARED_DISTANCE = 32767;
constexpr double MAX_WALK_MINUTES = 32767.0;

struct StopCoord {
    std::int16_t x = 0;
    std::int16_t y = 0;
};

using Coordinates = std::array<StopCoord, MAX_STOPS + 1>;

Coordinates readCoordinates(const std::filesystem::path& path) {
    DataReader reader(path);
    Coordinates coords{};
    std::array<bool, MAX_STOPS + 1> listed{};
    // A record is read before the first end test, so an empty file reads as stop 0.
    do {
        reader.beginRecord();
        const DataValue stop = reader.readValue();
        const std::int16_t x = reader.readInt();
        const std::int16_t y = reader.readInt();  // a record cut short reads its missing values as 0
        if (stop.value < 1 || stop.value > MAX_STOPS) {
            rejectData(reader.fileName(), stop.place,
                       "stop number " + std::to_string(stop.value) + " is outside 1.." + std::to_string(MAX_STOPS));
        }
        coords[static_cast<std::size_t>(stop.value)] = StopCoord{x, y};
        listed[static_cast<std::size_t>(stop.value)] = true;
    } while (!reader.atEnd());

    std::string unlisted;
    for (int stop = 1; stop <= MAX_STOPS; ++stop) {
        if (!listed[static_cast<std::size_t>(stop)]) {
            unlisted += (unlisted.empty() ? "" : ", ") + std::to_string(stop);
        }
    }
    if (!unlisted.empty()) {
        rejectFile(reader.fileName(), "no coordinates for stop(s) " + unlisted);
    }
    return coords;
}

// True differences and square: the mended 16-bit arithmetic stops on every distance that
// it could not hold, instead of wrapping.
std::int64_t squaredDistance(const StopCoord& from, const StopCoord& to) {
    const std::int64_t dy = static_cast<std::int64_t>(from.y) - to.y;
    const std::int64_t dx = static_cast<std::int64_t>(from.x) - to.x;
    return dy * dy + dx * dx;
}

std::int16_t walkMinutes(std::int64_t d2, double walkSpeed) {
    if (walkSpeed == 0.0) {
        throw RunTimeError(ERR_DIVISION_BY_ZERO, "walking times: division by a walking speed of zero");
    }
    const double minutes = std::round(std::sqrt(static_cast<double>(d2)) / walkSpeed * WALK_FACTOR);
    // Beyond every allowance, instead of wrapping in the 16-bit cell.
    return static_cast<std::int16_t>(minutes > MAX_WALK_MINUTES ? MAX_WALK_MINUTES : minutes);
}

}  // namespace

void computeWalkTimes(Network& network, double walkSpeed, const std::filesystem::path& baseDir) {
    const std::filesystem::path path = baseDir / "data" / "sourad.txt";
    const Coordinates coords = readCoordinates(path);
    for (int i = 1; i <= MAX_STOPS; ++i) {
        const auto from = static_cast<std::size_t>(i);
        for (int j = i; j <= MAX_STOPS; ++j) {
            const auto to = static_cast<std::size_t>(j);
            const std::int64_t d2 = squaredDistance(coords[from], coords[to]);
            if (d2 > MAX_SQUARED_DISTANCE) {
                throw RunTimeError(ERR_INVALID_FLOAT_OPERATION,
                                   path.string() + ": stops " + std::to_string(i) + " and " + std::to_string(j) +
                                       " are too far apart (squared distance " + std::to_string(d2) +
                                       " exceeds " + std::to_string(MAX_SQUARED_DISTANCE) + ")");
            }
            network.walkTime[from][to] = walkMinutes(d2, walkSpeed);
            network.walkTime[to][from] = network.walkTime[from][to];
        }
    }
}

}  // namespace jizdoplan
