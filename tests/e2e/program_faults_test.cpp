// The built program when something fails under it: each case ends with its report and exit
// code, the terminal given back and the results file as it was.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "core/run_time_error.hpp"
#include "program_run.hpp"

namespace jizdoplan::e2e {
namespace {

namespace fs = std::filesystem;

const std::string OLD_RECORDS = "an earlier record\r\n\r\nand another\r\n\r\n";

// The report is the last the program writes, after the terminal is given back: one line
// from the first column (the screen wraps it at 80 columns).
bool reportsOneLine(const PtyTerminal& terminal, const std::string& report) {
    if (!terminal.output().ends_with(report + "\r\n")) {
        return false;
    }
    for (int row = 1; row <= terminal.rows(); ++row) {
        if (terminal.rowText(row).rfind(report.substr(0, 80), 0) == 0) {
            return true;
        }
    }
    return false;
}

// The terminal closed under the program: it ends at once, by the signal, and gives the
// terminal back wherever it was waiting.
TEST(ProgramFaults, HangUpEndsAtOnceAndGivesTheTerminalBack) {
    struct Case {
        const char* where;
        bool (*reach)(PtyTerminal&);
    } cases[] = {
        {"title tune", [](PtyTerminal& t) { return t.waitForText("Jizdoplan verze 1.0"); }},
        {"query form", [](PtyTerminal& t) { return reachForm(t, '1'); }},
        {"listing's key wait",
         [](PtyTerminal& t) {
             if (!reachForm(t, '1')) {
                 return false;
             }
             t.type(formKeys(QUERY));
             return t.waitForText("Celkový čas cesty:");
         }},
        {"save question", reachSaveQuestion},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        const SessionDir dir;
        PtyTerminal terminal = startProgram(dir);
        ASSERT_TRUE(c.reach(terminal)) << terminal.screenText();
        terminal.sendSignal(SIGHUP);
        const auto status = terminal.waitForExit();
        ASSERT_TRUE(status) << "still running";
        EXPECT_TRUE(status->killedBy(SIGHUP)) << status->describe();
        EXPECT_EQ(terminalNotGivenBack(terminal), "");
        EXPECT_FALSE(fs::exists(dir.resultsFile()));
    }
}

TEST(ProgramFaults, WithoutATerminalItStopsWithAOneLineReport) {
    const PipedRun noInput = runWithoutTerminal(programCommand());
    ASSERT_TRUE(noInput.status) << "still running";
    EXPECT_TRUE(noInput.status->exitedWith(ENOTTY)) << noInput.status->describe();
    EXPECT_EQ(noInput.output, "jizdoplan: chyba za běhu 25: standardní vstup není terminál\n");

    const SessionDir dir;
    PtyTerminal noOutput = startProgram(dir, "exec \"$0\" >/dev/null");
    const auto status = noOutput.waitForExit();
    ASSERT_TRUE(status) << "still running";
    EXPECT_TRUE(status->exitedWith(ENOTTY)) << status->describe();
    EXPECT_TRUE(noOutput.contains("jizdoplan: chyba za běhu 25: standardní výstup není terminál"))
        << noOutput.screenText();
}

// A file that would hang the program or fill its memory is refused before the terminal is
// touched: the report is all that the terminal shows.
TEST(ProgramFaults, FileThatIsNoRegularFileOrTooLargeIsRefusedBeforeDrawing) {
    struct Case {
        const char* what;
        const char* file;  // below the session's directory
        void (*make)(const fs::path& path);
        int exitCode;
        const char* report;  // after "jizdoplan: chyba za běhu <code>: ./<file>: "
    } cases[] = {
        {"linky.txt a FIFO", "data/linky.txt",
         [](const fs::path& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); },
         ERR_NOT_REGULAR_FILE, "není obyčejný soubor, ale roura (FIFO); program ho neotevře"},
        {"sourad.txt /dev/zero through a link", "data/sourad.txt",
         [](const fs::path& path) { fs::create_symlink("/dev/zero", path); }, ERR_NOT_REGULAR_FILE,
         "není obyčejný soubor, ale znakové zařízení; program ho neotevře"},
        {"interval.txt 3 GB", "data/interval.txt",
         [](const fs::path& path) {
             std::ofstream(path, std::ios::binary).put('\n');
             fs::resize_file(path, 3'000'000'000);
         },
         ERR_BAD_DATA,
         "soubor má 3000000000 bajtů, datový soubor smí mít nejvýše 16777216 (16 MiB)"},
        {"zastavky.txt a FIFO", "data/zastavky.txt",
         [](const fs::path& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); },
         ERR_NOT_REGULAR_FILE, "není obyčejný soubor, ale roura (FIFO); program ho neotevře"},
        {"vysledky.txt a FIFO", "vysledky/vysledky.txt",
         [](const fs::path& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); },
         ERR_NOT_REGULAR_FILE, "není obyčejný soubor, ale roura (FIFO); program ho neotevře"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const SessionDir dir;
        const fs::path path = dir.base() / c.file;
        fs::remove(path);
        c.make(path);
        PtyTerminal terminal = startProgram(dir);
        const auto status = terminal.waitForExit();
        ASSERT_TRUE(status) << "still running";
        EXPECT_TRUE(status->exitedWith(c.exitCode)) << status->describe();
        EXPECT_EQ(terminal.output(), "jizdoplan: chyba za běhu " + std::to_string(c.exitCode) +
                                         ": ./" + c.file + ": " + c.report + "\r\n");
    }
}

// Started where there is no data/: the report says which directory was looked in and how
// to start on the example city.
TEST(ProgramFaults, WithoutADataDirectoryTheReportSaysWhereItLookedAndWhatToDo) {
    const SessionDir dir;
    fs::remove_all(dir.base() / "data");
    PtyTerminal terminal = startProgram(dir);
    ASSERT_TRUE(terminal.waitForText("Jizdoplan verze 1.0")) << terminal.screenText();
    terminal.type(" ");
    ASSERT_TRUE(terminal.waitForText("Vyberte rozlišení:")) << terminal.screenText();
    terminal.type("1");  // the line files are read after the choice
    const auto status = terminal.waitForExit();
    ASSERT_TRUE(status) << "still running";
    EXPECT_TRUE(status->exitedWith(ENOENT)) << status->describe();
    EXPECT_EQ(terminalNotGivenBack(terminal), "");
    EXPECT_TRUE(terminal.output().ends_with(
        "jizdoplan: chyba za běhu 2: ./data/linky.txt: nelze otevřít: soubor nebo adresář "
        "neexistuje (adresář " +
        (fs::canonical(dir.base()) / "data").string() +
        " neexistuje; program pracuje v adresáři s podadresáři data a "
        "vysledky, na ukázkovém městě např.: cp -r /usr/share/jizdoplan/example ~/jizdoplan && "
        "jizdoplan ~/jizdoplan)\r\n"))
        << terminal.output();
}

// Past the title and the choice of rows, where the line files and the names are read: how
// the program ended, or nothing when it still runs.
std::optional<ExitStatus> exitAfterTheChoiceOfRows(PtyTerminal& terminal) {
    if (!terminal.waitForText("Jizdoplan verze 1.0")) {
        return std::nullopt;
    }
    terminal.type(" ");
    if (!terminal.waitForText("Vyberte rozlišení:")) {
        return std::nullopt;
    }
    terminal.type("1");
    return terminal.waitForExit();
}

// The names are read with the line files, after the choice of rows: a bad one stops there
// with 150, its line and column, and the terminal given back.
TEST(ProgramFaults, ABadNamesFileStopsAtStartUpWithItsPlace) {
    const SessionDir dir;
    std::ofstream(dir.base() / "data" / "zastavky.txt", std::ios::binary) << "1 Pošta\n1 Kino\n";
    PtyTerminal terminal = startProgram(dir);
    const auto status = exitAfterTheChoiceOfRows(terminal);
    ASSERT_TRUE(status) << "still running";
    EXPECT_TRUE(status->exitedWith(ERR_BAD_DATA)) << status->describe();
    EXPECT_EQ(terminalNotGivenBack(terminal), "");
    EXPECT_TRUE(terminal.output().ends_with(
        "jizdoplan: chyba za běhu 150: ./data/zastavky.txt:2:1: zastávka 1 už má jméno z řádku "
        "1\r\n"))
        << terminal.output();
}

// The directory's name reaches the report escaped: an escape sequence in it neither clears
// the screen nor splits the line.
TEST(ProgramFaults, ABadNamesFileInADirectoryOfAnyNameIsReportedEscaped) {
    const SessionDir dir;
    const fs::path named = dir.base() / "e\x1b[2Jdir\nx";
    fs::create_directory(named);
    fs::copy(dir.base() / "data", named / "data");
    std::ofstream(named / "data" / "zastavky.txt", std::ios::binary) << "1 Pošta\n1 Kino\n";
    PtyTerminal terminal = startProgram(dir, "exec \"$0\" \"$(printf 'e\\033[2Jdir\\nx')\"");
    const auto status = exitAfterTheChoiceOfRows(terminal);
    ASSERT_TRUE(status) << "still running";
    EXPECT_TRUE(status->exitedWith(ERR_BAD_DATA)) << status->describe();
    EXPECT_EQ(terminalNotGivenBack(terminal), "");
    EXPECT_TRUE(reportsOneLine(terminal,
                               "jizdoplan: chyba za běhu 150: e\\x1B[2Jdir\\x0Ax/data/"
                               "zastavky.txt:2:1: zastávka 1 už má jméno z řádku 1"))
        << terminal.output();
}

// sourad.txt is read for every query: a file broken or gone after the first query stops
// the second one, with the report naming it.
TEST(ProgramFaults, CoordinatesBrokenBetweenTwoQueriesStopTheSecond) {
    struct Case {
        const char* what;
        void (*change)(const SessionDir& dir);
        int exitCode;
        std::string report;  // after "jizdoplan: chyba za běhu <code>: ./data/sourad.txt"
    } cases[] = {
        {"a stop outside 1..60",
         [](const SessionDir& dir) {
             std::ofstream(dir.base() / "data" / "sourad.txt", std::ios::app | std::ios::binary)
                 << "61 0 0\r\n";
         },
         150, ":61:1: záznam 61: číslo zastávky 61 je mimo 1..60"},
        {"removed", [](const SessionDir& dir) { dir.removeDataFile("sourad.txt"); }, ENOENT,
         ": nelze otevřít: soubor nebo adresář neexistuje"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const SessionDir dir;
        PtyTerminal terminal = startProgram(dir);
        ASSERT_TRUE(reachSaveQuestion(terminal)) << terminal.screenText();
        terminal.type("a");
        ASSERT_TRUE(terminal.waitForText("Pokračovat dalším hledáním? (A/N)"))
            << terminal.screenText();
        const std::string saved = fileBytes(dir.resultsFile());

        c.change(dir);
        terminal.type("a");
        ASSERT_TRUE(terminal.waitForText("Nástupní zastávka:")) << terminal.screenText();
        terminal.type(formKeys(QUERY));
        const auto status = terminal.waitForExit();
        ASSERT_TRUE(status) << "still running";
        EXPECT_TRUE(status->exitedWith(c.exitCode)) << status->describe();
        EXPECT_EQ(terminalNotGivenBack(terminal), "");
        const std::string report = "jizdoplan: chyba za běhu " + std::to_string(c.exitCode) +
                                   ": ./data/sourad.txt" + c.report;
        EXPECT_TRUE(reportsOneLine(terminal, report)) << report << "\n" << terminal.screenText();
        EXPECT_EQ(fileBytes(dir.resultsFile()), saved) << "the first query's record";
    }
}

// A results file that cannot take the record: the report, its code, and the file as it was.
TEST(ProgramFaults, ARecordThatCannotBeWrittenStopsAndLeavesTheFileAsItWas) {
    struct Case {
        const char* what;
        const char* shellCommand;  // runs the program as "$0"
        bool directory;            // vysledky.txt is a directory
        int exitCode;
        const char* reason;
    } cases[] = {
        // One block of 512 bytes: the earlier records fit, the new one (530 bytes) does not.
        {"file-size limit", "ulimit -f 1; exec \"$0\"", false, EFBIG,
         "soubor by byl větší, než je dovoleno"},
        {"a directory in place of the file", "", true, EISDIR, "je to adresář"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const SessionDir dir;
        if (c.directory) {
            fs::create_directory(dir.resultsFile());
        } else {
            std::ofstream(dir.resultsFile(), std::ios::binary) << OLD_RECORDS;
        }
        PtyTerminal terminal = startProgram(dir, c.shellCommand);
        ASSERT_TRUE(reachSaveQuestion(terminal)) << terminal.screenText();
        terminal.type("a");
        if (!c.directory) {
            ASSERT_TRUE(terminal.waitForText("již existuje")) << terminal.screenText();
            terminal.type("a");  // append
        }
        const auto status = terminal.waitForExit();
        ASSERT_TRUE(status) << "still running";
        EXPECT_TRUE(status->exitedWith(c.exitCode)) << status->describe();
        EXPECT_EQ(terminalNotGivenBack(terminal), "");
        const std::string report = "jizdoplan: chyba za běhu " + std::to_string(c.exitCode) +
                                   ": ./vysledky/vysledky.txt: nelze zapsat: " + c.reason;
        EXPECT_TRUE(reportsOneLine(terminal, report)) << report << "\n" << terminal.screenText();
        if (c.directory) {
            EXPECT_TRUE(fs::is_empty(dir.resultsFile()));
        } else {
            EXPECT_EQ(fileBytes(dir.resultsFile()), OLD_RECORDS);
        }
    }
}

}  // namespace
}  // namespace jizdoplan::e2e
