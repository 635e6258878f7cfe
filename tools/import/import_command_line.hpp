#pragma once

#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace jizdoplan {

struct ImportRequest {
    std::string feed;                 // a zip archive or a folder
    std::string dir;                  // gets data/ and vysledky/
    std::optional<int> date;          // YYYYMMDD
    std::vector<std::string> routes;  // route ids in line order; empty: all
    bool force = false;               // an existing DIR/data is written over
    bool original = false;            // the original format, not the larger one
    bool verbose = false;             // the full report, not its summary
};

enum class ImportInfo { help, version };

// A command line that the tool cannot take: one line saying why, in Czech.
struct ImportUsageError {
    std::string message;
};

// The arguments after the program's name: options (--date D, --routes LIST, --force,
// --original, --verbose, -h/--help, -V/--version, "--" ending them) anywhere among FEED and DIR; a
// value may also follow its option after "=".
std::variant<ImportRequest, ImportInfo, ImportUsageError> parseImportCommandLine(
    std::span<const char* const> args);

// The short usage that --help prints and a usage error follows with.
const char* importUsageText();

}  // namespace jizdoplan
