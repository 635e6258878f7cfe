#pragma once

#include <filesystem>

#include "network/data_text.hpp"
#include "network/network.hpp"

namespace jizdoplan {

// Reads baseDir/data/linky.txt, then baseDir/data/interval.txt, into the line tables of a
// network that has none yet. Data outside the model's limits is
// rejected with RunTimeError(ERR_BAD_DATA) before it reaches a table; a file that cannot be
// opened stops with its errno, an invalid integer token with 106.
void loadLineFiles(Network& network, const std::filesystem::path& baseDir);

// The same from the files' contents, the segments (linky.txt) before the periods
// (interval.txt); the reports name each file by its text's name.
void loadLineFiles(Network& network, const DataText& segments, const DataText& periods);

}  // namespace jizdoplan
