// Finding the stops by their names in the real program on the bundled city at 80 x 24: a
// few letters, the list narrowed, a move with the cursor keys, Enter, and the search from
// the stops so found.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "program_session.hpp"
#include "pty_terminal.hpp"
#include "support/screen_texts.hpp"

namespace jizdoplan::e2e {
namespace {

// What the terminal sends for the Down key in the keypad mode that the program turns on.
constexpr const char* DOWN = "\x1bOB";

// A row of the list box of the bundled city: from column 20 for the boarding stop, the
// numbers two digits wide, the names in 18 columns (its longest name's).
std::string listRow(const std::string& number, const std::string& name) {
    return "│ " + number + "  " + name + blanks(18 - cellCount(name)) + " │";
}

TEST(StopSearch, FindsBothStopsByTypingLettersAndSearchesFromThem) {
    SessionDir dir;
    dir.addBundledNames();
    const std::string query = "6 47 1,5 20 7 30";
    const std::vector<std::string> listing = listingOf(dir.queryToolOutput({query}));
    PtyTerminal t(programCommand(), dir.terminal(80, 24));
    ASSERT_TRUE(reachForm(t, '1')) << t.screenText();

    // "zá" in UTF-8 as the terminal sends it: every stop whose name has a word that begins
    // so, the first highlighted; "p" narrows the list to three.
    t.type("zá");
    ASSERT_EQ(waitForMatch(t,
                           [&] {
                               return cellsDiffer(t, 22, 2, "zá" + blanks(15), ANSI_LIGHT_GREY,
                                                  ANSI_BLUE) +
                                      cellsDiffer(t, 20, 4, listRow(" 2", "Západní"), ANY_COLOUR,
                                                  ANY_COLOUR) +
                                      cellsDiffer(t, 21, 4, blanks(1), ANSI_BLUE, ANSI_LIGHT_GREY);
                           }),
              "");
    t.type("p");
    const std::vector<std::string> narrowed = {
        "┌" + repeated("─", 24) + "┐", listRow(" 2", "Západní"), listRow(" 6", "Západní brána"),
        listRow(" 1", "Sídliště Západ"), "└" + repeated("─", 24) + "┘"};
    ASSERT_EQ(waitForMatch(t,
                           [&] {
                               std::string differences;
                               for (std::size_t i = 0; i < narrowed.size(); ++i) {
                                   differences += cellsDiffer(t, 20, 3 + static_cast<int>(i),
                                                              narrowed[i], ANY_COLOUR, ANY_COLOUR);
                               }
                               // The form's fourth row comes back below the box.
                               return differences +
                                      cellsDiffer(t, 1, 8, blanks(80), ANY_COLOUR, ANSI_BLACK);
                           }),
              "");
    t.type(DOWN);
    ASSERT_EQ(waitForMatch(t,
                           [&] {
                               return cellsDiffer(t, 21, 5, "  6  Západní brána", ANSI_BLUE,
                                                  ANSI_LIGHT_GREY) +
                                      cellsDiffer(t, 21, 4, "  2  Západní", ANSI_LIGHT_GREY,
                                                  ANSI_BLUE);
                           }),
              "");
    t.type("\r");
    ASSERT_EQ(
        waitForMatch(t,
                     [&] {
                         return rowsDiffer(t, 1, {EMPTY_FORM[0]}) +
                                cellsDiffer(t, 1, 2, "│ Nástupní zastávka: 6     Západní br… ",
                                            ANY_COLOUR, ANY_COLOUR) +
                                rowsDiffer(t, 3, {EMPTY_FORM[2], EMPTY_FORM[3], EMPTY_FORM[4]});
                     }),
        "");

    // The alighting stop: "nadr" finds the station and the street by it; Down, Enter.
    t.type("nadr");
    ASSERT_TRUE(t.waitForText("Nádraží")) << t.screenText();
    t.type(DOWN);
    t.type("\r");
    ASSERT_TRUE(t.waitForText("Výstupní zastávka: 47    Nádraží")) << t.screenText();
    t.type("1,5\r20\r7\r30");
    ASSERT_EQ(waitForMatch(t, [&] { return rowsDiffer(t, 6, listing); }), "");
}

}  // namespace
}  // namespace jizdoplan::e2e
