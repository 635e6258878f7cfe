#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "network/data_text.hpp"
#include "network/network.hpp"
#include "network/network_limits.hpp"

namespace jizdoplan {

// Where a stop stands, in the unit of the network's coordinates (map units or metres): x
// grows to the east, y to the north.
struct StopCoord {
    std::int32_t x = 0;
    std::int32_t y = 0;
    bool operator==(const StopCoord&) const = default;
};

// [stop 0..N] of the network's N stops; element 0 is spare.
using StopCoordinates = std::vector<StopCoord>;

// Reads baseDir/data/sourad.txt, records of stop, x and y in any order; a stop listed twice
// takes its later record. In map units x and y are 16-bit numbers; in metres whole metres
// 0..MOST_METRES. A stop number outside 1..N, a coordinate outside its range, a record cut
// short, an empty file or one that leaves a stop out is rejected with
// RunTimeError(ERR_BAD_DATA); a file that cannot be opened stops with its errno, an invalid
// integer token with 106.
StopCoordinates readStopCoordinates(const std::filesystem::path& baseDir,
                                    const NetworkLimits& limits);

// The same from the file's content; the reports name the file by the text's name.
StopCoordinates readStopCoordinates(const DataText& text, const NetworkLimits& limits);

}  // namespace jizdoplan
