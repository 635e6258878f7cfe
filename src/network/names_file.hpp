#pragma once

#include <filesystem>

#include "core/stop_names.hpp"
#include "network/data_text.hpp"
#include "network/network_limits.hpp"

namespace jizdoplan {

// Reads baseDir/data/zastavky.txt, UTF-8 text of one stop a line, "n name": the stop number
// 1..N, blanks or tabs, then the name up to the end of the line, blanks around it left out.
// A byte-order mark before the first line, blank lines and lines whose first character
// other than a blank is "#" say nothing. No such file: no names. A number outside 1..N or
// given twice, an empty name or one of more than MAX_NAME_CHARACTERS characters, bytes that
// are not UTF-8 and the characters that classifyNameCharacter refuses are rejected with
// RunTimeError(ERR_BAD_DATA), "<file>:<line>:<column>: <what>", the column counted in
// characters; a file that readDataFile refuses or cannot read stops as it says.
StopNames readStopNames(const std::filesystem::path& baseDir, const NetworkLimits& limits);

// The same from the file's content; the reports name the file by the text's name.
StopNames readStopNames(const DataText& text, const NetworkLimits& limits);

// The same for baseDir/data/nazvy_linek.txt, "L name" for the lines 1..L, a name such as
// "4" or "N7" that the screens show in place of the line's number.
LineNames readLineNames(const std::filesystem::path& baseDir, const NetworkLimits& limits);
LineNames readLineNames(const DataText& text, const NetworkLimits& limits);

}  // namespace jizdoplan
