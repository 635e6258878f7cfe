/*
 * Picks where the query text comes from: standard input for "-", otherwise the named file.
 */
#include "tools/query/query_input.hpp"

#include <unistd.h>

#include "network/data_file.hpp"

namespace jizdoplan {

std::string readQueryInput(const std::string& name) {
    if (name == "-") {
        return readDataStream(STDIN_FILENO, "standardní vstup");
    }
    return readInputFile(name);
}

}  // namespace jizdoplan
