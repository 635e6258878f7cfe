// The built program in a pseudo-terminal, in a directory of its own with the bundled city,
// when something fails under it: each case ends with its report and exit code, the
// terminal given back and the results file as it was.
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "pty_terminal.hpp"
#include "support/temp_data_dir.hpp"

namespace jizdoplan::e2e {
namespace {

namespace fs = std::filesystem;

const std::string PROGRAM = JIZDO_PROGRAM;
const fs::path CITY = fs::path(JIZDO_SOURCE_DIR) / "data";

// From stop 1 to stop 5 along line 1 at 8:00: four legs, one page.
constexpr const char* QUERY = "1\r5\r1,5\r10\r8\r0\r";
const std::string OLD_RECORDS = "an earlier record\r\n\r\nand another\r\n\r\n";

std::string fileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The bundled city and an empty results directory, in a directory of the test's own.
class ProgramRun : public ::testing::Test {
protected:
    ProgramRun() {
        for (const char* name : {"linky.txt", "interval.txt", "sourad.txt"}) {
            fs::copy_file(CITY / name, dir.dataFile(name));
        }
        fs::create_directory(dir.base() / "vysledky");
    }

    // argv runs the program, through a shell command line when one is given ("$0" is it).
    PtyTerminal start(const std::string& shellCommand = "") {
        PtyOptions options;
        options.workingDirectory = dir.base().string();
        if (shellCommand.empty()) {
            return PtyTerminal({PROGRAM}, options);
        }
        return PtyTerminal({"/bin/sh", "-c", shellCommand, PROGRAM}, options);
    }

    // Title, resolution 80 x 25, then the form is waiting.
    static void reachForm(PtyTerminal& terminal) {
        ASSERT_TRUE(terminal.waitForText("Jizdoplan verze 1.0")) << terminal.screenText();
        terminal.type("x");
        ASSERT_TRUE(terminal.waitForText("Vyberte rozlišení:")) << terminal.screenText();
        terminal.type("1");
        ASSERT_TRUE(terminal.waitForText("Nástupní zastávka:")) << terminal.screenText();
    }

    // The query, the listing and its key: the save question is waiting.
    static void reachSaveQuestion(PtyTerminal& terminal) {
        reachForm(terminal);
        terminal.type(QUERY);
        ASSERT_TRUE(terminal.waitForText("Celkový čas cesty:")) << terminal.screenText();
        terminal.type(" ");
        ASSERT_TRUE(terminal.waitForText("Zapsat tuto cesu do souboru? (A/N)")) << terminal.screenText();
    }

    static void expectTerminalGivenBack(const PtyTerminal& terminal) {
        EXPECT_EQ(modeDifferences(terminal.initialModes(), terminal.modes()), "");
        EXPECT_FALSE(terminal.altScreen()) << "still on the program's own screen";
        EXPECT_TRUE(terminal.cursorVisible());
    }

