// Jizdoplan: the route finder in the terminal, on the network in DIR/data (DIR is the
// command line's one argument, or the current directory); --by-rides lists routes ride by
// ride.
#include <cstdio>
#include <filesystem>
#include <string_view>
#include <vector>

#include "core/command_line.hpp"
#include "core/run_time_error.hpp"
#include "shell/program_context.hpp"
#include "shell/program_flow.hpp"
#include "shell/unusable_files.hpp"
#include "shell/usage.hpp"
#include "ui/terminal_device.hpp"

int main(int argc, char** argv) {
    // The program's one option of its own, taken out before the common options are read.
    std::vector<const char*> words(argv, argv + argc);
    const bool byRides = std::erase(words, std::string_view(jizdoplan::BY_RIDES_OPTION)) > 0;
    const jizdoplan::CommandLine line =
        jizdoplan::readCommandLine(static_cast<int>(words.size()), words.data(), 1);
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
        context.listByRides = byRides;
        return jizdoplan::runProgram(context);
    } catch (const jizdoplan::RunTimeError& error) {
        std::fputs(jizdoplan::runTimeReport("jizdoplan", error).c_str(), stderr);
        return error.errorNumber();
    }
}
