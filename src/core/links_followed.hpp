#pragma once

#include <filesystem>
#include <optional>

namespace jizdoplan {

// The file that a name stands for: its symbolic links followed, relative ones from the
// link's directory, to a name that is no link (and need not exist yet). None when the
// links go round.
std::optional<std::filesystem::path> throughLinks(std::filesystem::path name);

}  // namespace jizdoplan
