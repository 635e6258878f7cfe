/*
 * Reads one screen row back as UTF-8 text or as attribute bytes, walking the columns from 1 to the
 * screen's width, so that tests can compare whole rows.
 */
#include "support/screen_rows.hpp"

#include "core/cp852.hpp"

namespace jizdoplan {

std::string rowText(const Screen& screen, int y) {
    std::string text;
    for (int x = 1; x <= screen.width; ++x) {
        const Cell& cell = screen.at(x, y);
        // A zero unicode means the character is the code page 852 byte in ch.
        if (cell.unicode == 0) {
            appendUtf8(text, cp852ToUnicode(cell.ch));
        } else if (cell.unicode != WIDE_CHARACTER_TAIL) {
            appendUtf8(text, cell.unicode);
        }
    }
    return text;
}

std::vector<std::uint8_t> rowAttrs(const Screen& screen, int y) {
    std::vector<std::uint8_t> attrs;
    attrs.reserve(static_cast<std::size_t>(screen.width));
    for (int x = 1; x <= screen.width; ++x) {
        attrs.push_back(screen.at(x, y).attr);
    }
    return attrs;
}

}  // namespace jizdoplan
