// jizdo_town_bench [MODEL_QUERIES [MODEL_LABELS]]: the engine against the literal model of the
// search, in process, on the dense generated set of the original format and on generated
// towns of 150 to 3,000 stops (tests/search/network_generator.*), 1,000 queries a set. Each
// query is timed alone (steady clock): the engine's median, 90th percentile, slowest and mean
// per query, with the walking times of the set's speed built once beforehand, as the program
// keeps them per speed. The literal model answers the first MODEL_QUERIES queries of each set
// (default 20) on the same walking times; a query that makes more than MODEL_LABELS labels
// (default 3,000,000; 0 for no limit) is given up, and its time until then counts as a lower
// bound, so that the ratio is one too ("at least").
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "literal_model.hpp"
#include "network/walk_times.hpp"
#include "network_generator.hpp"
#include "search/route_planner.hpp"

namespace jizdoplan {
namespace {

constexpr int QUERIES = 1000;

struct QuerySet {
    std::string name;
    Network network;
    std::vector<StopCoord> coords;
    CoordinateUnit unit = CoordinateUnit::MAP_UNITS;
    std::vector<Query> queries;
};

// The dense set: networks of seeds 8000.. (DENSE), 10 queries on each, each at its own speed.
std::vector<QuerySet> denseSets() {
    std::vector<QuerySet> sets;
    for (int n = 0; n < QUERIES / 10; ++n) {
        std::mt19937 rng(static_cast<std::uint32_t>(8000 + n));
        testing::GeneratedNetwork generated =
            testing::generateNetwork(rng, testing::NetworkShape::DENSE);
        QuerySet set{"dense 60/4",
                     std::move(generated.network),
                     std::vector<StopCoord>(generated.coords.begin(), generated.coords.end()),
                     CoordinateUnit::MAP_UNITS,
                     {}};
        for (int q = 0; q < 10; ++q) {
            set.queries.push_back(testing::generateQuery(rng, testing::NetworkShape::DENSE));
        }
        sets.push_back(std::move(set));
    }
    return sets;
}

// A town of the seed, 1,000 queries between any two stops at any minute of the day, walking
// at 1.5 m/s with an allowance of 0 to 15 minutes.
QuerySet townSet(int stops, int lines, std::uint32_t seed) {
    std::mt19937 rng(seed);
    testing::GeneratedTown town = testing::generateTown(rng, stops, lines);
    QuerySet set{"town " + std::to_string(stops) + "/" + std::to_string(lines),
                 std::move(town.network),
                 std::move(town.coords),
                 CoordinateUnit::METRES,
                 {}};
    std::uniform_int_distribution<int> stop(1, stops);
    std::uniform_int_distribution<int> allowance(0, 15);
    std::uniform_int_distribution<int> minute(0, MINUTES_PER_DAY - 1);
    for (int q = 0; q < QUERIES; ++q) {
        Query query;
        query.origin = static_cast<StopNo>(stop(rng));
        query.destination = static_cast<StopNo>(stop(rng));
        query.walkSpeed = 1.5;
        query.walkAllowance = static_cast<std::uint16_t>(allowance(rng));
        query.departure = static_cast<std::uint16_t>(minute(rng));
        set.queries.push_back(query);
    }
    return set;
}

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

struct Figures {
    std::string name;
    int stops = 0;
    std::vector<double> engine;   // seconds, per query
    double modelSeconds = 0.0;    // over the model's queries
    double engineOnModels = 0.0;  // the engine's time on the same queries
    int modelQueries = 0;
    int modelGaveUp = 0;
    std::uint64_t modelLabels = 0;
};

// The engine on every query of the sets, then the model on the first `modelQueries`.
Figures measure(const std::vector<QuerySet>& sets, int modelQueries, std::uint64_t modelLabels) {
    Figures figures;
    figures.name = sets.front().name;
    figures.stops = sets.front().network.stopCount();
    RoutePlanner planner;
    int modelled = 0;
    for (const QuerySet& set : sets) {
        double lastSpeed = -1.0;
        WalkTimes walks;
        for (const Query& query : set.queries) {
            if (query.walkSpeed != lastSpeed) {
                walks = WalkTimes(set.coords, query.walkSpeed, set.unit, "coordinates");
                lastSpeed = query.walkSpeed;
                // The tables of the network and the speed, derived once as the program does.
                Query first = query;
                first.destination = first.origin;
                planner.plan(set.network, walks, first);
            }
            const auto start = std::chrono::steady_clock::now();
            const Plan plan = planner.plan(set.network, walks, query);
            const double seconds = secondsSince(start);
            figures.engine.push_back(seconds);
            if (plan.journey != nullptr && plan.journey->legs.size() > 100000) {
                std::abort();  // keeps the plan from being optimised away
            }
            if (modelled < modelQueries) {
                const model::ModelWalkTimes modelWalks(walks);
                model::ModelOptions options;
                options.mostLabels = modelLabels;
                // A conservative ratio: the literal model without its slot-by-slot scans.
                options.literalScans = set.unit == CoordinateUnit::MAP_UNITS;
                Journey journey;
                const auto modelStart = std::chrono::steady_clock::now();
                const model::ModelResult result =
                    model::runModelQuery(set.network, modelWalks, query, options, journey);
                figures.modelSeconds += secondsSince(modelStart);
                figures.engineOnModels += seconds;
                figures.modelGaveUp += result.gaveUp ? 1 : 0;
                figures.modelLabels += result.gaveUp ? modelLabels : result.labelsMade;
                if (!result.gaveUp && result.bestTime != plan.arrival) {
                    std::fprintf(stderr, "jizdo_town_bench: %s: the engine and the model differ\n",
                                 set.name.c_str());
                    std::exit(1);
                }
                ++modelled;
            }
        }
    }
    figures.modelQueries = modelled;
    return figures;
}

double quantile(std::vector<double> values, double q) {
    std::sort(values.begin(), values.end());
    const auto at =
        static_cast<std::size_t>(std::lround(q * static_cast<double>(values.size() - 1)));
    return values[at];
}

void print(const Figures& f) {
    double total = 0.0;
    for (const double s : f.engine) {
        total += s;
    }
    const double mean = total / static_cast<double>(f.engine.size());
    const double ratio = f.modelSeconds / f.engineOnModels;
    std::printf(
        "| %s | %zu | %.1f µs | %.1f µs | %.2f ms | %.1f µs | %d%s | %.1f ms | %s%.0f × |\n",
        f.name.c_str(), f.engine.size(), quantile(f.engine, 0.5) * 1e6,
        quantile(f.engine, 0.9) * 1e6, quantile(f.engine, 1.0) * 1e3, mean * 1e6, f.modelQueries,
        f.modelGaveUp > 0 ? (" (" + std::to_string(f.modelGaveUp) + " given up)").c_str() : "",
        f.modelSeconds * 1e3 / f.modelQueries, f.modelGaveUp > 0 ? "≥ " : "", ratio);
    std::fflush(stdout);
}

}  // namespace
}  // namespace jizdoplan

int main(int argc, char** argv) {
    using namespace jizdoplan;
    const int modelQueries = argc > 1 ? std::atoi(argv[1]) : 20;
    const std::uint64_t modelLabels = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 3'000'000;
    std::printf(
        "| Set | Queries | Engine median | 90 %% | Slowest | Mean | Model queries | "
        "Model mean | Engine faster |\n");
    std::printf("|---|---|---|---|---|---|---|---|---|\n");
    print(measure(denseSets(), modelQueries, modelLabels));
    struct Size {
        int stops;
        int lines;
    };
    for (const Size size : {Size{150, 25}, Size{400, 60}, Size{1000, 120}, Size{3000, 300}}) {
        print(measure({townSet(size.stops, size.lines, static_cast<std::uint32_t>(size.stops))},
                      modelQueries, modelLabels));
    }
    return 0;
}
