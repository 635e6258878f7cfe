#pragma once

#include <optional>
#include <span>
#include <string>
#include <variant>

namespace jizdoplan {

// What the map shows on top of the network.
enum class MapKind {
    network,  // the network alone
    route,    // the route of one query
    reach,    // every stop by its earliest arrival from one origin
};

struct MapRequest {
    MapKind kind = MapKind::network;
    std::string queryText;               // the entries after --route or --reach
    std::string baseDir;                 // holds data/
    std::optional<std::string> outPath;  // standard output when absent
    // --option N: the route drawn is the query's option N (1 the earliest arrival, see
    // journey_options.hpp); with --route only.
    std::optional<int> option;
};

enum class InfoRequest { help, version };

// A command line that asks for nothing the tool does: one line saying why, in Czech.
struct UsageError {
    std::string message;
};

// The arguments after the program's name: options (--route Q, --reach Q, --option N, -h/--help,
// -V/--version, "--" ending them) anywhere among the directory and the optional output.
std::variant<MapRequest, InfoRequest, UsageError> parseMapCommandLine(
    std::span<const char* const> args);

// The short usage that --help prints and a usage error follows with.
const char* mapUsageText();

}  // namespace jizdoplan
