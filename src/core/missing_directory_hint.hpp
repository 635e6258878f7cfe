#pragma once

#include <filesystem>
#include <string>

namespace jizdoplan {

// For a file that cannot be opened because its directory (data/ or vysledky/) is missing:
// names the directory looked in and says how to start on the example city, as the tail
// of a one-line report. Empty when the directory is there.
std::string missingDirectoryHint(const std::filesystem::path& file);

}  // namespace jizdoplan
