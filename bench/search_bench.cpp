// A whole query - walking times from the coordinates, the search and the reconstruction -
// by the engine and by the literal model of the search, side by side on the same queries.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <random>
#include <vector>

#include "counting_planner.hpp"
#include "literal_model.hpp"
#include "network/line_files.hpp"
#include "network/stop_coordinates.hpp"
#include "network/walk_times.hpp"
#include "network_generator.hpp"
#include "search/route_planner.hpp"

namespace jizdoplan {
namespace {

// Times the engine and the literal model on the same queries, taken from three sets: generated
// stress networks, generated dense networks and the bundled city. Each set is built on first use
// and then kept, and a case points to its network by index within its set. Some benchmarks run a
// whole set and report the time per query; others first find the case the engine takes longest
// over, then time that one case with either side. Both sides compute the walking times anew for
// each query inside the timed loop, so the comparison covers the same work.
constexpr int STRESS_NETWORKS = 20;
constexpr int QUERIES_PER_NETWORK = 10;

// An index rather than a pointer, so a case stays valid while the set's networks vector grows and
// when findSlowest copies it out. It has meaning only together with the set it came from.
struct QueryCase {
    std::size_t network = 0;
    Query query;
};

struct QuerySet {
    std::vector<testing::GeneratedNetwork> networks;
    std::vector<QueryCase> cases;
};

QuerySet& stressSet() {
    // A local static filled by a lambda is built once, on the first call. The benchmark library
    // may enter a benchmark function several times while it settles the iteration count, and this
    // keeps it from generating the networks again.
    static QuerySet set = [] {
        QuerySet made;
        for (int n = 0; n < STRESS_NETWORKS; ++n) {
            // Each network has its own seed, 7000 to 7019, so one can be generated again without
            // the others. Its queries are drawn from the same generator after the network, so they
            // depend on that order.
            std::mt19937 rng(static_cast<std::uint32_t>(7000 + n));
            made.networks.push_back(testing::generateNetwork(rng, testing::NetworkShape::STRESS));
            for (int q = 0; q < QUERIES_PER_NETWORK; ++q) {
                made.cases.push_back(
                    QueryCase{static_cast<std::size_t>(n),
                              testing::generateQuery(rng, testing::NetworkShape::STRESS)});
            }
        }
        return made;
    }();
    return set;
}

// The dense set: 100 generated networks (seeds 8000 to 8099) of four lines of 12 to 21
// segments over the 60 stops in 6 to 14 units square, 10 queries on each at 1.5 to 30 m/s
// with allowances up to 999.
QuerySet& denseSet() {
    static QuerySet set = [] {
        QuerySet made;
        for (int n = 0; n < 100; ++n) {
            std::mt19937 rng(static_cast<std::uint32_t>(8000 + n));
            made.networks.push_back(testing::generateNetwork(rng, testing::NetworkShape::DENSE));
            for (int q = 0; q < 10; ++q) {
                // Ten queries on each of 100 networks make 1000 cases.
                made.cases.push_back(
                    QueryCase{static_cast<std::size_t>(n),
                              testing::generateQuery(rng, testing::NetworkShape::DENSE)});
            }
        }
        return made;
    }();
    return set;
}

// Every origin-destination pair of the bundled city, for each of a few travellers.
QuerySet& citySet() {
    static QuerySet set = [] {
        QuerySet made;
        testing::GeneratedNetwork city;
        Network& network = city.network;
        loadLineFiles(network, JIZDO_SOURCE_DIR);
        city.coords = readStopCoordinates(JIZDO_SOURCE_DIR, network.limits());
        // Stores a copy, so the lines and coordinates have to be loaded before this point.
        made.networks.push_back(city);
        struct Traveller {
            double speed;
            std::uint16_t allowance;
            std::uint16_t departure;
        };
        // Departures are minutes since midnight: 7:30 is 450, 13:00 is 780 and 22:50 is 1370.
        for (const Traveller t : {Traveller{1.5, 15, 7 * 60 + 30}, Traveller{4.0, 30, 13 * 60},
                                  Traveller{0.8, 10, 22 * 60 + 50}}) {
            for (int origin = 1; origin <= MAX_STOPS; ++origin) {
                // Pairs with the same origin and destination are kept, so each traveller adds
                // MAX_STOPS * MAX_STOPS cases.
                for (int destination = 1; destination <= MAX_STOPS; ++destination) {
                    Query query;
                    query.origin = static_cast<std::uint8_t>(origin);
                    query.destination = static_cast<std::uint8_t>(destination);
                    query.walkSpeed = t.speed;
                    query.walkAllowance = t.allowance;
                    query.departure = t.departure;
                    made.cases.push_back(QueryCase{0, query});
                }
            }
        }
        return made;
    }();
    return set;
}

// One planner for the whole run, as the program keeps one; the program's, which counts
// nothing, where the engine is timed.
template <class Planner = RoutePlanner>
struct Engine {
    Planner planner;
    // Overwritten by each run, so the memory for the walking times is reused from query to query.
    WalkTimes walks{};
    Plan run(const testing::GeneratedNetwork& generated, const Query& query) {
        fillWalkTimes(walks, generated.coords, query.walkSpeed, "stop coordinates");
        const Plan plan = planner.plan(generated.network, walks, query);
        // Makes the compiler treat the result as used, so it cannot drop the search as dead work.
        benchmark::DoNotOptimize(plan.journey);
        return plan;
    }
};

// Runs the model with its default options. Unlike Engine it keeps nothing between calls: the
// walking times and the journey are created afresh each time, and that cost is part of what is
// timed.
model::ModelResult runModel(const testing::GeneratedNetwork& generated, const Query& query) {
    WalkTimes walks{};
    fillWalkTimes(walks, generated.coords, query.walkSpeed, "stop coordinates");
    Journey journey;
    const model::ModelResult result =
        model::runModelQuery(generated.network, walks, query, {}, journey);
    benchmark::DoNotOptimize(journey.legs.size());
    return result;
}

// The library multiplies the count by the iterations, divides by the elapsed time and inverts the
// rate, which gives seconds per query: 200 queries over 10 iterations in 4 s come to 4 / 2000 = 2
// ms.
void perQuery(benchmark::State& state, std::size_t queries) {
    state.counters["per_query"] = benchmark::Counter(
        static_cast<double>(queries),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void runEngineOver(benchmark::State& state, QuerySet& set) {
    // Made outside the timed loop, so constructing the planner is not measured and whatever it
    // keeps carries over between iterations.
    Engine<> engine;
    for (auto _ : state) {
        for (const QueryCase& c : set.cases) {
            engine.run(set.networks[c.network], c.query);
        }
    }
    perQuery(state, set.cases.size());
}

void runModelOver(benchmark::State& state, QuerySet& set) {
    for (auto _ : state) {
        for (const QueryCase& c : set.cases) {
            runModel(set.networks[c.network], c.query);
        }
    }
    perQuery(state, set.cases.size());
}

// The query of the set the engine takes longest over, each query timed at its best of five.
QueryCase findSlowest(QuerySet& set) {
    // One engine serves all the cases, so what the planner keeps from earlier queries is there for
    // later ones, as in the timed runs.
    Engine<> engine;
    QueryCase found;
    double longest = 0.0;
    for (const QueryCase& c : set.cases) {
        // Larger than a run could take, so the first repeat replaces it. The minimum of the five
        // drops delays that come from the machine rather than the query.
        double best = 1e9;
        for (int repeat = 0; repeat < 5; ++repeat) {
            const auto start = std::chrono::steady_clock::now();
            engine.run(set.networks[c.network], c.query);
            best = std::min(
                best,
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        }
        // The strict comparison keeps the earlier case on a tie.
        if (best > longest) {
            longest = best;
            found = c;
        }
    }
    return found;
}

// The choice rests on timings and could differ if made again, so it is made once and kept. The
// engine and model benchmarks thus time the same case within a run.
const QueryCase& slowestStressQuery() {
    static const QueryCase slowest = findSlowest(stressSet());
    return slowest;
}

const QueryCase& slowestDenseQuery() {
    static const QueryCase slowest = findSlowest(denseSet());
    return slowest;
}

const QueryCase& slowestCityQuery() {
    static const QueryCase slowest = findSlowest(citySet());
    return slowest;
}

// Attaches the effort of one query to the benchmark's report: the steps of both searches, the
// engine's labels, the legs found and the query itself as a label. It runs the query again on a
// fresh counting planner, so the counts are those of a single run and the timed planner counts
// nothing.
void describe(benchmark::State& state, QuerySet& set, const QueryCase& c) {
    Engine<testing::CountingPlanner> engine;
    const Plan found = engine.run(set.networks[c.network], c.query);
    const model::ModelResult expected = runModel(set.networks[c.network], c.query);
    state.counters["steps"] = static_cast<double>(engine.planner.counts().stepCalls);
    state.counters["model_steps"] = static_cast<double>(expected.stepCalls);
    state.counters["labels"] = static_cast<double>(engine.planner.counts().labelsMade);
    // No journey is reported as 0 legs.
    state.counters["legs"] =
        found.journey == nullptr ? 0.0 : static_cast<double>(found.journey->legs.size());
    // The network number is the index within the set, so network 3 of the stress set is the one
    // from seed 7003. The speed is cut to four characters: 1.500000 shows as 1.50, and 29.990000
    // as 29.9.
    state.SetLabel("network " + std::to_string(c.network) + ", " + std::to_string(c.query.origin) +
                   " -> " + std::to_string(c.query.destination) + " at " +
                   std::to_string(c.query.departure) + ", " +
                   std::to_string(c.query.walkSpeed).substr(0, 4) + " m/s, allowance " +
                   std::to_string(c.query.walkAllowance));
}

void runEngineOn(benchmark::State& state, QuerySet& set, const QueryCase& c) {
    Engine<> engine;
    for (auto _ : state) {
        engine.run(set.networks[c.network], c.query);
    }
    // Comes after the loop, when the timer has stopped, so the extra runs do not count.
    describe(state, set, c);
}

void runModelOn(benchmark::State& state, QuerySet& set, const QueryCase& c) {
    for (auto _ : state) {
        runModel(set.networks[c.network], c.query);
    }
    // The same report as for the engine, so both rows of a pair show the same label and step
    // counts side by side.
    describe(state, set, c);
}

void BM_StressEngine(benchmark::State& state) { runEngineOver(state, stressSet()); }
void BM_StressModel(benchmark::State& state) { runModelOver(state, stressSet()); }
// The arguments are evaluated before runEngineOn starts its loop, so building the set and looking
// for the slowest case stay out of the timing. Their order does not matter, since
// slowestStressQuery fetches the set itself.
void BM_StressSlowestEngine(benchmark::State& state) {
    runEngineOn(state, stressSet(), slowestStressQuery());
}
// Times the case on which the engine was slowest, which need not be the model's own slowest.
void BM_StressSlowestModel(benchmark::State& state) {
    runModelOn(state, stressSet(), slowestStressQuery());
}
void BM_DenseEngine(benchmark::State& state) { runEngineOver(state, denseSet()); }
void BM_DenseModel(benchmark::State& state) { runModelOver(state, denseSet()); }
void BM_DenseSlowestEngine(benchmark::State& state) {
    runEngineOn(state, denseSet(), slowestDenseQuery());
}
void BM_DenseSlowestModel(benchmark::State& state) {
    runModelOn(state, denseSet(), slowestDenseQuery());
}
void BM_CityEngine(benchmark::State& state) { runEngineOver(state, citySet()); }
void BM_CityModel(benchmark::State& state) { runModelOver(state, citySet()); }
void BM_CitySlowestEngine(benchmark::State& state) {
    runEngineOn(state, citySet(), slowestCityQuery());
}
void BM_CitySlowestModel(benchmark::State& state) {
    runModelOn(state, citySet(), slowestCityQuery());
}

// Benchmarks over a whole set report in milliseconds, those on a single query in microseconds.
BENCHMARK(BM_StressEngine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StressModel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StressSlowestEngine)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StressSlowestModel)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DenseEngine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DenseModel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DenseSlowestEngine)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DenseSlowestModel)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CityEngine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CityModel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CitySlowestEngine)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CitySlowestModel)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace jizdoplan

BENCHMARK_MAIN();
