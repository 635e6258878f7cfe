#pragma once

#include <filesystem>

#include "core/stop_names.hpp"
#include "network/data_text.hpp"

namespace jizdoplan {

// Reads baseDir/data/zastavky.txt, UTF-8 text of one stop a line, "n name": the stop number
// 1..60, blanks or tabs, then the name up to the end of the line, blanks around it left out.
// Blank lines and lines whose first character other than a blank is "#" say nothing. No
// such file: no names. A number outside 1..60 or given twice, an empty name or one of more
// than MAX_NAME_CHARACTERS characters, bytes that are not UTF-8 and control characters are
// rejected with RunTimeError(ERR_BAD_DATA), "<file>:<line>:<column>: <what>", the column
// counted in characters; a file that readDataFile refuses or cannot read stops as it says.
StopNames readStopNames(const std::filesystem::path& baseDir);

// The same from the file's content; the reports name the file by the text's name.
StopNames readStopNames(const DataText& text);

}  // namespace jizdoplan
