// Whole sessions of the real program in a pseudo-terminal, on the bundled city: the route on
// screen and in the results file, the notices, and every way the program ends.
#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <string>
#include <variant>
#include <vector>

#include "program_session.hpp"
#include "pty_terminal.hpp"
#include "support/screen_texts.hpp"

namespace jizdoplan::e2e {
namespace {

constexpr int WIDTH = 80;
constexpr int NOTICE_ROW = 12;  // H div 2 on 25 rows

// A route of three rides after a wait of 10; one that starts on foot and changes lines;
// one that does not exist (the spa and the hospital are not on one line, and walking is
// not allowed far enough).
const std::string FIRST = "9 30 1,5 10 7 30";
const std::string SECOND = "60 10 1,5 20 9 5";
const std::string NO_ROUTE = "59 16 1,2 15 8 15";

// The continue prompt: rows H div 2 - 1 to H div 2 + 1, columns 21 to 57.
bool showsContinuePrompt(const PtyTerminal& t, int middleRow) {
    return boxDiffers(t, 21, middleRow - 1, CONTINUE_PROMPT).empty();
}

// A notice: its text black on red from its column, the cells on either side not red.
std::string noticeDiffers(const PtyTerminal& t, int column, int row, const std::string& text) {
    std::string problems = cellsDiffer(t, column, row, text, ANSI_BLACK, ANSI_RED);
    const int after = column + cellCount(text);
    if (t.cell(column - 1, row).background == ANSI_RED ||
        (after <= WIDTH && t.cell(after, row).background == ANSI_RED)) {
        problems += "red beyond the notice's text\n";
    }
    return problems;
}

// Waits for the route's listing below the form and compares it, row by row, with the record
// that the query tool gives for the same query.
void expectListing(PtyTerminal& t, const std::string& record) {
    const std::vector<std::string> listing = listingOf(record);
    ASSERT_EQ(waitForMatch(t, [&] { return rowsDiffer(t, 6, listing); }), "");
}

// Answers the first save question and, when the file exists, the second.
void save(PtyTerminal& t, bool fileExists) {
    t.type(" ");  // the key after the total
    ASSERT_TRUE(t.waitForText("Zapsat tuto cesu do souboru? (A/N)")) << t.screenText();
    t.type("a");
    if (fileExists) {
        ASSERT_TRUE(t.waitFor([&] {
            return t.contains(
                       "Soubor výsledků již existuje, chcete k němu toto hledání připojit? "
                       "(A/N)") &&
                   t.contains("   - pokud zvolíte nepřipojit, bude přepsán!");
        })) << t.screenText();
        t.type("a");
    }
    ASSERT_TRUE(t.waitForText("Cesta zapsána do souboru VYSLEDKY.TXT v adresáři VYSLEDKY."))
        << t.screenText();
    EXPECT_EQ(t.contains("již existuje"), fileExists) << t.screenText();
    ASSERT_TRUE(t.waitFor([&] { return showsContinuePrompt(t, NOTICE_ROW); })) << t.screenText();
}

// One bad entry in a field: its notice shows, then the corrected entry is taken.
struct BadEntry {
    const char* field;
    std::variant<std::string, Key> bad;
    int noticeColumn;
    std::string notice;
    std::string good;  // the keys, and what the field shows once they are typed
    int fieldColumn, fieldRow;
};

void typeBadThenGood(PtyTerminal& t, const BadEntry& entry) {
    SCOPED_TRACE(entry.field);
    if (const auto* keys = std::get_if<std::string>(&entry.bad)) {
        t.type(*keys);
    } else {
        t.press(std::get<Key>(entry.bad));
    }
    ASSERT_TRUE(t.waitFor([&] {
        return noticeDiffers(t, entry.noticeColumn, NOTICE_ROW, entry.notice).empty();
    })) << noticeDiffers(t, entry.noticeColumn, NOTICE_ROW, entry.notice)
        << t.screenText();
    t.type(entry.good);
    std::string shown = entry.good;
    if (shown.back() == '\r') {
        shown.pop_back();
    }
    ASSERT_TRUE(t.waitFor([&] {
        return rowPart(t, entry.fieldRow, entry.fieldColumn, static_cast<int>(shown.size())) ==
                   shown &&
               !t.contains(entry.notice);
    })) << t.screenText();
}

TEST(ProgramSession, WholeSessionOnTheBundledCity) {
    SessionDir dir;
    const std::string firstRecord = dir.queryToolOutput({FIRST});
    const std::string secondRecord = dir.queryToolOutput({SECOND});
    PtyTerminal t(programCommand(), dir.terminal(WIDTH, 25));
    ASSERT_TRUE(reachForm(t, '1')) << t.screenText();

    // The first route, listed and saved into a new file.
    t.type(formKeys(FIRST));
    ASSERT_NO_FATAL_FAILURE(expectListing(t, firstRecord));
    EXPECT_EQ(t.rowText(6), "Ze zastávky číslo 9:" + blanks(60));
    EXPECT_EQ(
        t.rowText(7),
        "Čekání  10 min. Linkou č.  4 do zast.  46, odjezd 07:40, příjezd 07:45" + blanks(10));
    EXPECT_EQ(t.rowText(9),
              blanks(16) + "Linkou č.  4 do zast.  30, odjezd 07:48, příjezd 07:52" + blanks(10));
    EXPECT_EQ(t.rowText(10), blanks(WIDTH));
    EXPECT_EQ(t.rowText(11), "Celkový čas cesty:  0 hod 22 min." + blanks(47));
    ASSERT_NO_FATAL_FAILURE(save(t, false));
    EXPECT_EQ(fileBytes(dir.resultsFile()), firstRecord);

    // The second query, with a bad entry in every field first; saved by appending.
    t.type("a");
    ASSERT_TRUE(t.waitFor([&] {
        return rowPart(t, 2, 22, 5) == blanks(5) && t.rowText(6) == blanks(WIDTH);
    })) << t.screenText();
    const std::string stopNotice = "Číslo zastávky může být jen přirozené číslo od 1 do 60!";
    const BadEntry badEntries[] = {
        {"boarding stop 0", std::string("0\r"), 12, stopNotice, "60\r", 22, 2},
        {"alighting stop 61", std::string("61\r"), 12, stopNotice, "10\r", 59, 2},
        {"speed beginning with a comma", std::string(",5\r"), 9,
         "Rychlost chůze může být jen kladné reálné číslo menší než 30!", "1,5\r", 24, 3},
        // A cursor key is 0 and its scan code: both refused, the second notice waits.
        {"allowance with a cursor key", Key::UP, 7,
         "Čas maximální doby chůze může být jen celé nezáporné číslo do 999!", "20\r", 36, 4},
        {"hour 24", std::string("24"), 18, "Hodina smí být jen celé číslo od 0 do 23!", "9\r", 53,
         3},
        {"minute 60", std::string("60"), 18, "Minuty smí být jen celé číslo od 0 do 59!", "5\r", 57,
         3},
    };
    for (const BadEntry& entry : badEntries) {
        ASSERT_NO_FATAL_FAILURE(typeBadThenGood(t, entry));
    }
    ASSERT_NO_FATAL_FAILURE(expectListing(t, secondRecord));
    ASSERT_NO_FATAL_FAILURE(save(t, true));

    // The third query finds nothing: the notice, then the continue prompt.
    t.type("a");
    ASSERT_TRUE(t.waitFor([&] { return rowPart(t, 2, 22, 5) == blanks(5); })) << t.screenText();
    t.type(formKeys(NO_ROUTE));
    ASSERT_TRUE(t.waitFor([&] {
        return noticeDiffers(t, 20, NOTICE_ROW, "Cesta podle vašich požadavků neexistuje!").empty();
    })) << t.screenText();
    EXPECT_FALSE(t.contains("Ze zastávky číslo")) << t.screenText();
    t.type(" ");
    ASSERT_TRUE(t.waitFor([&] { return showsContinuePrompt(t, NOTICE_ROW); })) << t.screenText();
    EXPECT_FALSE(t.contains("Zapsat")) << t.screenText();

    t.type("n");
    EXPECT_EQ(normalEndDiffers(t), "");
    EXPECT_EQ(fileBytes(dir.resultsFile()), dir.queryToolOutput({FIRST, SECOND}));
}

// Line 4 starts at 5:40 and runs every 10 minutes. Off line 1 at stop 9 at 05:01, the
// traveller waits there for its departure at 05:50, rather than riding on to stop 10 and
// back for one whose wait would be counted from before the ride.
TEST(ProgramSession, ALineNotYetRunningIsWaitedForWhereTheTravellerChanges) {
    SessionDir dir;
    PtyTerminal t(programCommand(), dir.terminal(WIDTH, 25));
    ASSERT_TRUE(reachForm(t, '1')) << t.screenText();
    t.type(formKeys("1 46 1,5 0 4 0"));
    ASSERT_TRUE(t.waitForText("Celkový čas cesty:  1 hod 55 min.")) << t.screenText();
    EXPECT_EQ(t.rowText(14),
              blanks(16) + "Linkou č.  1 do zast.   9, odjezd 04:57, příjezd 05:01" + blanks(10));
    EXPECT_EQ(
        t.rowText(15),
        "Čekání  49 min. Linkou č.  4 do zast.  46, odjezd 05:50, příjezd 05:55" + blanks(10));
    EXPECT_FALSE(t.contains("do zast.  10")) << t.screenText();
}

// A key without a character comes as 0 and its scan code, and F7's scan code is the code of
// "A": every wait for any key takes such a key whole, and at every dialog such keys are
// skipped whole and only a letter answers.
TEST(ProgramSession, NoDialogTakesAFunctionKeyForAnAnswer) {
    SessionDir dir;
    const std::string oldRecords = "old record\r\n\r\n";
    { std::ofstream(dir.resultsFile(), std::ios::binary) << oldRecords; }
    const std::string record = dir.queryToolOutput({FIRST});
    PtyTerminal t(programCommand(), dir.terminal(WIDTH, 25));
    const auto pressFunctionKeys = [&t] {
        t.press(Key::F7);
        t.press(Key::UP);  // 0 and "H"
    };
    const auto listAndAskToSave = [&] {
        t.type(formKeys(FIRST));
        ASSERT_NO_FATAL_FAILURE(expectListing(t, record));
        t.press(Key::F7);  // the key after the total, taken whole, ends the listing
        ASSERT_TRUE(t.waitForText("Zapsat tuto cesu do souboru? (A/N)")) << t.screenText();
    };
    ASSERT_TRUE(t.waitForText("Jizdoplan verze 1.0")) << t.screenText();
    t.press(Key::F7);  // the title takes it whole: its "A" reaches no screen after it
    ASSERT_TRUE(t.waitForText("Vyberte rozlišení:")) << t.screenText();
    pressFunctionKeys();
    t.type("1");
    ASSERT_TRUE(t.waitForText("Nástupní zastávka:")) << t.screenText();

    // The save question: not saved.
    ASSERT_NO_FATAL_FAILURE(listAndAskToSave());
    pressFunctionKeys();
    t.type("n");
    ASSERT_TRUE(t.waitFor([&] { return showsContinuePrompt(t, NOTICE_ROW); })) << t.screenText();
    EXPECT_EQ(fileBytes(dir.resultsFile()), oldRecords);

    // The question whether to append: written anew.
    t.type("a");
    ASSERT_TRUE(t.waitFor([&] { return rowPart(t, 2, 22, 5) == blanks(5); })) << t.screenText();
    ASSERT_NO_FATAL_FAILURE(listAndAskToSave());
    t.type("a");
    ASSERT_TRUE(t.waitForText("   - pokud zvolíte nepřipojit, bude přepsán!")) << t.screenText();
    pressFunctionKeys();
    t.type("n");
    ASSERT_TRUE(t.waitFor([&] { return showsContinuePrompt(t, NOTICE_ROW); })) << t.screenText();
    EXPECT_EQ(fileBytes(dir.resultsFile()), record);
    EXPECT_EQ(fileBytes(dir.resultsFile().string() + "~"), oldRecords);  // the routes replaced

    // The continue prompt after a search without a route, whose notice F7 closes: the end.
    t.type("a");
    ASSERT_TRUE(t.waitFor([&] { return rowPart(t, 2, 22, 5) == blanks(5); })) << t.screenText();
    t.type(formKeys(NO_ROUTE));
    ASSERT_TRUE(t.waitForText("Cesta podle vašich požadavků neexistuje!")) << t.screenText();
    t.press(Key::F7);
    ASSERT_TRUE(t.waitFor([&] { return showsContinuePrompt(t, NOTICE_ROW); })) << t.screenText();
    pressFunctionKeys();
    t.type("n");
    EXPECT_EQ(normalEndDiffers(t), "");
}

TEST(ProgramSession, AMissingLineFileStopsWithItsErrnoAfterTheTerminalIsGivenBack) {
    SessionDir dir;
    dir.removeDataFile("linky.txt");
    PtyTerminal t(programCommand(), dir.terminal(WIDTH, 25));
    ASSERT_TRUE(t.waitForText("Jizdoplan verze 1.0")) << t.screenText();
    t.type(" ");
    ASSERT_TRUE(t.waitForText("Vyberte rozlišení:")) << t.screenText();
    t.type("1");  // the line files are read after the choice
    const std::optional<ExitStatus> status = t.waitForExit();
    ASSERT_TRUE(status) << "still running\n" << t.screenText();
    EXPECT_TRUE(status->exitedWith(ENOENT)) << status->describe();
    EXPECT_EQ(terminalNotGivenBack(t), "");
    // Written after the terminal is given back, the report stands on the normal screen.
    EXPECT_TRUE(t.contains("chyba za běhu 2")) << t.screenText();
    EXPECT_TRUE(t.contains("linky.txt")) << t.screenText();
}

TEST(ProgramSession, CtrlCInTheFormEndsWith255AndGivesTheTerminalBack) {
    SessionDir dir;
    PtyTerminal t(programCommand(), dir.terminal(WIDTH, 25));
    ASSERT_TRUE(reachForm(t, '1')) << t.screenText();
    t.type("9\r3");
    ASSERT_TRUE(t.waitFor([&] { return rowPart(t, 2, 59, 1) == "3"; })) << t.screenText();
    t.type("\x03");
    const std::optional<ExitStatus> status = t.waitForExit();
    ASSERT_TRUE(status) << "still running\n" << t.screenText();
    EXPECT_TRUE(status->exitedWith(255)) << status->describe();
    EXPECT_EQ(terminalNotGivenBack(t), "");
    EXPECT_TRUE(t.contains("chyba za běhu 255")) << t.screenText();
    EXPECT_FALSE(std::filesystem::exists(dir.resultsFile()));
}

}  // namespace
}  // namespace jizdoplan::e2e
