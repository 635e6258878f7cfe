#pragma once

#include <string>
#include <string_view>

namespace jizdoplan {

// Writes the text as the whole new content of path: into a temporary file in the same
// directory, flushed to the disk, then renamed over path, so a failure never leaves a
// partly written map nor spoils the one that was there. Throws RunTimeError with the errno.
void writeWholeFile(const std::string& path, std::string_view text);

// Writes the text to standard output and flushes it; a closed or full output throws
// RunTimeError with the errno.
void writeStandardOutput(std::string_view text);

}  // namespace jizdoplan
