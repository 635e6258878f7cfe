#include "network/walk_times.hpp"

#include <cstdint>

#include "network/stop_coordinates.hpp"
#include "network/walk_minutes.hpp"

namespace jizdoplan {

void computeWalkTimes(WalkTimes& walks, double walkSpeed, const std::filesystem::path& baseDir) {
    const StopCoordinates coords = readStopCoordinates(baseDir, ORIGINAL_LIMITS);
    fillWalkTimes(walks, coords, walkSpeed, (baseDir / "data" / "sourad.txt").string());
}

void fillWalkTimes(WalkTimes& walks, const StopCoordinates& coords, double walkSpeed,
                   std::string_view source) {
    for (int i = 1; i <= MAX_STOPS; ++i) {
        const auto from = static_cast<std::size_t>(i);
        for (int j = i; j <= MAX_STOPS; ++j) {
            const auto to = static_cast<std::size_t>(j);
            const std::int16_t minutes =
                walkMinutes(coords, i, j, walkSpeed, CoordinateUnit::MAP_UNITS, source);
            walks[from][to] = minutes;
            walks[to][from] = minutes;
        }
    }
}

}  // namespace jizdoplan
