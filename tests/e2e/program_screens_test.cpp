// The program's screens before a search, cell by cell in the terminal: the title box, the
// resolution dialog and the query form, on a terminal of 50 rows that chooses 50 rows.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "program_session.hpp"
#include "pty_terminal.hpp"
#include "support/screen_texts.hpp"

namespace jizdoplan::e2e {
namespace {

constexpr int WIDTH = 80;
constexpr int HEIGHT = 50;

// The six input windows: column, row and width on 80 columns.
struct Field {
    const char* name;
    int column, row, width;
};
constexpr Field ORIGIN{"boarding stop", 22, 2, 5};
constexpr Field DESTINATION{"alighting stop", 59, 2, 5};
constexpr Field SPEED{"walking speed", 24, 3, 7};
constexpr Field ALLOWANCE{"walking allowance", 36, 4, 4};
constexpr Field HOUR{"hour", 53, 3, 3};
constexpr Field MINUTE{"minute", 57, 3, 3};

// A field's cells: the entry in the normal foreground, the rest blank, all on the colour.
std::string fieldDiffers(const PtyTerminal& t, const Field& field, const std::string& entry,
                         int background) {
    const int length = static_cast<int>(entry.size());
    return cellsDiffer(t, field.column, field.row, entry, ANSI_LIGHT_GREY, background) +
           cellsDiffer(t, field.column + length, field.row, blanks(field.width - length),
                       ANY_COLOUR, background);
}

// How many cells of the screen have a blue background.
int blueCells(const PtyTerminal& t) {
    int count = 0;
    for (int row = 1; row <= t.rows(); ++row) {
        for (int column = 1; column <= t.columns(); ++column) {
            count += t.cell(column, row).background == ANSI_BLUE ? 1 : 0;
        }
    }
    return count;
}

// The cursor's place, as a difference.
std::string cursorDiffers(const PtyTerminal& t, int column, int row) {
    if (t.cursorColumn() == column && t.cursorRow() == row) {
        return {};
    }
    return "the cursor at (" + std::to_string(t.cursorColumn()) + "," +
           std::to_string(t.cursorRow()) + ")\n";
}

std::string blueCellsDiffer(const PtyTerminal& t, int expected) {
    const int shown = blueCells(t);
    return shown == expected
               ? std::string()
               : std::to_string(shown) + " blue cells, not " + std::to_string(expected) + "\n";
}

TEST(ProgramScreens, TitleResolutionAndFormOnFiftyRows) {
    SessionDir dir;
    const std::string query = "3 45 1,2 10 8 15";
    const std::string record = dir.queryToolOutput({query});
    PtyTerminal t(programCommand(), dir.terminal(WIDTH, HEIGHT));

    // The title box at columns 17 to 62, rows 20 to 28, and nothing else blue; the cursor on
    // the blank at column W - 2 of the last row.
    EXPECT_EQ(
        waitForMatch(t,
                     [&] {
                         return boxDiffers(t, 17, 20, TITLE_BOX) + blueCellsDiffer(t, 46 * 9) +
                                cellsDiffer(t, WIDTH - 2, HEIGHT, " ", ANY_COLOUR, ANSI_BLACK) +
                                cursorDiffers(t, WIDTH - 2, HEIGHT);
                     }),
        "");

    // The resolution box at columns 14 to 64, rows 21 to 29; keys other than 1 and 2 do nothing.
    t.type(" ");
    EXPECT_EQ(
        waitForMatch(
            t, [&] { return boxDiffers(t, 14, 21, RESOLUTION_BOX) + blueCellsDiffer(t, 51 * 9); }),
        "");
    t.type("x\r");
    t.press(Key::ESCAPE);
    t.type("2");

    // The frame, its labels in the normal colours, and the first field blue; the others
    // stay black until their turn, and so does everything below the form.
    EXPECT_EQ(
        waitForMatch(t,
                     [&] {
                         std::string problems =
                             rowsDiffer(t, 1, EMPTY_FORM) + fieldDiffers(t, ORIGIN, "", ANSI_BLUE) +
                             cellsDiffer(t, 1, 2, "│ Nástupní zastávka: ", ANSI_LIGHT_GREY,
                                         ANSI_BLACK) +
                             cellsDiffer(t, 61, 3, "hodin.", ANSI_LIGHT_GREY, ANSI_BLACK) +
                             // NOLINTNEXTLINE(readability-suspicious-call-argument)
                             blankDiffers(t, 1, 6, WIDTH, HEIGHT, ANSI_BLACK);
                         for (const Field& field : {DESTINATION, SPEED, ALLOWANCE, HOUR, MINUTE}) {
                             problems += fieldDiffers(t, field, "", ANSI_BLACK);
                         }
                         return problems;
                     }),
        "");

    t.type("3\r");
    EXPECT_EQ(waitForMatch(t,
                           [&] {
                               return fieldDiffers(t, ORIGIN, "3", ANSI_BLUE) +
                                      fieldDiffers(t, DESTINATION, "", ANSI_BLUE) +
                                      fieldDiffers(t, SPEED, "", ANSI_BLACK);
                           }),
              "");

    // A bad hour: the notice on row H div 2 = 25, then the entry again.
    t.type("45\r1,2\r10\r24");
    EXPECT_EQ(waitForMatch(t,
                           [&] {
                               return cellsDiffer(t, 18, 25,
                                                  "Hodina smí být jen celé číslo od 0 do 23!",
                                                  ANSI_BLACK, ANSI_RED);
                           }),
              "");
    t.type("8\r15");

    // The listing below the form, on one page, and every field blue with its entry.
    const std::pair<Field, std::string> entries[] = {
        {ORIGIN, "3"},     {DESTINATION, "45"}, {SPEED, "1,2"},
        {ALLOWANCE, "10"}, {HOUR, "8"},         {MINUTE, "15"},
    };
    EXPECT_EQ(waitForMatch(t,
                           [&] {
                               std::string problems = rowsDiffer(t, 6, listingOf(record));
                               for (const auto& [field, entry] : entries) {
                                   problems += fieldDiffers(t, field, entry, ANSI_BLUE);
                               }
                               return problems;
                           }),
              "");
    EXPECT_FALSE(t.contains("Stiskněte klávesu...")) << t.screenText();

    // Not saved; the continue prompt at rows 24 to 26; the farewell on the normal screen.
    t.type(" ");
    ASSERT_TRUE(t.waitForText("Zapsat tuto cesu do souboru? (A/N)")) << t.screenText();
    t.type("n");
    EXPECT_EQ(waitForMatch(t,
                           [&] {
                               return boxDiffers(t, 21, 24, CONTINUE_PROMPT) +
                                      blueCellsDiffer(t, 37 * 3 + 5 + 5 + 7 + 4 + 3 +
                                                             3);  // the prompt and the fields
                           }),
              "");
    t.type("n");
    EXPECT_EQ(normalEndDiffers(t), "");
    EXPECT_FALSE(std::filesystem::exists(dir.resultsFile()));
}

// With the bundled city's names, each accepted stop shows its name after its field, in the
// labels' colours; wide characters take two columns, a name cut short ends in "…".
TEST(ProgramScreens, TheFormShowsTheStopsNames) {
    SessionDir dir;
    dir.addBundledNames();
    std::string names = fileBytes(dir.base() / "data" / "zastavky.txt");
    names.replace(names.find("\n3 Lipová\n"), 10, "\n3 東京駅前\n");
    std::ofstream(dir.base() / "data" / "zastavky.txt", std::ios::binary) << names;
    PtyTerminal t(programCommand(), dir.terminal(WIDTH, 24));
    ASSERT_TRUE(reachForm(t, '1')) << t.screenText();
    t.type("60\r");
    EXPECT_EQ(waitForMatch(t,
                           [&] {
                               return cellsDiffer(t, 27, 2, " Zahrádky u… ", ANSI_LIGHT_GREY,
                                                  ANSI_BLACK) +
                                      fieldDiffers(t, DESTINATION, "", ANSI_BLUE);
                           }),
              "");
    t.type("3\r");
    ASSERT_TRUE(t.waitForText("東京駅前")) << t.screenText();
    EXPECT_EQ(t.rowText(2),
              "│ Nástupní zastávka: 60    Zahrádky u… Výstupní zastávka: 3     東京駅前" +
                  blanks(7) + "│");
    EXPECT_EQ(t.cell(65, 2).text, "東");
    EXPECT_EQ(t.cell(66, 2).text, "");
    EXPECT_EQ(t.cell(72, 2).text, "");
    EXPECT_EQ(t.cell(73, 2).text, " ");
}

// --by-rides: the route one ride or walk a row with the bundled names; the record saved is
// the one the listing by stops saves.
TEST(ProgramScreens, TheListingByRidesShowsEachRideAndSavesTheUsualRecord) {
    SessionDir dir;
    dir.addBundledNames();
    const std::string query = "60 52 1,5 20 7 30";
    const std::string record = dir.queryToolOutput({query});
    std::vector<std::string> command = programCommand();
    command.emplace_back("--by-rides");
    PtyTerminal t(command, dir.terminal(WIDTH, 24));
    ASSERT_TRUE(reachForm(t, '1')) << t.screenText();
    t.type(formKeys(query));
    const std::vector<std::string> listing{
        "Ze zastávky číslo 60 (Zahrádky u Mlýna):",
        "Čekání  Odjezd Příjezd Jízda   Odkud                Kam                  Zast.",
        "        07:30  07:43   pěšky   60 Zahrádky u Mlýna   4 Mlýn",
        "  5 min 07:48  08:01   linka 1  4 Mlýn               9 Tržnice             5",
        " 10 min 08:11  08:39   linka 4  9 Tržnice           52 Obchodní centrum    8",
        "",
        "Celkový čas cesty:  1 hod  9 min.",
    };
    ASSERT_EQ(waitForMatch(t, [&] { return rowsDiffer(t, 6, listing); }), "");
    t.type(" ");
    ASSERT_TRUE(t.waitForText("Zapsat tuto cesu do souboru? (A/N)")) << t.screenText();
    t.type("a");
    ASSERT_TRUE(t.waitForText("Cesta zapsána do souboru VYSLEDKY.TXT v adresáři VYSLEDKY."))
        << t.screenText();
    t.type(" n");
    EXPECT_EQ(normalEndDiffers(t), "");
    EXPECT_EQ(fileBytes(dir.resultsFile()), record);
}

}  // namespace
}  // namespace jizdoplan::e2e
