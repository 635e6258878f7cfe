#include "ui/terminal_glyphs.hpp"

#include <langinfo.h>

#include <climits>
#include <cstring>
#include <cwchar>
#include <string_view>

#include "core/cp852.hpp"

namespace jizdoplan {

namespace {
// Stand-ins for the glyphs of bytes 0 to 31: faces as "o", suits and notes as "*", blocks
// as "#", arrows and triangles by their direction.
constexpr std::string_view LOW_STAND_INS = " oo*****#o#*****><|!PS_|^v><L-^v";

// Stand-ins for bytes 128 to 255, in the order of the code page.
constexpr std::string_view HIGH_STAND_INS =
    "CueaauccleOoiZAC"  // 128: Ç ü é â ä ů ć ç ł ë Ő ő î Ź Ä Ć
    "ELlooLlS"          // 144: É Ĺ ĺ ô ö Ľ ľ Ś
    "sOUTtLxc"          // 152: ś Ö Ü Ť ť Ł × č
    "aiouAaZz"          // 160: á í ó ú Ą ą Ž ž
    "Ee-zCs<>"          // 168: Ę ę ¬ ź Č ş « »
    "###|+AAE"          // 176: ░ ▒ ▓ │ ┤ Á Â Ě
    "S+|++Zz+"          // 184: Ş ╣ ║ ╗ ╝ Ż ż ┐
    "++++-+Aa"          // 192: └ ┴ ┬ ├ ─ ┼ Ă ă
    "+++++-+*"          // 200: ╚ ╔ ╩ ╦ ╠ ═ ╬ ¤
    "dDDEdNII"          // 208: đ Đ Ď Ë ď Ň Í Î
    "e++##TU#"          // 216: ě ┘ ┌ █ ▄ Ţ Ů ▀
    "OsONnnSs"          // 224: Ó ß Ô Ń ń ň Š š
    "RUrUyYt'"          // 232: Ŕ Ú ŕ Ű ý Ý ţ ´
    "-\",^^S/,"         // 240: SHY ˝ ˛ ˇ ˘ § ÷ ¸
    "o\".uRr# ";        // 248: ° ¨ ˙ ű Ř ř ■ NBSP

constexpr int FIRST_HIGH = 128;
constexpr std::uint8_t HOUSE = 127;  // ⌂

static_assert(LOW_STAND_INS.size() == 32);
static_assert(HIGH_STAND_INS.size() == 128);

// True when the locale's charset has ch and the terminal gives it one column.
bool encodable(wchar_t ch) {
    char bytes[MB_LEN_MAX];
    std::mbstate_t state{};
    return std::wcrtomb(bytes, ch, &state) != static_cast<std::size_t>(-1) && wcwidth(ch) == 1;
}
}  // namespace

char asciiStandIn(std::uint8_t byte) {
    if (byte < LOW_STAND_INS.size()) {
        return LOW_STAND_INS[byte];
    }
    if (byte == HOUSE) {
        return '^';
    }
    if (byte >= FIRST_HIGH) {
        return HIGH_STAND_INS[static_cast<std::size_t>(byte - FIRST_HIGH)];
    }
    return static_cast<char>(byte);
}

bool localeIsUtf8() { return std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0; }

std::array<wchar_t, 256> terminalGlyphs() {
    std::array<wchar_t, 256> glyphs{};
    for (std::size_t byte = 0; byte < glyphs.size(); ++byte) {
        const auto unicode = static_cast<wchar_t>(cp852ToUnicode(static_cast<std::uint8_t>(byte)));
        glyphs[byte] = encodable(unicode)
                           ? unicode
                           : static_cast<wchar_t>(asciiStandIn(static_cast<std::uint8_t>(byte)));
    }
    return glyphs;
}

ShownGlyph shownGlyph(const Screen& screen, int x, int y, const std::array<wchar_t, 256>& glyphs) {
    const Cell& cell = screen.at(x, y);
    if (cell.unicode != 0 && cell.unicode != WIDE_CHARACTER_TAIL) {
        const bool wide = x < screen.width && screen.at(x + 1, y).unicode == WIDE_CHARACTER_TAIL;
        const int cells = wide ? 2 : 1;
        const auto ch = static_cast<wchar_t>(cell.unicode);
        char bytes[MB_LEN_MAX];
        std::mbstate_t state{};
        if (std::wcrtomb(bytes, ch, &state) != static_cast<std::size_t>(-1) &&
            wcwidth(ch) == cells) {
            return {ch, cells};
        }
    }
    return {glyphs[cell.ch], 1};
}

}  // namespace jizdoplan
