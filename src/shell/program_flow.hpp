#pragma once

#include <filesystem>

#include "shell/program_context.hpp"

namespace jizdoplan {

// The whole run: title, resolution, the line files, then one query after another until
// the traveller declines, and the farewell. The data and results directories are below
// baseDir. Returns the exit code of a normal end; failures leave as RunTimeError.
int runProgram(ProgramContext& context);

}  // namespace jizdoplan
