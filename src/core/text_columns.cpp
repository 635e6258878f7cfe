#include "core/text_columns.hpp"

#include <locale.h>  // NOLINT(modernize-deprecated-headers): newlocale and uselocale are POSIX

#include <cwchar>

#include "core/utf8.hpp"

namespace jizdoplan {

namespace {

constexpr std::string_view ELLIPSIS = "…";

// The character at pos and its columns; a byte that is not UTF-8 is one character of one
// column.
struct Measured {
    std::size_t length = 1;
    int columns = 1;
};

Measured measureAt(std::string_view text, std::size_t pos) {
    const auto character = utf8CharacterAt(text, pos);
    if (!character) {
        return {};
    }
    return {character->length, characterColumns(character->ch)};
}

}  // namespace

int characterColumns(char32_t ch) {
    // The widths of the Unicode tables, the same that a terminal in a UTF-8 locale uses,
    // independent of the locale that the program runs in.
    static const locale_t utf8Locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
    if (utf8Locale == nullptr) {
        return 1;
    }
    const locale_t previous = uselocale(utf8Locale);
    const int columns = wcwidth(static_cast<wchar_t>(ch));
    uselocale(previous);
    return columns < 0 ? 1 : columns;
}

int textColumns(std::string_view utf8Text) {
    int columns = 0;
    for (std::size_t pos = 0; pos < utf8Text.size();) {
        const Measured measured = measureAt(utf8Text, pos);
        columns += measured.columns;
        pos += measured.length;
    }
    return columns;
}

std::string fitToColumns(std::string_view utf8Text, int columns) {
    if (textColumns(utf8Text) <= columns) {
        return std::string(utf8Text);
    }
    const int room = columns - textColumns(ELLIPSIS);
    if (room < 0) {
        return {};
    }
    std::size_t end = 0;
    int used = 0;
    while (end < utf8Text.size()) {
        const Measured measured = measureAt(utf8Text, end);
        if (used + measured.columns > room) {
            break;
        }
        used += measured.columns;
        end += measured.length;
    }
    return std::string(utf8Text.substr(0, end)) + std::string(ELLIPSIS);
}

}  // namespace jizdoplan
