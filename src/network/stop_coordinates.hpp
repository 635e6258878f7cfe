#pragma once

#include <array>
#include <cstdint>
#include <filesystem>

#include "network/data_text.hpp"
#include "network/network.hpp"

namespace jizdoplan {

// Map coordinates of a stop in coordinate units: x grows to the east, y to the north.
struct StopCoord {
    std::int16_t x = 0;
    std::int16_t y = 0;
    bool operator==(const StopCoord&) const = default;
};

using StopCoordinates = std::array<StopCoord, MAX_STOPS + 1>;  // [stop 1..60]; element 0 is spare

// Reads baseDir/data/sourad.txt, records of stop, x and y in any order; a stop listed twice
// takes its later record. A stop number outside 1..60, a record cut short, an empty file or
// one that leaves a stop out is rejected with RunTimeError(ERR_BAD_DATA); a file that cannot be
// opened stops with its errno, an invalid integer token with 106.
StopCoordinates readStopCoordinates(const std::filesystem::path& baseDir);

// The same from the file's content; the reports name the file by the text's name.
StopCoordinates readStopCoordinates(const DataText& text);

}  // namespace jizdoplan
