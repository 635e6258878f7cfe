#pragma once

#include <filesystem>

namespace jizdoplan {

// Refuses, before the terminal is taken, what would otherwise stop the program only later
// or hang it: a data file or the results file below baseDir that is a FIFO, a device or a
// socket, and a data file above the size limit. Files that are missing are left to the
// moment each is opened, as ever; the files are tested again there.
void refuseUnusableFiles(const std::filesystem::path& baseDir);

}  // namespace jizdoplan
