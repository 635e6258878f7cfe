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

// The text as XML 1.0 can hold it: every character that XML does not allow (a control
// character other than tab, line feed and carriage return, U+FFFE and U+FFFF) and every
// byte that is no part of valid UTF-8 replaced by U+FFFD, one for each such character or
// byte. A map draws none of its own, so only a name can bring one in.
std::string wellFormedXml(std::string_view text);

// The map, well-formed whatever the names in it (wellFormedXml), written whole to outPath
// (writeWholeFile), or to standard output without one.
void writeSvg(const std::optional<std::string>& outPath, std::string_view svg);

}  // namespace jizdoplan
