#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/screen.hpp"

namespace jizdoplan {

// Row y of the screen as UTF-8 text, trailing blanks kept (tests compare whole rows); a
// character of a name as itself, a wide one once for its two cells.
std::string rowText(const Screen& screen, int y);

// The attributes of row y, one per column.
std::vector<std::uint8_t> rowAttrs(const Screen& screen, int y);

}  // namespace jizdoplan
