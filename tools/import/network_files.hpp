#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "network/network_limits.hpp"
#include "network/stop_coordinates.hpp"
#include "tools/import/headway_periods.hpp"
#include "tools/import/segment_minutes.hpp"

namespace jizdoplan {

// The network as the data files hold it: in the original format (60 stops in map units),
// or in the larger one that data/sit.txt declares (its stops and lines, in metres).
struct ImportedNetwork {
    NetworkLimits limits = ORIGINAL_LIMITS;
    std::vector<std::vector<SegmentRecord>> segments;  // per line 1..
    std::vector<std::vector<PeriodRecord>> periods;    // per line 1.., without the end of day
    StopCoordinates coords = StopCoordinates(MAX_STOPS + 1);  // [1..limits.stops]
    std::vector<std::string> names;                           // [stop - 1]; "" for none
    std::vector<std::string> lineNames;                       // [line - 1]; "" for none
};

// The data files' texts, one record a line with LF line ends as in the bundled city; the
// declaration and the lines' names only for a declared network.
struct NetworkFiles {
    std::optional<std::string> size;       // sit.txt
    std::string lines;                     // linky.txt
    std::string periods;                   // interval.txt
    std::string coordinates;               // sourad.txt
    std::string names;                     // zastavky.txt
    std::optional<std::string> lineNames;  // nazvy_linek.txt
};

NetworkFiles networkFiles(const ImportedNetwork& network);

// Refuses with EXIT_DATA_EXISTS when dir/data exists and `force` is not given.
void refuseExistingData(const std::filesystem::path& dir, bool force);

// Writes dir/data/ with the files and an empty dir/vysledky/ (kept as it is if it
// exists), creating dir if need be, whole or not at all: the new data/ is written beside
// the old one (".data.new-XXXXXX", its files on the disk) and takes its place in one
// rename; the old one's other files stay in the new one (linked), and the old one is then
// removed. A failure stops with its errno before the rename, the old data/ as it was, and
// removes whatever it made. Gives the path where an old data/ that could not be removed
// stayed, or "".
std::string writeNetworkDirectory(const std::filesystem::path& dir, const NetworkFiles& files);

}  // namespace jizdoplan
