// The two answers built on the search over every origin-destination pair of the bundled
// city: the options that walk less for arriving later, and the latest departure that
// arrives by a time, scanned with the search pruned by that time and the plain way; the
// plan alone for scale.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "network/line_files.hpp"
#include "network/stop_coordinates.hpp"
#include "network/walk_times.hpp"
#include "planning/arrive_by.hpp"
#include "planning/journey_options.hpp"
#include "planning/plain_latest_departure.hpp"
#include "search/route_planner.hpp"

namespace jizdoplan {
namespace {

// The city's pairs for one traveller, 1.5 m/s with 15 minutes on foot, leaving (or, for
// the latest departure, arriving) at 7:30, and the walking times of that speed.
struct CityPairs {
    Network network;
    WalkTimes walks{};
    std::vector<Query> queries;

    CityPairs() {
        loadLineFiles(network, JIZDO_SOURCE_DIR);
        fillWalkTimes(walks, readStopCoordinates(JIZDO_SOURCE_DIR, network.limits()), 1.5,
                      "stop coordinates");
        for (int origin = 1; origin <= MAX_STOPS; ++origin) {
            for (int destination = 1; destination <= MAX_STOPS; ++destination) {
                Query query;
                query.origin = static_cast<std::uint8_t>(origin);
                query.destination = static_cast<std::uint8_t>(destination);
                query.walkSpeed = 1.5;
                query.walkAllowance = 15;
                query.departure = 7 * 60 + 30;
                queries.push_back(query);
            }
        }
    }
};

const CityPairs& city() {
    static const CityPairs pairs;
    return pairs;
}

void perPair(benchmark::State& state) {
    state.counters["per_pair"] = benchmark::Counter(
        static_cast<double>(city().queries.size()),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_CityPlan(benchmark::State& state) {
    RoutePlanner planner;
    for (auto _ : state) {
        for (const Query& query : city().queries) {
            benchmark::DoNotOptimize(planner.plan(city().network, city().walks, query).journey);
        }
    }
    perPair(state);
}

void BM_CityOptions(benchmark::State& state) {
    RoutePlanner planner;
    std::size_t options = 0;
    for (auto _ : state) {
        options = 0;
        for (const Query& query : city().queries) {
            options += journeyOptions(planner, city().network, city().walks, query).size();
        }
    }
    perPair(state);
    state.counters["options"] = static_cast<double>(options);
}

// Departures tried per pair: from the latest arrival back to the one found, or a whole day.
template <class Scan>
void runLatestDepartures(benchmark::State& state, Scan scan) {
    RoutePlanner planner;
    std::size_t tried = 0;
    for (auto _ : state) {
        tried = 0;
        for (const Query& query : city().queries) {
            const std::optional<Journey> found = scan(planner, query);
            tried +=
                found
                    ? static_cast<std::size_t>(
                          (query.departure - found->departure + MINUTES_PER_DAY) % MINUTES_PER_DAY +
                          1)
                    : MINUTES_PER_DAY;
        }
    }
    perPair(state);
    state.counters["departures_tried"] = static_cast<double>(tried);
}

void BM_CityArriveBy(benchmark::State& state) {
    runLatestDepartures(state, [](RoutePlanner& planner, const Query& query) {
        return latestDeparture(planner, city().network, city().walks, query);
    });
}

void BM_CityArriveByPlain(benchmark::State& state) {
    runLatestDepartures(state, [](RoutePlanner& planner, const Query& query) {
        return testing::plainLatestDeparture(planner, city().network, city().walks, query);
    });
}

BENCHMARK(BM_CityPlan)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CityOptions)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CityArriveBy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CityArriveByPlain)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace jizdoplan

BENCHMARK_MAIN();
