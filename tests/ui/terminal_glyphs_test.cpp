#include "ui/terminal_glyphs.hpp"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "core/cp852.hpp"

namespace jizdoplan {
namespace {

// Switches LC_CTYPE for one test and back.
class CharacterLocale {
public:
    // Members initialise in declaration order, so previous_ must stay declared before active_: the
    // old name has to be read before the second setlocale call replaces it.
    explicit CharacterLocale(const char* name)
        : previous_(std::setlocale(LC_CTYPE, nullptr)),
          active_(std::setlocale(LC_CTYPE, name) != nullptr) {}
    // Runs after a failed ASSERT too, since that returns from the test body, so later tests start
    // in the locale they expect.
    ~CharacterLocale() { std::setlocale(LC_CTYPE, previous_.c_str()); }
    // A copy would restore the locale a second time, at a moment of its own.
    CharacterLocale(const CharacterLocale&) = delete;
    CharacterLocale& operator=(const CharacterLocale&) = delete;
    CharacterLocale(CharacterLocale&&) = delete;
    CharacterLocale& operator=(CharacterLocale&&) = delete;
    // False where the system has no such locale; setlocale then changes nothing, and the glyphs
    // would be those of the previous locale.
    bool active() const { return active_; }

private:
    // A copy, because a later setlocale call may overwrite the string that the first one returned.
    std::string previous_;
    bool active_;
};

// Corners and junctions become '+', horizontal lines '-', vertical lines '|', and shades and
// blocks '#', for single and double frames alike.
TEST(TerminalGlyphs, StandInsDropAccentsAndDrawFramesInAscii) {
    const std::string czech = utf8ToCp852("Příliš žluťoučký kůň úpěl ďábelské ódy ŘŠČŽÝÁÍÉŮÚĎŤŇĚ");
    std::string shown;
    for (char byte : czech) {
        shown += asciiStandIn(static_cast<std::uint8_t>(byte));
    }
    EXPECT_EQ(shown, "Prilis zlutoucky kun upel dabelske ody RSCZYAIEUUDTNE");

    const std::string frames = utf8ToCp852("╔═╗║╚╝┌─┐│└┘├┤┬┴┼░▒▓█▄▀■");
    shown.clear();
    for (char byte : frames) {
        shown += asciiStandIn(static_cast<std::uint8_t>(byte));
    }
    EXPECT_EQ(shown, "+-+|+++-+|+++++++#######");
}

TEST(TerminalGlyphs, EveryStandInIsPrintableAscii) {
    for (int byte = 0; byte < 256; ++byte) {
        const char standIn = asciiStandIn(static_cast<std::uint8_t>(byte));
        EXPECT_TRUE(standIn >= ' ' && standIn <= '~') << byte;
        if (byte >= ' ' && byte <= '~') {
            EXPECT_EQ(standIn, static_cast<char>(byte));
        }
    }
}

TEST(TerminalGlyphs, UnicodeInAUtf8Locale) {
    CharacterLocale locale("C.UTF-8");
    ASSERT_TRUE(locale.active());
    EXPECT_TRUE(localeIsUtf8());
    const auto glyphs = terminalGlyphs();
    for (int byte = 0; byte < 256; ++byte) {
        EXPECT_EQ(static_cast<char32_t>(glyphs[static_cast<std::size_t>(byte)]),
                  cp852ToUnicode(static_cast<std::uint8_t>(byte)))
            << byte;
    }
}

TEST(TerminalGlyphs, StandInsWhereTheLocaleLacksTheCharacter) {
    CharacterLocale locale("C");
    ASSERT_TRUE(locale.active());
    EXPECT_FALSE(localeIsUtf8());
    const auto glyphs = terminalGlyphs();
    for (int byte = 0; byte < 256; ++byte) {
        const wchar_t glyph = glyphs[static_cast<std::size_t>(byte)];
        EXPECT_TRUE(glyph >= L' ' && glyph <= L'~') << byte;  // never a control byte
    }
    EXPECT_EQ(glyphs[0xFD], L'r');  // ř
    EXPECT_EQ(glyphs[0xC9], L'+');  // ╔
    EXPECT_EQ(glyphs[0x1B], L'<');  // the glyph of Esc, never Esc itself
}

// A name's cells: a character where the locale has it in the columns the console gave it,
// the cell's stand-in byte where not; a wide character without its tail is no wide one.
TEST(TerminalGlyphs, ANamesCharacterShowsWhereTheLocaleCanAndItsStandInElsewhere) {
    // Cells count from 1. The wide character in cell 1 has its tail in cell 2 and takes two
    // columns; the same one in cell 4 is followed by 'A' and falls back to '?'. In the "C" locale
    // cell 1 shrinks to one column, so the tail in cell 2 needs a '?' of its own.
    Screen screen;
    screen.width = 6;
    screen.height = 1;
    screen.cells = {Cell{'?', 0x07, U'東'}, Cell{'?', 0x07, WIDE_CHARACTER_TAIL},
                    Cell{'?', 0x07, U'λ'},  Cell{'?', 0x07, U'東'},
                    Cell{'A', 0x07, 0},     Cell{'?', 0x07, WIDE_CHARACTER_TAIL}};
    const struct {
        const char* locale;
        int x;
        wchar_t ch;
        int cells;
    } cases[] = {
        {"C.UTF-8", 1, L'東', 2}, {"C.UTF-8", 3, L'λ', 1}, {"C.UTF-8", 4, L'?', 1},
        {"C.UTF-8", 5, L'A', 1},  {"C.UTF-8", 6, L'?', 1}, {"C", 1, L'?', 1},
        {"C", 2, L'?', 1},        {"C", 3, L'?', 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " cell " + std::to_string(c.x));
        CharacterLocale locale(c.locale);
        ASSERT_TRUE(locale.active());
        // Built anew in each round, after the switch, as the previous round's locale is already
        // gone.
        const auto glyphs = terminalGlyphs();
        const ShownGlyph shown = shownGlyph(screen, c.x, 1, glyphs);
        EXPECT_EQ(shown.ch, c.ch);
        EXPECT_EQ(shown.cells, c.cells);
    }
}

}  // namespace
}  // namespace jizdoplan
