#include "support/screen_rows.hpp"

#include "core/cp852.hpp"

namespace jizdoplan {

std::string rowText(const Screen& screen, int y) {
    std::string text;
    for (int x = 1; x <= screen.width; ++x) {
        appendUtf8(text, cp852ToUnicode(screen.at(x, y).ch));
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
