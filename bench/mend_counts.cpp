// What two mends of the search do to the bundled city's routes: random queries answered by
// the literal model as the program answers them, and again with one mend undone (the wait
// for a line not running at the moment of leaving taken at that moment; the route listed by
// the literal re-runs instead of as the chain of the steps that made the arrival), counted
// by how their arrivals and routes compare. Exits with 1 if a mended query arrives later,
// or if listing the chain changes an arrival.
#include <cstdio>
#include <random>
#include <tuple>
#include <vector>

#include "literal_model.hpp"
#include "network/line_files.hpp"
#include "network/stop_coordinates.hpp"
#include "network/walk_times.hpp"
#include "search/search_state.hpp"

namespace jizdoplan {
namespace {

constexpr int QUERIES = 500;

using LegTuple = std::tuple<int, int, int, int>;

std::vector<LegTuple> legsOf(const Journey& journey) {
    std::vector<LegTuple> legs;
    for (const JourneyLeg& leg : journey.legs) {
        legs.emplace_back(leg.mode, leg.to, leg.departure, leg.arrival);
    }
    return legs;
}

struct Comparison {
    int earlier = 0;
    int listedDifferently = 0;
    int later = 0;
};

// The same random queries (seed 13: any two stops, 0.5 to 5.0 m/s, 0 to 60 minutes on
// foot, any minute of the day) with the mends and with `unmended`.
Comparison compare(const Network& network, const StopCoordinates& coords,
                   const model::ModelOptions& unmended, const char* what) {
    WalkTimes walks{};
    std::mt19937 rng(13);
    std::uniform_int_distribution<int> stop(1, MAX_STOPS);
    std::uniform_int_distribution<int> tenthsOfSpeed(5, 50);
    std::uniform_int_distribution<int> allowance(0, 60);
    std::uniform_int_distribution<int> minute(0, MINUTES_PER_DAY - 1);
    Comparison counts;
    for (int q = 0; q < QUERIES; ++q) {
        Query query;
        query.origin = static_cast<std::uint8_t>(stop(rng));
        query.destination = static_cast<std::uint8_t>(stop(rng));
        query.walkSpeed = tenthsOfSpeed(rng) / 10.0;
        query.walkAllowance = static_cast<std::uint16_t>(allowance(rng));
        query.departure = static_cast<std::uint16_t>(minute(rng));
        fillWalkTimes(walks, coords, query.walkSpeed, "stop coordinates");
        Journey mendedRoute;
        Journey unmendedRoute;
        const auto mended = model::runModelQuery(network, walks, query, {}, mendedRoute).bestTime;
        const auto other =
            model::runModelQuery(network, walks, query, unmended, unmendedRoute).bestTime;
        if (mended < other) {
            ++counts.earlier;
        } else if (mended > other) {
            ++counts.later;
            std::printf("later: %d -> %d at %d, %.1f m/s, %d min: %d instead of %d\n", query.origin,
                        query.destination, query.departure, query.walkSpeed, query.walkAllowance,
                        mended, other);
        } else if (mended < NO_TIME && legsOf(mendedRoute) != legsOf(unmendedRoute)) {
            ++counts.listedDifferently;
        }
    }
    std::printf(
        "%s: of %d random city queries %d arrive earlier, %d arrive at the same time but are "
        "listed differently, %d arrive later\n",
        what, QUERIES, counts.earlier, counts.listedDifferently, counts.later);
    return counts;
}

int countChanges() {
    Network network;
    loadLineFiles(network, JIZDO_SOURCE_DIR);
    const auto coords = readStopCoordinates(JIZDO_SOURCE_DIR, network.limits());

    model::ModelOptions waitAtLeaving;
    waitAtLeaving.waitFromArrivalWhenNotRunning = false;
    const Comparison wait =
        compare(network, coords, waitAtLeaving, "the wait from the arrival, against at leaving");

    model::ModelOptions reRuns;
    reRuns.routeAsChainOfSteps = false;
    const Comparison chain =
        compare(network, coords, reRuns, "the chain of steps, against the literal re-runs");

    return wait.later == 0 && chain.earlier == 0 && chain.later == 0 ? 0 : 1;
}

}  // namespace
}  // namespace jizdoplan

int main() { return jizdoplan::countChanges(); }
