#pragma once

#include <filesystem>

#include "network/data_text.hpp"
#include "network/network_limits.hpp"

namespace jizdoplan {

// Reads baseDir/data/sit.txt, the declaration of a network larger than the original
// format's: two whole numbers, the stops N (1..MOST_DECLARED_STOPS) and the lines L
// (1..MOST_DECLARED_LINES), separated as in the other data files, up to the end of the data
// (the end of the file or byte 26). It gives declaredLimits(N, L); without the file, the
// original format's limits. Anything else in the file (a number missing, out of its range
// or one too many, or a token that is no whole number) is rejected with
// RunTimeError(ERR_BAD_DATA) at its place; a file that readDataFile refuses or cannot read
// stops as it says.
NetworkLimits readNetworkLimits(const std::filesystem::path& baseDir);

// The same from the file's content; the reports name the file by the text's name.
NetworkLimits readNetworkLimits(const DataText& text);

}  // namespace jizdoplan
