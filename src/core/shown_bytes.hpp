#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace jizdoplan {

inline constexpr std::size_t MAX_SHOWN_BYTES = 24;

// Bytes read from a file as they may be shown on one line of a report: bytes outside
// printable ASCII, and the backslash, written as \xNN; more than MAX_SHOWN_BYTES cut short
// with "...". Nothing read can then reach a terminal as a control sequence.
std::string shownBytes(std::string_view bytes);

}  // namespace jizdoplan
