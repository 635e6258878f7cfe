#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace jizdoplan {

// An unknown option or a wrong number of arguments: the exit code that every program of
// the project gives a command line it cannot take, and no other failure.
inline constexpr int EXIT_USAGE = 64;

// What a program's command line asks for. Every program takes --help (-h) and --version
// (-V); the first of them on the line wins over everything else on it. "--" ends the
// options. Any other word before it that begins with '-' (but "-" alone) is an unknown
// option; the rest are the operands.
struct CommandLine {
    enum class Request { run, help, version, usageError };
    Request request = Request::run;
    std::vector<std::string> operands;  // what the program runs on
    std::string problem;                // why the line cannot be taken, one line
};

CommandLine readCommandLine(int argc, const char* const* argv, std::size_t maxOperands);

// The program's texts for the requests that it answers without running.
struct ProgramTexts {
    std::string_view name;     // as the reports begin: "jizdoplan"
    std::string_view version;  // "1.0"
    std::string_view usage;    // the help, ending with a line end, no line over 79 columns
};

// Answers a request other than run and returns the exit code: the help on standard output
// (0), the name and version on standard output (0), or on standard error the problem and
// where the help is, two lines (EXIT_USAGE). Output that cannot be written is reported on standard
// error and ends with its error number.
int answerCommandLine(const CommandLine& line, const ProgramTexts& texts);

}  // namespace jizdoplan
