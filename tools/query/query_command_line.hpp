#pragma once

#include <optional>
#include <span>
#include <string>
#include <variant>

#include "tools/query/answer_formats.hpp"

namespace jizdoplan {

// What the tool's command line asks for.
struct QueryToolRequest {
    enum class Kind { answer, matrix, stops, help, version };
    // What a query line asks: its route, its options (--alternatives), or the latest
    // departure arriving by its time (--arrive-by).
    enum class Question { route, options, arriveBy };
    Kind kind = Kind::answer;
    Question question = Question::route;
    AnswerStyle style;
    std::string baseDir;
    std::string input;      // the query file, "-" for standard input
    std::string traveller;  // --matrix: speed, allowance, hour and minute
    bool names = false;     // --names: the matrix names its stops
    // --stops DIR [TEXT]: the stops whose names TEXT finds, every stop without it.
    std::optional<std::string> stopsText;
};

// A command line the tool cannot take, with the one-line reason (Czech).
struct QueryUsageError {
    std::string problem;
};

// The arguments after the program's name. --help (-h) and --version (-V) win over
// everything else on the line; "--" ends the options.
std::variant<QueryToolRequest, QueryUsageError> readQueryCommandLine(
    std::span<const char* const> args);

// The help, in Czech, ending with a line end.
extern const char* const QUERY_USAGE;

}  // namespace jizdoplan
