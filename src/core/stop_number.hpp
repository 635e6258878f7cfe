#pragma once

#include <cstdint>

namespace jizdoplan {

// A stop number 1..N of the network in force; 0 names none. Wide enough for the largest
// network a directory may declare.
using StopNo = std::uint16_t;

}  // namespace jizdoplan
