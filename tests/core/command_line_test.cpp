/*
 * Runs readCommandLine over a table of argument lists, with one operand allowed, and compares the
 * request, the operands and the problem text it returns. The rows settle which word decides when
 * several compete: a help option beats the faults before it, and of several unknown options the
 * first is reported. After "--" a word counts as an operand even if it looks like an option.
 */
#include "core/command_line.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace jizdoplan {
namespace {

using Request = CommandLine::Request;

TEST(CommandLine, HelpAndVersionWinUnknownOptionsAndExtraOperandsAreUsageErrors) {
    struct Case {
        std::vector<const char*> words;  // after the program's name
        Request request;
        std::vector<std::string> operands;
        // In the table only a usage error fills this, and the operands stay empty for everything
        // but a run.
        std::string problem;
    } cases[] = {
        {{}, Request::run, {}, ""},
        {{"city"}, Request::run, {"city"}, ""},
        {{"-"}, Request::run, {"-"}, ""},  // "-" is a name, not an option
        {{"--help"}, Request::help, {}, ""},
        {{"-h"}, Request::help, {}, ""},
        {{"--version"}, Request::version, {}, ""},
        {{"-V"}, Request::version, {}, ""},
        {{"a", "b", "--bogus", "-h"}, Request::help, {}, ""},
        {{"-V", "--help"}, Request::version, {}, ""},
        {{"--bogus"}, Request::usageError, {}, "neznámá volba „--bogus“"},
        {{"-x", "-y"}, Request::usageError, {}, "neznámá volba „-x“"},
        {{"--helpme"}, Request::usageError, {}, "neznámá volba „--helpme“"},
        {{"a", "b"}, Request::usageError, {}, "příliš mnoho argumentů (nejvýše 1)"},
        {{"a", "-v"}, Request::usageError, {}, "neznámá volba „-v“"},
        // "--" ends the options: what follows is a directory, whatever its name.
        {{"--", "-V"}, Request::run, {"-V"}, ""},
        {{"--", "--"}, Request::run, {"--"}, ""},
        {{"--", "--bogus", "b"}, Request::usageError, {}, "příliš mnoho argumentů (nejvýše 1)"},
        {{"-V", "--", "city"}, Request::version, {}, ""},
        // Shown escaped: a terminal on standard error never gets the raw bytes.
        {{"-\x1b[2J"}, Request::usageError, {}, "neznámá volba „-\\x1B[2J“"},
    };
    for (const Case& c : cases) {
        // Unlike main's argv, this one has no null pointer after the last word, so the parser must
        // stop by the count it is given.
        std::vector<const char*> argv = {"jizdoplan"};
        argv.insert(argv.end(), c.words.begin(), c.words.end());
        std::string shown;
        for (const char* word : c.words) {
            shown += std::string(word) + " ";
        }
        SCOPED_TRACE(shown);
        // The 1 is the largest number of operands accepted, the same 1 that the expected "nejvýše
        // 1" quotes.
        const CommandLine line = readCommandLine(static_cast<int>(argv.size()), argv.data(), 1);
        EXPECT_EQ(line.request, c.request);
        EXPECT_EQ(line.operands, c.operands);
        EXPECT_EQ(line.problem, c.problem);
    }
}

}  // namespace
}  // namespace jizdoplan
