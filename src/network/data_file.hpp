#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "network/data_text.hpp"

namespace jizdoplan {

// The data files in the directory data below the program's directory, as the loaders read
// them and a source such as the import writes them.
inline constexpr const char* SIZE_FILE = "sit.txt";  // optional: a larger network's sizes
inline constexpr const char* SEGMENTS_FILE = "linky.txt";
inline constexpr const char* PERIODS_FILE = "interval.txt";
inline constexpr const char* COORDINATES_FILE = "sourad.txt";
inline constexpr const char* STOP_NAMES_FILE = "zastavky.txt";     // optional
inline constexpr const char* LINE_NAMES_FILE = "nazvy_linek.txt";  // optional
// All of them: the declaration of a larger network and the network's files in reading
// order, then the names of the stops and of the lines.
inline constexpr std::array<const char*, 6> DATA_FILE_NAMES = {
    SIZE_FILE, SEGMENTS_FILE, PERIODS_FILE, COORDINATES_FILE, STOP_NAMES_FILE, LINE_NAMES_FILE};

// baseDir/data/name.
std::filesystem::path dataFilePath(const std::filesystem::path& baseDir, const char* name);

// Far above any valid data file, blanks included, and small enough to hold in memory.
inline constexpr std::uintmax_t MAX_DATA_FILE_BYTES = std::uintmax_t{16} * 1024 * 1024;

// The whole content of a file that the program reads as data. Refused before any byte is
// read: a FIFO, a device or a socket with ERR_NOT_REGULAR_FILE, a file of more than
// MAX_DATA_FILE_BYTES with ERR_BAD_DATA. A file that cannot be opened or read, a directory
// among them, stops with its errno. Each message names the file.
std::string readDataFile(const std::filesystem::path& path);

// The same for a file that the user names, outside the program's directory: a missing
// directory is reported without the hint on where the program works.
std::string readInputFile(const std::filesystem::path& path);

// The same content named by the path, for the loaders that parse it.
DataText readDataText(const std::filesystem::path& path);

// The same for a file that may be left out: nothing when no file has the name.
std::optional<DataText> readOptionalDataText(const std::filesystem::path& path);

// What is left to read of an open file or a stream such as standard input, named so in
// the messages; more than MAX_DATA_FILE_BYTES is refused with ERR_BAD_DATA, with the limit.
std::string readDataStream(int fd, const std::string& name);

// The same refusals without opening the file, so that they can come before anything is
// drawn; a path that names nothing, or a directory, passes, for its reader to report.
void checkDataFile(const std::filesystem::path& path);

}  // namespace jizdoplan
