#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace jizdoplan {

// For a file that cannot be opened because its directory (data/ or vysledky/) is missing:
// names the directory looked in and says how to start on the example city, as the tail
// of a one-line report. Empty when the directory is there.
std::string missingDirectoryHint(const std::filesystem::path& file);

// The tools read the network in baseDir/data and write nothing there: without that
// directory they stop with ENOENT, naming it and showing exampleCommand, the tool's own
// command on the example city.
void requireDataDirectory(const std::filesystem::path& baseDir, std::string_view exampleCommand);

}  // namespace jizdoplan
