#include "ui/stop_search_box.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/cp852.hpp"
#include "snapshot_device.hpp"
#include "ui/query_form.hpp"

namespace jizdoplan {
namespace {

using namespace std::string_literals;

constexpr std::uint8_t NORMAL = 0x07;
constexpr std::uint8_t FIELD_ATTR = 0x17;
constexpr std::uint8_t HIGHLIGHT_ATTR = 0x71;

// The keys of the fields after the stops: speed 1, allowance 5, departure 7:30.
const std::string REST = "1\r5\r7\r30";

StopNames townNames() {
    StopNames names;
    names.name(3, "Náměstí Republiky");
    names.name(5, "Hlavní nádraží");
    names.name(7, "Náměstí");
    names.name(12, "Náměstí Republiky");
    names.name(40, "Nádražní");
    names.name(41, "Žižkovo náměstí");
    return names;
}

struct FormRun {
    explicit FormRun(int rows = 25, StopNames stopNames = townNames())
        : device(80, rows), console(device), names(std::move(stopNames)) {}

    void run(const std::string& keys) {
        device.type(keys);
        enterQuery(console, query, names, 60);
    }

    // The screens shown while the form waited in the boarding stop's name search: its
    // text stands after the field's label.
    std::vector<const Screen*> searchScreens() const {
        std::vector<const Screen*> screens;
        for (const Screen& screen : device.snapshots()) {
            if (screen.at(20, 3).ch == 218) {  // the box's top left corner
                screens.push_back(&screen);
            }
        }
        return screens;
    }

