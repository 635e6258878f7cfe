#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace jizdoplan {

// Writes the text as the whole new content of path: into a temporary file in the same
// directory (a short name of its own, which fits beside any name), flushed to the disk,
// then renamed over path, so a failure never leaves a partly written map nor spoils the
// one that was there. Throws RunTimeError with the errno.
void writeWholeFile(const std::string& path, std::string_view text);

// The one of the inputs that path names: the same file by device and inode, whatever the
// name, the links or the ".." that lead to it. None when path names no file or another one.
std::optional<std::filesystem::path> inputNamedBy(const std::string& path,
                                                  std::span<const std::filesystem::path> inputs);

// Writes the text to standard output and flushes it; a closed or full output throws
// RunTimeError with the errno.
void writeStandardOutput(std::string_view text);

}  // namespace jizdoplan
