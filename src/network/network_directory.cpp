/*
 * Reads a data directory into one NetworkData, in a fixed order.
 */
#include "network/network_directory.hpp"

#include "network/line_files.hpp"
#include "network/names_file.hpp"
#include "network/network_size_file.hpp"

namespace jizdoplan {

NetworkData readNetworkDirectory(const std::filesystem::path& baseDir) {
    // The limits come first because they size the tables and bound the numbers in the later files.
    NetworkData data{Network(readNetworkLimits(baseDir)), {}, {}};
    loadLineFiles(data.lines, baseDir);
    data.stopNames = readStopNames(baseDir, data.limits());
    data.lineNames = readLineNames(baseDir, data.limits());
    return data;
}

}  // namespace jizdoplan