    SnapshotDevice device;
    Console console;
    StopNames names;
    Query query;
};

std::u32string charactersOf(const std::string& utf8) {
    std::u32string characters;
    for (std::size_t pos = 0; pos < utf8.size();) {
        characters += decodeUtf8(utf8, pos);
    }
    return characters;
}

// The characters of a row from a column on, `count` of them (every character one column).
std::string columns(const std::string& row, int column, int count) {
    std::string text;
    for (const char32_t ch : charactersOf(row).substr(static_cast<std::size_t>(column - 1),
                                                      static_cast<std::size_t>(count))) {
        appendUtf8(text, ch);
    }
    return text;
}

// A row of text with another laid over it from a column on (every character one column).
std::string overlaid(const std::string& row, int column, const std::string& over) {
    std::u32string characters = charactersOf(row);
    const std::u32string top = charactersOf(over);
    characters.replace(static_cast<std::size_t>(column - 1), top.size(), top);
    std::string text;
    for (const char32_t ch : characters) {
        appendUtf8(text, ch);
    }
    return text;
}

// The rows from `first` on of two screens are the same, text and colours.
void expectSameRows(const Screen& screen, const Screen& expected, int first = 1) {
    ASSERT_EQ(screen.height, expected.height);
    for (int y = first; y <= screen.height; ++y) {
        EXPECT_EQ(rowText(screen, y), rowText(expected, y)) << "row " << y;
        EXPECT_EQ(rowAttrs(screen, y), rowAttrs(expected, y)) << "row " << y;
    }
}

// The form after the same query typed by numbers: a stop found by its name leaves the
// screen exactly so.
void expectScreenTypedByNumbers(const FormRun& form, const std::string& origin,
                                const std::string& destination) {
    FormRun byNumbers(form.console.screen().height);
    byNumbers.run(origin + destination + REST);
    expectSameRows(form.console.screen(), byNumbers.console.screen());
    EXPECT_EQ(form.query.origin, byNumbers.query.origin);
    EXPECT_EQ(form.query.destination, byNumbers.query.destination);
}

TEST(StopSearchBox, FindsAStopByLettersNarrowsMovesAndTakesIt) {
    for (const int rows : {24, 25, 43, 50}) {
        SCOPED_TRACE(rows);
        FormRun form(rows);
        // "n" lists five stops, "nam" three; Down, Down, Up: the second, stop 7.
        form.run("nam\0P\0P\0H\r"s + "40\r" + REST);
        EXPECT_EQ(form.query.origin, 7);
        EXPECT_EQ(form.query.destination, 40);
        EXPECT_EQ(form.device.tonesOf(500), 0);
        EXPECT_EQ(form.device.keysLeft(), 0U);
        expectScreenTypedByNumbers(form, "7\r", "40\r");

        const auto screens = form.searchScreens();
        ASSERT_EQ(screens.size(), 6U);  // n, a, m, Down, Down, Up
        const Screen& first = *screens[0];
        EXPECT_EQ(rowText(first, 2),
                  "│ Nástupní zastávka: n" + blanks(17) + "Výstupní zastávka: " + blanks(21) + "│");
        // The text in the field's colours up to one blank before the alighting stop's label.
        EXPECT_EQ(rowAttrs(first, 2), attrRuns({{NORMAL, 21}, {FIELD_ATTR, 17}, {NORMAL, 42}}));
        EXPECT_EQ(first.cursorX, 23);
        EXPECT_EQ(first.cursorY, 2);
        const std::vector<std::string> box = {
            "┌" + repeated("─", 23) + "┐", "│  3  Náměstí Republiky │",
            "│  7  Náměstí           │",   "│ 12  Náměstí Republiky │",
            "│ 40  Nádražní          │",   "│  5  Hlavní nádraží    │",
            "│ 41  Žižkovo náměstí   │",   "└" + repeated("─", 23) + "┘",
        };
        // Columns 20 to 44 of rows 3 to 10; around it the empty form.
        const Screen& before = form.device.snapshots().front();
        for (std::size_t i = 0; i < box.size(); ++i) {
            const int y = 3 + static_cast<int>(i);
            EXPECT_EQ(rowText(first, y), overlaid(rowText(before, y), 20, box[i])) << y;
        }
        expectSameRows(first, before, 11);
        // The frame in the form's colours, the rows in the field's, the first highlighted.
        EXPECT_EQ(rowAttrs(first, 3), attrRuns({{NORMAL, 80}}));
        EXPECT_EQ(rowAttrs(first, 4), attrRuns({{NORMAL, 20}, {HIGHLIGHT_ATTR, 23}, {NORMAL, 37}}));
        EXPECT_EQ(rowAttrs(first, 5), attrRuns({{NORMAL, 20}, {FIELD_ATTR, 23}, {NORMAL, 37}}));

        const Screen& narrowed = *screens[2];
        EXPECT_EQ(rowText(narrowed, 7), overlaid(rowText(before, 7), 20, box[6]));
        EXPECT_EQ(rowText(narrowed, 8), overlaid(rowText(before, 8), 20, box[7]));
        // Below the shrunk box the form is back as it was.
        expectSameRows(narrowed, before, 9);
        // Down, Down, Up: the highlight on the second row.
        EXPECT_EQ(rowAttrs(*screens[5], 5),
                  attrRuns({{NORMAL, 20}, {HIGHLIGHT_ATTR, 23}, {NORMAL, 37}}));
        EXPECT_EQ(rowAttrs(*screens[5], 4),
                  attrRuns({{NORMAL, 20}, {FIELD_ATTR, 23}, {NORMAL, 37}}));
    }
}

// Esc, or Backspace on an empty text, gives up the search: the field is empty again, with
// no notice, and takes a number as ever.
TEST(StopSearchBox, EscOrBackspaceOnAnEmptyTextReturnsToTheNumber) {
    const struct {
        const char* what;
        std::string keys;
    } cases[] = {
        {"Esc",
         "nam\x1b"
         "7\r"},
        {"Esc with no match",
         "xq\x1b"
         "7\r"},
        {"Backspace past the text", "na\b\b\b7\r"},
        {"Esc, then a search again", "h\x1bna\0P\r"s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FormRun form;
        form.run(c.keys + "40\r" + REST);
        EXPECT_EQ(form.device.tonesOf(500), 0);
        EXPECT_EQ(form.device.keysLeft(), 0U);
        expectScreenTypedByNumbers(form, "7\r", "40\r");
        // Between the search and the number, the field stood empty and blue, the rest as before.
        const Screen& before = form.device.snapshots().front();
        bool emptyAgain = false;
        for (const Screen& screen : form.device.snapshots()) {
            if (&screen != &before && screen.cursorX == 22 && screen.cursorY == 2 &&
                screen.at(20, 3).ch != 218) {
                expectSameRows(screen, before);
                emptyAgain = true;
            }
        }
        EXPECT_TRUE(emptyAgain);
    }
}

// Backspace widens the list to what the shorter text finds; a text with no match says so
// in the box and waits: Enter takes nothing.
TEST(StopSearchBox, BackspaceWidensAndATextWithoutAMatchWaitsForMoreKeys) {
    FormRun form;
    form.run("namx\r\r\b\0P\r"s + "5\r" + REST);
    EXPECT_EQ(form.query.origin, 7);  // "nam" again, the second of its list
    EXPECT_EQ(form.device.tonesOf(500), 0);
    const auto screens = form.searchScreens();
    ASSERT_EQ(screens.size(), 6U);  // n, a, m, x, Backspace, Down; the Enters change nothing
    const Screen& before = form.device.snapshots().front();
    const Screen& none = *screens[3];
    EXPECT_EQ(rowText(none, 2),
              "│ Nástupní zastávka: namx" + blanks(14) + "Výstupní zastávka: " + blanks(21) + "│");
    EXPECT_EQ(rowText(none, 3), overlaid(rowText(before, 3), 20, "┌" + repeated("─", 23) + "┐"));
    EXPECT_EQ(rowText(none, 4), overlaid(rowText(before, 4), 20, "│ žádná zastávka        │"));
    EXPECT_EQ(rowAttrs(none, 4), attrRuns({{NORMAL, 20}, {FIELD_ATTR, 23}, {NORMAL, 37}}));
    EXPECT_EQ(rowText(none, 5), overlaid(rowText(before, 5), 20, "└" + repeated("─", 23) + "┘"));
    expectSameRows(none, before, 6);
    expectSameRows(*screens[4], *screens[2]);  // Backspace: the list of "nam"
}

// Many matches fill the room below the field down to the screen's last row, and the list
// scrolls with the highlight; the numbers take the width of the network's highest stop.
TEST(StopSearchBox, FillsTheRowsBelowToTheBottomAndScrolls) {
    for (const int rows : {24, 25, 50}) {
        SCOPED_TRACE(rows);
        StopNames names;
        for (int stop = 1; stop <= 60; ++stop) {
            names.name(stop, "Ulice " + std::to_string(stop));
        }
        FormRun form(rows, names);
        const int listRows = rows - 4;  // rows 4 to H - 1, between the frame's rows
        std::string keys = "u";
        for (int i = 0; i < listRows + 5; ++i) {
            keys += "\0P"s;
        }
        keys += "\r1\r";
        keys += REST;
        form.run(keys);
        EXPECT_EQ(form.query.origin, listRows + 6);

        const auto screens = form.searchScreens();
        ASSERT_FALSE(screens.empty());
        const Screen& first = *screens.front();
        const Screen& last = *screens.back();
        // Names of 8 columns, but room for "žádná zastávka".
        EXPECT_EQ(columns(rowText(first, 4), 20, 20), "│  1  Ulice 1      │");
        EXPECT_EQ(
            columns(rowText(first, rows - 1), 20, 20),
            "│ " + std::to_string(listRows) + "  Ulice " + std::to_string(listRows) + "     │");
        EXPECT_EQ(rowText(first, rows), overlaid(blanks(80), 20, "└" + repeated("─", 18) + "┘"));
        // The highlight on the last row, the list moved on by six.
        EXPECT_EQ(columns(rowText(last, 4), 20, 20), "│  7  Ulice 7      │");
        EXPECT_EQ(rowAttrs(last, rows - 1),
                  attrRuns({{NORMAL, 20}, {HIGHLIGHT_ATTR, 18}, {NORMAL, 42}}));
        EXPECT_EQ(columns(rowText(last, rows - 1), 20, 20),
                  "│ " + std::to_string(listRows + 6) + "  Ulice " + std::to_string(listRows + 6) +
                      "     │");
    }
}

// The alighting stop's box keeps off the frame; Czech letters start and narrow a search as
// the console gives them, in code page 852.
TEST(StopSearchBox, TakesCzechLettersAndPlacesTheAlightingStopsBoxInside) {
    FormRun form;
    form.run("3\r" + utf8ToCp852("žiž") + "\r" + REST);
    EXPECT_EQ(form.query.destination, 41);
    const Screen* shown = nullptr;
    for (const Screen& screen : form.device.snapshots()) {
        if (rowText(screen, 2).find("zastávka: žiž") != std::string::npos) {
            shown = &screen;
        }
    }
    ASSERT_NE(shown, nullptr);
    const Screen& before = form.device.snapshots().front();
    // Columns 54 to 78: from 57 it would reach past them, and a blank stays before the
    // form's frame.
    EXPECT_EQ(rowText(*shown, 4), overlaid(rowText(before, 4), 54, "│ 41  Žižkovo náměstí   │"));
    EXPECT_EQ(columns(rowText(*shown, 3), 78, 3), "┐ │");
    expectScreenTypedByNumbers(form, "3\r", "41\r");
}

// A town of four-digit stops and names of the longest: the box is 40 columns wide, the
// alighting stop's moved left to end before the frame, a longer name cut to the room.
TEST(StopSearchBox, FitsFourDigitStopsAndTheLongestNames) {
    StopNames names;
    names.name(1234, "Nemocnice U Lesa, vchod B a C");    // 29 characters
    names.name(9999, "Nemocnice, hlavní brána u parku");  // 31: cut
    SnapshotDevice device(80, 24);
    Console console(device);
    Query query;
    device.type("1234\rnem\0P\r"s + REST);
    enterQuery(console, query, names, 9999);
    EXPECT_EQ(query.destination, 9999);
    const Screen* shown = nullptr;
    for (const Screen& screen : device.snapshots()) {
        if (rowText(screen, 2).find("zastávka: nem") != std::string::npos) {
            shown = &screen;
        }
    }
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(columns(rowText(*shown, 3), 39, 40), "┌" + repeated("─", 38) + "┐");
    EXPECT_EQ(columns(rowText(*shown, 4), 39, 40), "│ 1234  Nemocnice U Lesa, vchod B a C  │");
    EXPECT_EQ(columns(rowText(*shown, 5), 39, 40), "│ 9999  Nemocnice, hlavní brána u par… │");
    EXPECT_EQ(columns(rowText(*shown, 6), 39, 40), "└" + repeated("─", 38) + "┘");
    EXPECT_EQ(rowAttrs(*shown, 5), attrRuns({{NORMAL, 39}, {HIGHLIGHT_ATTR, 38}, {NORMAL, 3}}));
    EXPECT_EQ(columns(rowText(*shown, 3), 79, 2), " │");
}

// Where no name is searched, a letter is a bad key as it was: in the other fields, after a
// digit, as a key's scan code, and in a network without names (the form's own tests).
TEST(StopSearchBox, ALetterIsABadKeyWhereNoNameIsSearched) {
    const struct {
        const char* what;
        std::string keys;
        int notices;
    } cases[] = {
        {"after a digit", "1a7\r40\r" + REST, 1},
        {"a scan code", "\0H7\r40\r"s + REST, 2},
        {"the speed", "7\r40\ra1\r5\r7\r30", 1},
        {"the allowance", "7\r40\r1\rn5\r7\r30", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FormRun form;
        form.run(c.keys);
        EXPECT_EQ(form.device.tonesOf(500), c.notices);
        EXPECT_TRUE(form.searchScreens().empty());
        EXPECT_EQ(form.query.origin, 7);
        EXPECT_EQ(form.device.keysLeft(), 0U);
    }
}

TEST(ListBoxPlace, StandsBelowTheRowInsideTheScreenOrAboveWhereBelowHasNoRoom) {
    const struct {
        int column{};
        int row{};
        int width{};
        int wanted{};
        int height{};
        BoxPlace place;
    } cases[] = {
        {22, 2, 25, 8, 25, {20, 3, 44, 10}},
        {22, 2, 25, 60, 24, {20, 3, 44, 24}},  // to the bottom at most
        {59, 2, 25, 8, 25, {54, 3, 78, 10}},   // moved left, a blank before the frame
        {59, 2, 40, 8, 25, {39, 3, 78, 10}},
        {3, 2, 25, 8, 25, {1, 3, 25, 10}},       // never left of the screen
        {22, 23, 25, 8, 25, {20, 15, 44, 22}},   // above: 2 rows below, 22 above
        {22, 22, 25, 3, 25, {20, 23, 44, 25}},   // three rows fit below
        {22, 13, 25, 30, 25, {20, 14, 44, 25}},  // as much room below as above: below
    };
    for (const auto& c : cases) {
        const BoxPlace place = placeListBox(c.column, c.row, c.width, c.wanted, 80, c.height);
        EXPECT_EQ(place.left, c.place.left) << c.column << " " << c.row;
        EXPECT_EQ(place.top, c.place.top) << c.column << " " << c.row;
        EXPECT_EQ(place.right, c.place.right) << c.column << " " << c.row;
        EXPECT_EQ(place.bottom, c.place.bottom) << c.column << " " << c.row;
    }
}

}  // namespace
}  // namespace jizdoplan
