// Jizdoplan: the route finder in the terminal, on the network in DIR/data (DIR is the
// command line's one argument, or the current directory).
#include <cstdio>
#include <filesystem>

#include "core/command_line.hpp"
#include "core/run_time_error.hpp"
#include "shell/program_context.hpp"
#include "shell/program_flow.hpp"
#include "shell/unusable_files.hpp"
#include "shell/usage.hpp"
#include "ui/terminal_device.hpp"

int main(int argc, char** argv) {
    const jizdoplan::CommandLine line = jizdoplan::readCommandLine(argc, argv, 1);
    if (line.request != jizdoplan::CommandLine::Request::run) {
        // Answered without touching the terminal.
        return jizdoplan::answerCommandLine(line, {"jizdoplan", JIZDO_VERSION, jizdoplan::USAGE});
    }
    const std::filesystem::path baseDir = line.operands.empty() ? "." : line.operands.front();
    try {
        jizdoplan::refuseUnusableFiles(baseDir);
        // Leaving this block gives the terminal back, before any report is written.
        jizdoplan::TerminalDevice device;
        jizdoplan::ProgramContext context(device, baseDir);
        return jizdoplan::runProgram(context);
    } catch (const jizdoplan::RunTimeError& error) {
        std::fprintf(stderr, "jizdoplan: chyba za běhu %d: %s\n", error.errorNumber(),
                     error.what());
        return error.errorNumber();
    }
}
