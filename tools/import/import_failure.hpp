#pragma once

#include <sysexits.h>

#include <string>

#include "core/run_time_error.hpp"

namespace jizdoplan {

// A feed that cannot be read as GTFS, or that the options do not fit: a missing file or
// column, a row or value that cannot be read, bytes that are not UTF-8, an unknown route, a
// day without service.
inline constexpr int EXIT_BAD_FEED = EX_DATAERR;
// DIR/data exists and --force was not given.
inline constexpr int EXIT_DATA_EXISTS = EX_CANTCREAT;

// Each stops the import before anything is written; main reports what() and exits with
// the number. A network beyond the model's limits (stops, lines, segments, distances,
// minutes) gives ERR_BAD_DATA, as a data file beyond them does in the program.
[[noreturn]] inline void refuseFeed(const std::string& what) {
    throw RunTimeError(EXIT_BAD_FEED, what);
}
[[noreturn]] inline void refuseLimit(const std::string& what) {
    throw RunTimeError(ERR_BAD_DATA, what);
}

}  // namespace jizdoplan
