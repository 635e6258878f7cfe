// Jizdoplan: the route finder in the terminal, on the network in ./data.
#include <cstdio>

#include "core/run_time_error.hpp"
#include "shell/program_context.hpp"
#include "shell/program_flow.hpp"
#include "shell/unusable_files.hpp"
#include "ui/terminal_device.hpp"

int main() {
    try {
        jizdoplan::refuseUnusableFiles(".");
        // Leaving this block gives the terminal back, before any report is written.
        jizdoplan::TerminalDevice device;
        jizdoplan::ProgramContext context(device);
        return jizdoplan::runProgram(context, ".");
    } catch (const jizdoplan::RunTimeError& error) {
        std::fprintf(stderr, "jizdoplan: run-time error %d: %s\n", error.errorNumber(),
                     error.what());
        return error.errorNumber();
    }
}
