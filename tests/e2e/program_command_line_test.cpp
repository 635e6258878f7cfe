// The program's command line: the help, the version and the usage error come without a
// terminal; a directory given runs the program on that directory's network.
#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "core/command_line.hpp"
#include "network/data_file.hpp"
#include "program_run.hpp"
#include "shell/usage.hpp"

namespace jizdoplan::e2e {
namespace {

// Standard output and standard error of one run, apart.
struct Streams {
    std::optional<ExitStatus> status;
    std::string output;
    std::string errors;
};

Streams runApart(const std::vector<std::string>& arguments) {
    std::vector<std::string> toOutput = {"/bin/sh", "-c", "exec \"$0\" \"$@\" 2>/dev/null",
                                         programCommand().front()};
    std::vector<std::string> toErrors = {"/bin/sh", "-c", "exec \"$0\" \"$@\" 2>&1 >/dev/null",
                                         programCommand().front()};
    toOutput.insert(toOutput.end(), arguments.begin(), arguments.end());
    toErrors.insert(toErrors.end(), arguments.begin(), arguments.end());
    const PipedRun output = runWithoutTerminal(toOutput);
    const PipedRun errors = runWithoutTerminal(toErrors);
    return {output.status, output.output, errors.output};
}

// Without a terminal (standard input is /dev/null), so an answer that touched it would
// end with 25 instead.
TEST(ProgramCommandLine, AnswersHelpVersionAndUsageErrorsWithoutATerminal) {
    const std::string usage(USAGE);
    const std::string more = "Více informací: jizdoplan --help\n";
    struct Case {
        std::vector<std::string> arguments;
        int exitCode;
        std::string output;
        std::string errors;
    } cases[] = {
        {{"--help"}, 0, usage, ""},
        {{"-h"}, 0, usage, ""},
        {{"some-dir", "--help"}, 0, usage, ""},
        {{"--version"}, 0, "jizdoplan " JIZDO_VERSION "\n", ""},
        {{"-V"}, 0, "jizdoplan " JIZDO_VERSION "\n", ""},
        // The reason and where to read more, not the whole help.
        {{"--bogus"}, EXIT_USAGE, "", "jizdoplan: neznámá volba „--bogus“\n" + more},
        {{"one", "two"}, EXIT_USAGE, "", "jizdoplan: příliš mnoho argumentů (nejvýše 1)\n" + more},
        {{"--", "--help"},
         ENOTTY,
         "",
         "jizdoplan: chyba za běhu 25: standardní vstup není terminál\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.front());
        const Streams run = runApart(c.arguments);
        ASSERT_TRUE(run.status) << "still running";
        EXPECT_TRUE(run.status->exitedWith(c.exitCode)) << run.status->describe();
        EXPECT_EQ(run.output, c.output);
        EXPECT_EQ(run.errors, c.errors);
    }
}

// The help names every data file the program reads, the optional ones too.
TEST(ProgramCommandLine, TheHelpNamesEveryDataFile) {
    const std::string usage(USAGE);
    for (const char* name : DATA_FILE_NAMES) {
        EXPECT_NE(usage.find("  data/" + std::string(name)), std::string::npos) << name;
    }
}

TEST(ProgramCommandLine, ADirectoryGivenIsWhereTheNetworkIsReadAndTheRouteSaved) {
    const SessionDir dir;
    const SessionDir elsewhere;  // where it starts: its own network is left alone
    const std::string record = dir.queryToolOutput({QUERY});
    std::vector<std::string> command = programCommand();
    command.push_back(dir.base().string());
    PtyTerminal terminal(command, elsewhere.terminal(80, 25));
    ASSERT_TRUE(reachSaveQuestion(terminal)) << terminal.screenText();
    terminal.type("a");
    ASSERT_TRUE(terminal.waitForText("Pokračovat dalším hledáním? (A/N)")) << terminal.screenText();
    terminal.type("n");
    EXPECT_EQ(normalEndDiffers(terminal), "");
    EXPECT_EQ(fileBytes(dir.resultsFile()), record);
    EXPECT_FALSE(std::filesystem::exists(elsewhere.resultsFile()));
}

}  // namespace
}  // namespace jizdoplan::e2e
