#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace jizdoplan {

inline constexpr std::size_t MAX_SHOWN_BYTES = 24;

// Bytes read from a file or given on the command line, as they may be shown on one line
// of a report: printable characters (the blank and valid UTF-8 among them) as they are;
// control characters, bytes that are no part of valid UTF-8, and the backslash written
// as \xNN. Nothing shown can then reach a terminal as a control sequence.
std::string shownName(std::string_view bytes);

// The same for an entry, cut short with "..." after MAX_SHOWN_BYTES bytes, so that a
// long one does not fill the report.
std::string shownBytes(std::string_view bytes);

}  // namespace jizdoplan
