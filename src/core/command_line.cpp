/*
 * Turns the argument vector into a request, then answers any request but run. The reader gathers
 * operands and the first problem word by word and judges them only after the last word, so a later
 * --help still wins over an earlier mistake. The answerer chooses text, stream and exit code by
 * request and writes in one place, where a failed write replaces the exit code.
 */
#include "core/command_line.hpp"

#include <cerrno>
#include <cstdio>

#include "core/shown_bytes.hpp"
#include "core/system_error_text.hpp"

namespace jizdoplan {

namespace {
// The size test makes a lone "-" an operand and keeps front() off an empty word.
bool isOption(std::string_view word) { return word.size() > 1 && word.front() == '-'; }
}  // namespace

CommandLine readCommandLine(int argc, const char* const* argv, std::size_t maxOperands) {
    CommandLine line;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view word = argv[i];
        if (optionsEnded || !isOption(word)) {
            line.operands.emplace_back(word);
        } else if (word == "--") {
            optionsEnded = true;
        } else if (word == "--help" || word == "-h") {
            return {CommandLine::Request::help, {}, {}};
        } else if (word == "--version" || word == "-V") {
            return {CommandLine::Request::version, {}, {}};
        } else if (line.problem.empty()) {
            line.problem = "neznámá volba „" + shownBytes(word) + "“";
        }
    }
    // An unknown option is reported ahead of surplus operands.
    if (line.problem.empty() && line.operands.size() > maxOperands) {
        line.problem = "příliš mnoho argumentů (nejvýše " + std::to_string(maxOperands) + ")";
    }
    if (!line.problem.empty()) {
        line.request = CommandLine::Request::usageError;
        line.operands.clear();
    }
    return line;
}

int answerCommandLine(const CommandLine& line, const ProgramTexts& texts) {
    std::string text;
    std::FILE* stream = stdout;
    int exitCode = 0;
    switch (line.request) {
        case CommandLine::Request::help:
            text = texts.usage;
            break;
        case CommandLine::Request::version:
            text = std::string(texts.name) + " " + std::string(texts.version) + "\n";
            break;
        case CommandLine::Request::usageError:
            text = std::string(texts.name) + ": " + line.problem +
                   "\nVíce informací: " + std::string(texts.name) + " --help\n";
            stream = stderr;
            exitCode = EXIT_USAGE;
            break;
        case CommandLine::Request::run:
            // Nothing is written here, and help returns 0 too, so the caller must look at the
            // request itself.
            return 0;
    }
    // Cleared so that an older error is not reported; fflush is checked because fputs may only
    // have filled the buffer.
    errno = 0;
    if (std::fputs(text.c_str(), stream) < 0 || std::fflush(stream) != 0) {
        const int error = errno != 0 ? errno : EIO;
        std::fprintf(stderr, "%.*s: nelze zapsat výstup: %s\n", static_cast<int>(texts.name.size()),
                     texts.name.data(), systemErrorText(error).c_str());
        return error;
    }
    return exitCode;
}

}  // namespace jizdoplan
