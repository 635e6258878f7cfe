/*
 * Keeps an error number beside the exception's message and joins both into the report line, which
 * alone gets its own line end unescaped.
 */
#include "core/run_time_error.hpp"

#include "core/shown_bytes.hpp"

namespace jizdoplan {

RunTimeError::RunTimeError(int errorNumber, const std::string& what)
    : std::runtime_error(what), errorNumber_(errorNumber) {}

std::string runTimeReport(std::string_view program, const RunTimeError& error) {
    return std::string(program) + ": chyba za běhu " + std::to_string(error.errorNumber()) + ": " +
           shownMessage(error.what()) + "\n";
}

}  // namespace jizdoplan
