// The engine against the literal model on generated networks and queries.
#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>

#include "engine_query.hpp"
#include "literal_model.hpp"
#include "network/walk_times.hpp"
#include "network_generator.hpp"
#include "route_check.hpp"
#include "search/search_state.hpp"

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

// Every case gets its own seed, so a failure names the one case to replay. One search
// state serves all cases, as one serves all queries of a run.
void compareOnGeneratedCases(NetworkShape shape, std::uint32_t firstSeed, int networks,
                             int queriesPerNetwork) {
    SearchState state;
    WaitFlags flags;
    initialiseAll(flags, state);
    Route engineRoute;

    for (int n = 0; n < networks; ++n) {
        const std::uint32_t seed = firstSeed + static_cast<std::uint32_t>(n);
        std::mt19937 rng(seed);
        testing::GeneratedNetwork generated = testing::generateNetwork(rng, shape);
        for (int q = 0; q < queriesPerNetwork; ++q) {
            const Query query = testing::generateQuery(rng, shape);
            fillWalkTimes(generated.network, generated.coords, query.walkSpeed,
                          "generated coordinates");
            const std::string where = caseText(seed, query) + " (query " + std::to_string(q) + ")";

            const testing::EngineResult found =
                testing::runEngineQuery(state, flags, generated.network, query, engineRoute);
            Route modelRoute;
            const model::ModelResult expected =
                model::runModelQuery(generated.network, query, {}, modelRoute);

            ASSERT_EQ(found.bestTime, expected.bestTime) << where;
            ASSERT_EQ(found.forwardStepCalls, expected.forwardStepCalls) << where;
            ASSERT_EQ(found.stepCalls, expected.stepCalls) << where;
            ASSERT_EQ(found.labelsMade, expected.labelsMade) << where;
            if (expected.bestTime >= NO_TIME) {
                continue;  // bestMode is left from an earlier query then
            }
            ASSERT_EQ(found.bestMode, expected.bestMode) << where;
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
