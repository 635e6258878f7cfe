// What the change to a line not running at the moment of leaving does to the bundled city's
// routes: random queries answered by the literal model with the wait taken from the arrival
// and with the wait taken at the moment of leaving, counted by how their routes compare.
// Exits with 1 if any query arrives later with the wait from the arrival.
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

std::vector<LegTuple> legsOf(const Route& route) {
    std::vector<LegTuple> legs;
    for (int k = 1; k <= route.legCount; ++k) {
        const RouteLeg& leg = route.legs[static_cast<std::size_t>(k)];
        legs.emplace_back(leg.legMode, leg.stop, leg.departure, leg.arrival);
    }
    return legs;
}

int countChanges() {
    Network network;
    loadLineFiles(network, JIZDO_SOURCE_DIR);
    const auto coords = readStopCoordinates(JIZDO_SOURCE_DIR);
    std::mt19937 rng(13);
    std::uniform_int_distribution<int> stop(1, MAX_STOPS);
    std::uniform_int_distribution<int> tenthsOfSpeed(5, 50);
    std::uniform_int_distribution<int> allowance(0, 60);
    std::uniform_int_distribution<int> minute(0, MINUTES_PER_DAY - 1);
    model::ModelOptions atLeaving;
    atLeaving.waitFromArrivalWhenNotRunning = false;

    int earlier = 0;
    int listedDifferently = 0;
    int later = 0;
    for (int q = 0; q < QUERIES; ++q) {
        Query query;
        query.origin = static_cast<std::uint8_t>(stop(rng));
        query.destination = static_cast<std::uint8_t>(stop(rng));
        query.walkSpeed = tenthsOfSpeed(rng) / 10.0;
        query.walkAllowance = static_cast<std::uint16_t>(allowance(rng));
        query.departure = static_cast<std::uint16_t>(minute(rng));
        fillWalkTimes(network, coords, query.walkSpeed, "stop coordinates");
        Route mended;
        Route literal;
        const auto fromArrival = model::runModelQuery(network, query, {}, mended).bestTime;
        const auto fromLeaving = model::runModelQuery(network, query, atLeaving, literal).bestTime;
        if (fromArrival < fromLeaving) {
            ++earlier;
        } else if (fromArrival > fromLeaving) {
            ++later;
            std::printf("later: %d -> %d at %d, %.1f m/s, %d min: %d instead of %d\n", query.origin,
                        query.destination, query.departure, query.walkSpeed, query.walkAllowance,
                        fromArrival, fromLeaving);
        } else if (fromArrival < NO_TIME && legsOf(mended) != legsOf(literal)) {
            ++listedDifferently;
        }
    }
    std::printf(
        "%d random city queries: %d arrive earlier, %d arrive at the same time but are "
        "listed differently, %d arrive later\n",
        QUERIES, earlier, listedDifferently, later);
    return later == 0 ? 0 : 1;
}

}  // namespace
}  // namespace jizdoplan

int main() { return jizdoplan::countChanges(); }
