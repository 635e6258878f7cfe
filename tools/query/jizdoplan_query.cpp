// jizdoplan-query DIR FILE: answers the queries of FILE on the network in DIR/data, one
// per line, for scripts and for checking data. For each query it writes to standard output
// exactly what saving the found route would append to the results file, or the no-route
// line; a line the form would refuse is reported on standard error.
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <string>
#include <variant>

#include "core/query_line.hpp"
#include "core/run_time_error.hpp"
#include "network/line_files.hpp"
#include "network/walk_times.hpp"
#include "present/results_file.hpp"
#include "search/route_planner.hpp"
#include "ui/cp852.hpp"

namespace {

constexpr int EXIT_USAGE = 2;
constexpr int EXIT_REFUSED_LINE = 1;

void writeOut(std::string_view bytes) {
    if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size()) {
        throw jizdoplan::RunTimeError(EIO, "standard output: write failed");
    }
}

int answerQueries(const std::filesystem::path& dir, const char* fileName) {
    using namespace jizdoplan;
    std::ifstream file(fileName, std::ios::binary);
    if (!file) {
        throw RunTimeError(errno != 0 ? errno : ENOENT,
                           std::string(fileName) + ": cannot be opened");
    }
    Network network;
    RoutePlanner planner;
    loadLineFiles(network, dir);

    static constexpr auto NO_ROUTE = "Cesta podle vašich požadavků neexistuje!"_cp852;
    int exitCode = 0;
    int lineNumber = 0;
    for (std::string line; std::getline(file, line);) {
        ++lineNumber;
        if (line.find_first_not_of(" \t\r") == std::string::npos) {
            continue;
        }
        const auto parsed = readQueryLine(line);
        if (const auto* refused = std::get_if<LineRefusal>(&parsed)) {
            std::fprintf(stderr, "%s:%d: %s \"%s\": %s\n", fileName, lineNumber,
                         std::string(refused->title).c_str(), refused->entry.c_str(),
                         refused->reason.c_str());
            exitCode = EXIT_REFUSED_LINE;
            continue;
        }
        const Query& query = std::get<Query>(parsed);
        computeWalkTimes(network, query.walkSpeed, dir);
        const Plan plan = planner.plan(network, query);
        if (plan.route != nullptr) {
            writeOut(routeRecord(*plan.route, query));
        } else {
            writeOut(NO_ROUTE);
            writeOut("\r\n");
        }
    }
    std::fflush(stdout);
    return exitCode;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: jizdoplan-query DIR FILE\n");
        return EXIT_USAGE;
    }
    try {
        return answerQueries(argv[1], argv[2]);
    } catch (const jizdoplan::RunTimeError& error) {
        std::fprintf(stderr, "jizdoplan-query: run-time error %d: %s\n", error.errorNumber(),
                     error.what());
        return error.errorNumber();
    }
}