    // The report is the last the program writes, after the terminal is given back: one line
    // from the first column (the screen wraps it at 80 columns).
    static bool reportsOneLine(const PtyTerminal& terminal, const std::string& report) {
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

    fs::path results() const { return dir.base() / "vysledky" / "vysledky.txt"; }

    fixtures::TempDataDir dir;
};

// The terminal closed under the program: it ends at once, by the signal, and gives the
// terminal back wherever it was waiting.
TEST_F(ProgramRun, HangUpEndsAtOnceAndGivesTheTerminalBack) {
    struct Case {
        const char* where;
        void (*reach)(PtyTerminal&);
    } cases[] = {
        {"title tune", [](PtyTerminal& t) { ASSERT_TRUE(t.waitForText("Jizdoplan verze 1.0")); }},
        {"query form", reachForm},
        {"listing's key wait",
         [](PtyTerminal& t) {
             reachForm(t);
             t.type(QUERY);
             ASSERT_TRUE(t.waitForText("Celkový čas cesty:"));
         }},
        {"save question", reachSaveQuestion},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        PtyTerminal terminal = start();
        c.reach(terminal);
        ASSERT_FALSE(HasFatalFailure());
        terminal.sendSignal(SIGHUP);
        const auto status = terminal.waitForExit();
        ASSERT_TRUE(status) << "still running";
        EXPECT_TRUE(status->killedBy(SIGHUP)) << status->describe();
        expectTerminalGivenBack(terminal);
        EXPECT_FALSE(fs::exists(results()));
    }
}

TEST_F(ProgramRun, WithoutATerminalItStopsWithAOneLineReport) {
    const PipedRun noInput = runWithoutTerminal({PROGRAM});
    ASSERT_TRUE(noInput.status) << "still running";
    EXPECT_TRUE(noInput.status->exitedWith(ENOTTY)) << noInput.status->describe();
    EXPECT_EQ(noInput.output, "jizdoplan: run-time error 25: standard input is not a terminal\n");

    PtyTerminal noOutput = start("exec \"$0\" >/dev/null");
    const auto status = noOutput.waitForExit();
    ASSERT_TRUE(status) << "still running";
    EXPECT_TRUE(status->exitedWith(ENOTTY)) << status->describe();
    EXPECT_TRUE(noOutput.contains("jizdoplan: run-time error 25: standard output is not a terminal"))
        << noOutput.screenText();
}

// sourad.txt is read for every query: a file broken or gone after the first query stops
// the second one, with the report naming it.
TEST_F(ProgramRun, CoordinatesBrokenBetweenTwoQueriesStopTheSecond) {
    struct Case {
        const char* what;
        void (*change)(const fs::path& file);
        int exitCode;
        std::string report;  // after "jizdoplan: run-time error <code>: data/sourad.txt"
    } cases[] = {
        {"a stop outside 1..60",
         [](const fs::path& file) { std::ofstream(file, std::ios::app | std::ios::binary) << "61 0 0\r\n"; }, 150,
         ":61:1: record 61: stop number 61 is outside 1..60"},
        {"removed", [](const fs::path& file) { fs::remove(file); }, ENOENT,
         ": cannot open: " + std::string(std::strerror(ENOENT))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::copy_file(CITY / "sourad.txt", dir.dataFile("sourad.txt"), fs::copy_options::overwrite_existing);
        PtyTerminal terminal = start();
        reachSaveQuestion(terminal);
        ASSERT_FALSE(HasFatalFailure());
        terminal.type("a");
        ASSERT_TRUE(terminal.waitForText("Pokračovat dalším hledáním? (A/N)")) << terminal.screenText();
        const std::string saved = fileBytes(results());

        c.change(dir.dataFile("sourad.txt"));
        terminal.type("a");
        ASSERT_TRUE(terminal.waitForText("Nástupní zastávka:")) << terminal.screenText();
        terminal.type(QUERY);
        const auto status = terminal.waitForExit();
        ASSERT_TRUE(status) << "still running";
        EXPECT_TRUE(status->exitedWith(c.exitCode)) << status->describe();
        expectTerminalGivenBack(terminal);
        const std::string report =
            "jizdoplan: run-time error " + std::to_string(c.exitCode) + ": ./data/sourad.txt" + c.report;
        EXPECT_TRUE(reportsOneLine(terminal, report)) << report << "\n" << terminal.screenText();
        EXPECT_EQ(fileBytes(results()), saved) << "the first query's record";
        fs::remove(results());
    }
}

// A results file that cannot take the record: the report, its code, and the file as it was.
TEST_F(ProgramRun, ARecordThatCannotBeWrittenStopsAndLeavesTheFileAsItWas) {
    struct Case {
        const char* what;
        const char* shellCommand;  // runs the program as "$0"
        bool directory;            // vysledky.txt is a directory
        int exitCode;
    } cases[] = {
        // One block of 512 bytes: the earlier records fit, the new one (530 bytes) does not.
        {"file-size limit", "ulimit -f 1; exec \"$0\"", false, EFBIG},
        {"a directory in place of the file", "", true, EISDIR},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(results());
        if (c.directory) {
            fs::create_directory(results());
        } else {
            std::ofstream(results(), std::ios::binary) << OLD_RECORDS;
        }
        PtyTerminal terminal = start(c.shellCommand);
        reachSaveQuestion(terminal);
        ASSERT_FALSE(HasFatalFailure());
        terminal.type("a");
        if (!c.directory) {
            ASSERT_TRUE(terminal.waitForText("již existuje")) << terminal.screenText();
            terminal.type("a");  // append
        }
        const auto status = terminal.waitForExit();
        ASSERT_TRUE(status) << "still running";
        EXPECT_TRUE(status->exitedWith(c.exitCode)) << status->describe();
        expectTerminalGivenBack(terminal);
        const std::string report = "jizdoplan: run-time error " + std::to_string(c.exitCode) +
                                   ": vysledky/vysledky.txt: " + std::strerror(c.exitCode);
        EXPECT_TRUE(reportsOneLine(terminal, report)) << report << "\n" << terminal.screenText();
        if (c.directory) {
            EXPECT_TRUE(fs::is_empty(results()));
        } else {
            EXPECT_EQ(fileBytes(results()), OLD_RECORDS);
        }
    }
}

}  // namespace
}  // namespace jizdoplan::e2e
