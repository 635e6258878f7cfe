// The engine against the literal model on generated networks and queries, and on the city.
#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>

#include "counting_planner.hpp"
#include "literal_model.hpp"
#include "network/line_files.hpp"
#include "network/stop_coordinates.hpp"
#include "network/walk_times.hpp"
#include "network_generator.hpp"
#include "route_check.hpp"

namespace jizdoplan {
namespace {

using testing::CountingPlanner;
using testing::NetworkShape;

std::string legsText(const Route& route) {
    std::ostringstream text;
    for (int k = route.legCount; k >= 1; --k) {
        const RouteLeg& leg = route.legs[static_cast<std::size_t>(k)];
        if (k == route.legCount) {
            text << "[origin " << leg.stop << " at " << leg.arrival << "]";
        } else {
            text << " [" << leg.legMode << " to " << leg.stop << " " << leg.departure << "-"
                 << leg.arrival << "]";
        }
    }
    return text.str();
}

std::string caseText(std::uint32_t seed, const Query& query) {
    std::ostringstream text;
    text << "seed " << seed << ": " << int{query.origin} << " -> " << int{query.destination}
         << " speed " << query.walkSpeed << " allowance " << query.walkAllowance << " at "
         << query.departure;
    return text.str();
}

// The engine's answer to one query against the model's: arrival, mode, total, minutes on
// foot and every leg; the route replays under the search's rules.
void expectSameAnswer(CountingPlanner& planner, const Network& network, const Query& query,
                      const std::string& where) {
    const Plan found = planner.plan(network, query);
    Route modelRoute;
    const model::ModelResult expected = model::runModelQuery(network, query, {}, modelRoute);

    ASSERT_EQ(found.arrival, expected.bestTime) << where;
    // The engine leaves out labels that cannot reach the destination by the best arrival,
    // and the steps from them: never more work than the model's.
    ASSERT_LE(planner.counts().stepCalls, expected.forwardStepCalls) << where;
    ASSERT_LE(planner.counts().labelsMade, expected.forwardLabelsInTime) << where;
    ASSERT_EQ(found.route != nullptr, expected.bestTime < NO_TIME) << where;
    if (found.route == nullptr) {
        return;  // the mode is left from an earlier query then
    }
    const Route& engineRoute = *found.route;
    ASSERT_EQ(found.arrivalMode, expected.bestMode) << where;
    ASSERT_EQ(engineRoute.totalMinutes, modelRoute.totalMinutes) << where;
    ASSERT_EQ(legsText(engineRoute), legsText(modelRoute)) << where;
    ASSERT_EQ(found.walked, expected.walked) << where;
    ASSERT_EQ(testing::routeFault(network, query, expected.bestTime, found.walked, engineRoute), "")
        << where << "\n"
        << legsText(engineRoute);
}

// Every case gets its own seed, so a failure names the one case to replay. One planner
// serves all cases, as one serves all queries of a run.
void compareOnGeneratedCases(NetworkShape shape, std::uint32_t firstSeed, int networks,
                             int queriesPerNetwork) {
    CountingPlanner planner;
    for (int n = 0; n < networks; ++n) {
        const std::uint32_t seed = firstSeed + static_cast<std::uint32_t>(n);
        std::mt19937 rng(seed);
        testing::GeneratedNetwork generated = testing::generateNetwork(rng, shape);
        for (int q = 0; q < queriesPerNetwork; ++q) {
            const Query query = testing::generateQuery(rng, shape);
            fillWalkTimes(generated.network, generated.coords, query.walkSpeed,
                          "generated coordinates");
            ASSERT_NO_FATAL_FAILURE(
                expectSameAnswer(planner, generated.network, query,
                                 caseText(seed, query) + " (query " + std::to_string(q) + ")"));
        }
    }
}

TEST(EngineVsModel, AgreeOnVariedNetworks) {
    compareOnGeneratedCases(NetworkShape::VARIED, 1000, 400, 10);
}

TEST(EngineVsModel, AgreeOnStressNetworks) {
    compareOnGeneratedCases(NetworkShape::STRESS, 5000, 6, 5);
}

// Queries the form accepts on the bundled city: any two stops, any minute of the day.
TEST(EngineVsModel, AgreeOnTheBundledCity) {
    Network city;
    loadLineFiles(city, JIZDO_SOURCE_DIR);
    const StopCoordinates coords = readStopCoordinates(JIZDO_SOURCE_DIR);
    CountingPlanner planner;
    std::mt19937 rng(2026);
    for (int q = 0; q < 200; ++q) {
        const Query query = testing::generateQuery(rng, NetworkShape::VARIED);
        fillWalkTimes(city, coords, query.walkSpeed, "stop coordinates");
        ASSERT_NO_FATAL_FAILURE(expectSameAnswer(planner, city, query, caseText(2026, query)));
    }
}

}  // namespace
}  // namespace jizdoplan
