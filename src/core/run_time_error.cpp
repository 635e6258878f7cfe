/*
 * Hands the text to std::runtime_error and keeps the number beside it.
 */
#include "core/run_time_error.hpp"

namespace jizdoplan {

RunTimeError::RunTimeError(int errorNumber, const std::string& what)
    : std::runtime_error(what), errorNumber_(errorNumber) {}

}  // namespace jizdoplan
