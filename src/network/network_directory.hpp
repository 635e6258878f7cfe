#pragma once

#include <filesystem>

#include "core/stop_names.hpp"
#include "network/network.hpp"

namespace jizdoplan {

// What a data directory says of its network once at start-up: the lines, at the limits that
// data/sit.txt declares or the original format's, and the names of the stops and the lines
// (none where the optional files are left out). The stops' coordinates are read apart, with
// the lines' limits (readStopCoordinates), before every search.
struct NetworkData {
    Network lines;
    StopNames stopNames;
    LineNames lineNames;

    const NetworkLimits& limits() const { return lines.limits(); }
};

// Reads, below baseDir/data and each file only once the one before it has been read,
// sit.txt (optional), linky.txt, interval.txt, zastavky.txt (optional) and nazvy_linek.txt
// (optional), every one at the limits that the first gives. Each stops as its reader says
// (network_size_file.hpp, line_files.hpp, names_file.hpp).
NetworkData readNetworkDirectory(const std::filesystem::path& baseDir);

}  // namespace jizdoplan
