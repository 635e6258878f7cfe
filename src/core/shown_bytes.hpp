#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace jizdoplan {

inline constexpr std::size_t MAX_SHOWN_BYTES = 24;

// Bytes read from a file or given on the command line, as they may be shown on one line
// of a report: printable characters (the blank and valid UTF-8 among them) as they are;
// control characters, the characters that turn the direction of the text (U+202A..U+202E,
// U+2066..U+2069), U+FFFE and U+FFFF, bytes that are no part of valid UTF-8, and the
// backslash written as \xNN, byte by byte. Nothing shown can then reach a terminal as a
// control sequence or turn the text after it around.
std::string shownName(std::string_view bytes);

// The same for an entry, cut short with "..." after MAX_SHOWN_BYTES bytes, so that a
// long one does not fill the report.
std::string shownBytes(std::string_view bytes);

// A whole message as a report prints it on one line: control characters (a line end among
// them) and bytes that are no part of valid UTF-8 written as \xNN, as shownName writes them,
// but a backslash kept, since the names that the message already shows with shownName begin
// their escapes with it. Whatever a part of the message left raw cannot reach the terminal.
std::string shownMessage(std::string_view message);

}  // namespace jizdoplan
