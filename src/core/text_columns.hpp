#pragma once

#include <string>
#include <string_view>

namespace jizdoplan {

// The columns that a terminal gives a character, by the C library's wcwidth in the
// C.UTF-8 locale, whatever the locale of the process: 2 for a wide one (most CJK
// characters), 0 for one drawn into the character before it (a combining accent), 1 for
// the rest. A character that wcwidth does not know takes 1, the column of its stand-in.
int characterColumns(char32_t ch);

// The columns of a UTF-8 text; bytes that are not UTF-8 take one column each.
int textColumns(std::string_view utf8Text);

// The text itself when it takes at most `columns`; otherwise its longest beginning that
// leaves room for "…", with "…" after it. Never cuts a character apart.
std::string fitToColumns(std::string_view utf8Text, int columns);

}  // namespace jizdoplan
