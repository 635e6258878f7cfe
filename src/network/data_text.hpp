#pragma once

#include <string>

namespace jizdoplan {

// A data file's content with the name that the reports on it give the file: its path when
// it was read from the disk (readDataText), any name when the bytes come from memory.
struct DataText {
    std::string name;
    std::string bytes;
};

}  // namespace jizdoplan
