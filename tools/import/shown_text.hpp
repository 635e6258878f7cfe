#pragma once

#include <string>
#include <string_view>

namespace jizdoplan {

// Well-formed UTF-8 from a feed as the report and the names file may carry it: every control
// character (C0, DEL and C1) becomes a blank, so nothing read reaches a terminal as a
// control sequence, and the text stays the traveller's own letters otherwise.
std::string shownText(std::string_view text);

// A name cut to at most `limit` characters (code points, never inside a UTF-8 sequence),
// blanks trimmed on both sides, after shownText.
std::string cutName(std::string_view name, std::size_t limit);

}  // namespace jizdoplan
