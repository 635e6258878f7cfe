// The engine against the literal model on generated networks and queries.
#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>

#include "literal_model.hpp"
#include "network/walk_times.hpp"
#include "network_generator.hpp"
#include "route_check.hpp"
#include "search/route_planner.hpp"

namespace jizdoplan {
namespace {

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

// Every case gets its own seed, so a failure names the one case to replay. One planner
// serves all cases, as one serves all queries of a run.
void compareOnGeneratedCases(NetworkShape shape, std::uint32_t firstSeed, int networks,
                             int queriesPerNetwork) {
    RoutePlanner planner;

    for (int n = 0; n < networks; ++n) {
        const std::uint32_t seed = firstSeed + static_cast<std::uint32_t>(n);
        std::mt19937 rng(seed);
        testing::GeneratedNetwork generated = testing::generateNetwork(rng, shape);
        for (int q = 0; q < queriesPerNetwork; ++q) {
            const Query query = testing::generateQuery(rng, shape);
            fillWalkTimes(generated.network, generated.coords, query.walkSpeed,
                          "generated coordinates");
            const std::string where = caseText(seed, query) + " (query " + std::to_string(q) + ")";

            const Plan found = planner.plan(generated.network, query);
            Route modelRoute;
            const model::ModelResult expected =
                model::runModelQuery(generated.network, query, {}, modelRoute);

            ASSERT_EQ(found.arrival, expected.bestTime) << where;
            ASSERT_EQ(found.counters.forwardStepCalls, expected.forwardStepCalls) << where;
            ASSERT_EQ(found.counters.stepCalls, expected.stepCalls) << where;
            ASSERT_EQ(found.counters.labelsMade, expected.labelsMade) << where;
            ASSERT_EQ(found.route != nullptr, expected.bestTime < NO_TIME) << where;
            if (found.route == nullptr) {
                continue;  // the mode is left from an earlier query then
            }
            const Route& engineRoute = *found.route;
            ASSERT_EQ(found.arrivalMode, expected.bestMode) << where;
            ASSERT_EQ(engineRoute.totalMinutes, modelRoute.totalMinutes) << where;
            ASSERT_EQ(legsText(engineRoute), legsText(modelRoute)) << where;
            ASSERT_EQ(testing::routeFault(generated.network, query, expected.bestTime, engineRoute),
                      "")
                << where << "\n"
                << legsText(engineRoute);
        }
    }
}

TEST(EngineVsModel, AgreeOnVariedNetworks) {
    compareOnGeneratedCases(NetworkShape::VARIED, 1000, 400, 10);
}

TEST(EngineVsModel, AgreeOnStressNetworks) {
    compareOnGeneratedCases(NetworkShape::STRESS, 5000, 6, 5);
}

}  // namespace
}  // namespace jizdoplan
