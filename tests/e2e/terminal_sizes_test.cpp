// The program on terminals of other sizes than its screens: 80 x 24, a larger one, and one
// that shrinks below the screen in the middle of the form and grows back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "program_session.hpp"
#include "pty_terminal.hpp"
#include "support/screen_texts.hpp"

namespace jizdoplan::e2e {
namespace {

constexpr int WIDTH = 80;
const std::string ENLARGE_REQUEST = "Zvětšete prosím okno";

// The form on 80 columns with its fields as typed: rows 2 to 4 with the entries in place.
std::string formRowsDiffer(
    const PtyTerminal& t, const std::vector<std::pair<std::pair<int, int>, std::string>>& entries) {
    std::string problems = rowsDiffer(t, 1, {EMPTY_FORM[0]}) + rowsDiffer(t, 5, {EMPTY_FORM[4]});
    for (const auto& [place, entry] : entries) {
        problems += cellsDiffer(t, place.first, place.second, entry, ANSI_LIGHT_GREY, ANSI_BLUE);
    }
    return problems;
}

TEST(TerminalSizes, At80x24TheWholeSessionFitsAndTheListingPausesAfter17Legs) {
    SessionDir dir;
    const std::string query = "1 19 1,5 0 7 30";  // all along line 1: 18 legs
    const std::string record = dir.queryToolOutput({query});
    const std::vector<std::string> listing = listingOf(record);  // header, 18 legs, "", total
    ASSERT_EQ(listing.size(), 21U);
    PtyTerminal t(programCommand(), dir.terminal(WIDTH, 24));
    ASSERT_TRUE(reachForm(t, '1')) << t.screenText();
    EXPECT_EQ(waitForMatch(t, [&] { return rowsDiffer(t, 1, EMPTY_FORM); }), "");

    // Rows 6 to 24 below the form: the header and 17 legs, the pause on the last row.
    t.type(formKeys(query));
    std::vector<std::string> firstPage(listing.begin(), listing.begin() + 18);
    firstPage.push_back("Stiskněte klávesu...");
    EXPECT_EQ(waitForMatch(t, [&] { return rowsDiffer(t, 6, firstPage); }), "");

    // After the key the window scrolls: the last leg, the empty line and the total.
    t.type(" ");
    std::vector<std::string> lastPage(listing.begin() + 5, listing.begin() + 18);  // legs 5 to 17
    lastPage.insert(lastPage.end(), {"Stiskněte klávesu...", "", listing[18], "", listing[20], ""});
    EXPECT_EQ(
        waitForMatch(
            t, [&] { return rowsDiffer(t, 6, lastPage) + rowsDiffer(t, 1, {EMPTY_FORM[0]}); }),
        "");

    t.type(" ");
    ASSERT_TRUE(t.waitForText("Zapsat tuto cesu do souboru? (A/N)")) << t.screenText();
    t.type("a");
    ASSERT_TRUE(t.waitForText("Cesta zapsána do souboru VYSLEDKY.TXT v adresáři VYSLEDKY."))
        << t.screenText();
    EXPECT_EQ(waitForMatch(t, [&] { return boxDiffers(t, 21, 11, CONTINUE_PROMPT); }),
              "");  // 24 div 2 = 12
    t.type("n");
    EXPECT_EQ(normalEndDiffers(t), "");
    EXPECT_EQ(t.output().find(ENLARGE_REQUEST), std::string::npos)
        << "the enlarge request was shown";
    EXPECT_EQ(fileBytes(dir.resultsFile()), record);
}

TEST(TerminalSizes, ALargerTerminalShowsTheChosenScreenTopLeftWithBlanksAround) {
    constexpr int COLUMNS = 120;
    constexpr int ROWS = 40;
    SessionDir dir;
    const std::string query = "9 30 1,5 10 7 30";
    const std::string record = dir.queryToolOutput({query});
    PtyTerminal t(programCommand(), dir.terminal(COLUMNS, ROWS));

    // The start-up screen is the whole terminal: the title and the resolution dialog are
    // placed from its width and height.
    EXPECT_EQ(waitForMatch(t, [&] { return boxDiffers(t, 37, 15, TITLE_BOX); }), "");
    t.type(" ");
    EXPECT_EQ(waitForMatch(t, [&] { return boxDiffers(t, 34, 16, RESOLUTION_BOX); }), "");
    t.type("1");

    // 80 x 25 at the top left; nothing of the boxes stays to the right or below.
    constexpr int DEFAULT_BACKGROUND = -1;
    const auto blankAround = [&] {
        return blankDiffers(t, WIDTH + 1, 1, COLUMNS, 25, DEFAULT_BACKGROUND) +
               blankDiffers(t, 1, 26, COLUMNS, ROWS, DEFAULT_BACKGROUND);
    };
    EXPECT_EQ(waitForMatch(t, [&] { return rowsDiffer(t, 1, EMPTY_FORM) + blankAround(); }), "");
    t.type(formKeys(query));
    EXPECT_EQ(waitForMatch(t, [&] { return rowsDiffer(t, 6, listingOf(record)) + blankAround(); }),
              "");
    t.type(" ");
    ASSERT_TRUE(t.waitForText("Zapsat tuto cesu do souboru? (A/N)")) << t.screenText();
    t.type("n");
    EXPECT_EQ(
        waitForMatch(t, [&] { return boxDiffers(t, 21, 11, CONTINUE_PROMPT) + blankAround(); }),
        "");
    t.type("n");
    EXPECT_EQ(normalEndDiffers(t), "");
}

// The start-up screen is the terminal's: at the title and the resolution dialog it follows
// the terminal as it shrinks and grows, and asks for a larger window only below 80 x 24.
TEST(TerminalSizes, TheTitleAndTheResolutionDialogFollowTheTerminal) {
    SessionDir dir;
    PtyTerminal t(programCommand(), dir.terminal(300, 100));
    EXPECT_EQ(waitForMatch(t, [&] { return boxDiffers(t, 104, 45, TITLE_BOX); }), "");
    t.resize(200, 60);
    EXPECT_EQ(waitForMatch(t, [&] { return boxDiffers(t, 77, 25, TITLE_BOX); }), "");
    t.resize(80, 24);
    EXPECT_EQ(waitForMatch(t, [&] { return boxDiffers(t, 17, 7, TITLE_BOX); }), "");
    EXPECT_EQ(t.output().find(ENLARGE_REQUEST), std::string::npos);

    t.resize(70, 20);
    ASSERT_TRUE(t.waitFor([&] { return t.contains("Zvětšete prosím okno na 80 × 24 znaků."); }))
        << t.screenText();
    t.resize(100, 30);
    EXPECT_EQ(waitForMatch(t, [&] { return boxDiffers(t, 27, 10, TITLE_BOX); }), "");

    t.type(" ");
    EXPECT_EQ(waitForMatch(t, [&] { return boxDiffers(t, 24, 11, RESOLUTION_BOX); }), "");
    t.resize(90, 26);
    EXPECT_EQ(waitForMatch(t,
                           [&] {
                               return boxDiffers(t, 19, 9, RESOLUTION_BOX) +
                                      blankDiffers(t, 1, 1, 90, 8, ANSI_BLACK);
                           }),
              "");
    t.type("1");
    EXPECT_EQ(waitForMatch(t, [&] { return rowsDiffer(t, 1, EMPTY_FORM); }), "");
}

TEST(TerminalSizes, AResizeBelowTheScreenInTheFormDropsOnlyTheKeysTypedAtTheRequest) {
    SessionDir dir;
    const std::string query = "9 30 1,5 10 7 30";
    const std::string record = dir.queryToolOutput({query});
    PtyTerminal t(programCommand(), dir.terminal(WIDTH, 25));
    ASSERT_TRUE(reachForm(t, '1')) << t.screenText();
    t.type("9\r30\r");
    EXPECT_EQ(waitForMatch(t,
                           [&] {
                               return formRowsDiffer(t, {{{22, 2}, "9"}, {{59, 2}, "30"}});
                           }),
              "");

    // Too small: the request instead of the screen. The keys typed at it are not acted on:
    // the traveller cannot see the field they would go to. The request drawn anew for
    // another size shows that the program has been at the terminal since.
    t.resize(70, 20);
    ASSERT_TRUE(t.waitFor([&] {
        return t.contains("Zvětšete prosím okno na 80 × 25 znaků.") && !t.contains("Nástupní");
    })) << t.screenText();
    t.type("1,5\r10\r");
    t.resize(60, 12);
    ASSERT_TRUE(t.waitFor([&] {
        return t.rowText(6) == blanks(11) + "Zvětšete prosím okno na 80 × 25 znaků." + blanks(11);
    })) << t.screenText();
    t.resize(WIDTH, 25);
    EXPECT_EQ(
        waitForMatch(t,
                     [&] {
                         return formRowsDiffer(t, {{{22, 2}, "9"}, {{59, 2}, "30"}}) +
                                cellsDiffer(t, 24, 3, "     ", ANY_COLOUR, ANSI_BLUE) +
                                (t.contains(ENLARGE_REQUEST) ? "the request is still shown\n" : "");
                     }),
        "");
    EXPECT_NE(t.output().find(ENLARGE_REQUEST), std::string::npos);

    t.type("1,5\r10\r7\r30");
    EXPECT_EQ(waitForMatch(t, [&] { return rowsDiffer(t, 6, listingOf(record)); }), "");
    t.type(" ");
    ASSERT_TRUE(t.waitForText("Zapsat tuto cesu do souboru? (A/N)")) << t.screenText();
    t.type("a");
    EXPECT_EQ(waitForMatch(t, [&] { return boxDiffers(t, 21, 11, CONTINUE_PROMPT); }), "");
    t.type("n");
    EXPECT_EQ(normalEndDiffers(t), "");
    EXPECT_EQ(fileBytes(dir.resultsFile()), record);
}

}  // namespace
}  // namespace jizdoplan::e2e
