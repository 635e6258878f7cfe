// jizdo_literal_query DIR FILE: the reference that jizdoplan-query is timed against. It
// answers a query file as the query tool does, byte for byte on standard output, but in
// the plainest way: the line files read once, the stop coordinates read again for every
// query, and the search done by the literal model of the search's steps.
#include <cstdio>
#include <fstream>
#include <string>
#include <variant>

#include "core/no_route_text.hpp"
#include "core/query_line.hpp"
#include "core/run_time_error.hpp"
#include "literal_model.hpp"
#include "network/line_files.hpp"
#include "network/walk_times.hpp"
#include "present/results_record.hpp"
#include "search/search_state.hpp"

namespace {

int answerQueries(const std::filesystem::path& dir, const char* fileName) {
    using namespace jizdoplan;
    std::ifstream file(fileName, std::ios::binary);
    if (!file) {
        std::fprintf(stderr, "jizdo_literal_query: %s cannot be opened\n", fileName);
        return 1;
    }
    Network network;
    loadLineFiles(network, dir);

    int exitCode = 0;
    for (std::string line; std::getline(file, line);) {
        if (line.find_first_not_of(" \t\r") == std::string::npos) {
            continue;
        }
        const auto parsed = readQueryLine(line);
        if (std::holds_alternative<LineRefusal>(parsed)) {
            exitCode = 1;
            continue;
        }
        const Query& query = std::get<Query>(parsed);
        WalkTimes walks{};
        computeWalkTimes(walks, query.walkSpeed, dir);
        Journey journey;
        const bool found =
            model::runModelQuery(network, walks, query, {}, journey).bestTime < NO_TIME;
        const std::string record =
            found ? routeRecord(journey, query) : std::string(NO_ROUTE_TEXT) + "\r\n";
        std::fwrite(record.data(), 1, record.size(), stdout);
    }
    return exitCode;
}

}  // namespace

// Any exception but the run-time error is a fault of the tool, left to end it as uncaught.
// NOLINTNEXTLINE(bugprone-exception-escape)
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: jizdo_literal_query DIR FILE\n");
        return 2;
    }
    try {
        return answerQueries(argv[1], argv[2]);
    } catch (const jizdoplan::RunTimeError& error) {
        std::fprintf(stderr, "jizdo_literal_query: run-time error %d: %s\n", error.errorNumber(),
                     error.what());
        return error.errorNumber();
    }
}
