// The search on the network of a data directory, an imported town say: per-query cost of
// random queries between its stops, as the program would plan them.
//
//     build/release/bench/jizdo_directory_queries DIR [queries]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

#include "core/day_minutes.hpp"
#include "planning/planning_core.hpp"

namespace jizdoplan {
namespace {

// Loads the network of a data directory, times random queries on it one by one and prints a single
// line of figures. main hands the directory and the query count to run, which keeps one
// PlanningCore throughout, so work the planner does only once falls on the first query. That query
// is timed apart, and the rest are sorted for the median and the slowest. The seed is fixed, so
// repeated runs ask the same queries.
int uniform(std::mt19937& rng, int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(rng);
}

int run(const char* baseDir, int queries) {
    PlanningCore planning{std::filesystem::path(baseDir)};
    planning.loadLines();
    const int stops = planning.network().stopCount();
    std::mt19937 rng(2027);
    std::vector<double> micros;
    double first = 0;
    int found = 0;
    // Runs one round more than queries: round 0 only fills first, so micros ends with exactly
    // queries timings and found counts the same rounds.
    for (int i = 0; i <= queries; ++i) {
        Query query;
        query.origin = static_cast<StopNo>(uniform(rng, 1, stops));
        query.destination = static_cast<StopNo>(uniform(rng, 1, stops));
        query.walkSpeed = 1.5;
        query.walkAllowance = static_cast<std::uint16_t>(uniform(rng, 0, 15));
        // Minutes since midnight, 300 to 1320 with both ends included.
        query.departure =
            static_cast<std::uint16_t>(uniform(rng, 5 * MINUTES_PER_HOUR, 22 * MINUTES_PER_HOUR));
        const auto started = std::chrono::steady_clock::now();
        const auto journey = planning.plan(query);
        const auto ended = std::chrono::steady_clock::now();
        const double took = std::chrono::duration<double, std::micro>(ended - started).count();
        if (i == 0) {
            first = took;  // reads the coordinates and derives the tables
            continue;
        }
        micros.push_back(took);
        found += journey ? 1 : 0;
    }
    // Ascending order puts the slowest last and the median at size / 2, the upper of the two
    // middle values when the count is even.
    std::sort(micros.begin(), micros.end());
    double sum = 0;
    for (const double m : micros) {
        sum += m;
    }
    std::printf(
        "%d stops, %d lines: first query %.0f µs; %d queries: median %.0f µs, mean %.0f "
        "µs, slowest %.0f µs; found %d\n",
        stops, planning.network().lineCount(), first, queries, micros[micros.size() / 2],
        sum / static_cast<double>(micros.size()), micros.back(), found);
    return 0;
}

}  // namespace
}  // namespace jizdoplan

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: jizdo_directory_queries DIR [queries]\n");
        return 64;
    }
    return jizdoplan::run(argv[1], argc > 2 ? std::atoi(argv[2]) : 1000);
}
