#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace jizdoplan {

// Error numbers of the run-time error stop; the number becomes the exit code.
// A failed open carries the operating system's errno instead.
inline constexpr int ERR_INVALID_NUMERIC_FORMAT = 106;
inline constexpr int ERR_DIVISION_BY_ZERO = 200;
inline constexpr int ERR_INVALID_FLOAT_OPERATION = 207;
// Data files outside the model's limits; above every errno so no other failure uses it.
inline constexpr int ERR_BAD_DATA = 150;
// A file the program opens by name that is a FIFO, a device or a socket.
inline constexpr int ERR_NOT_REGULAR_FILE = 151;
inline constexpr int ERR_CTRL_BREAK = 255;

// The one failure that stops the program. Only main catches it: it gives the terminal
// back, writes what() as a one-line report to standard error and exits with errorNumber().
class RunTimeError : public std::runtime_error {
public:
    RunTimeError(int errorNumber, const std::string& what);
    int errorNumber() const noexcept { return errorNumber_; }

private:
    int errorNumber_;
};

// The one-line report of the error that main writes to standard error, with its line end:
// "<program>: chyba za běhu <number>: <what>", the message shown by shownMessage, so that no
// name in it reaches the terminal raw.
std::string runTimeReport(std::string_view program, const RunTimeError& error);

}  // namespace jizdoplan
