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

std::string legsText(const Journey& journey) {
    std::ostringstream text;
    text << "[origin " << int{journey.origin} << " at " << journey.departure << "]";
    for (const JourneyLeg& leg : journey.legs) {
        text << " [" << int{leg.mode} << " " << int{leg.from} << " to " << int{leg.to} << " "
             << leg.departure << "-" << leg.arrival << " wait " << leg.wait << "]";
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
void expectSameAnswer(CountingPlanner& planner, const Network& network, const WalkTimes& walks,
                      const Query& query, const std::string& where) {
    const Plan found = planner.plan(network, walks, query);
    Journey modelJourney;
    const model::ModelResult expected =
        model::runModelQuery(network, walks, query, {}, modelJourney);

    ASSERT_EQ(found.arrival, expected.bestTime) << where;
    // The engine leaves out labels that cannot reach the destination by the best arrival,
    // and the steps from them: never more work than the model's.
    ASSERT_LE(planner.counts().stepCalls, expected.forwardStepCalls) << where;
    ASSERT_LE(planner.counts().labelsMade, expected.forwardLabelsInTime) << where;
    ASSERT_EQ(found.journey != nullptr, expected.bestTime < NO_TIME) << where;
    if (found.journey == nullptr) {
        return;  // the mode is left from an earlier query then
    }
    const Journey& engineJourney = *found.journey;
    ASSERT_EQ(found.arrivalMode, expected.bestMode) << where;
    ASSERT_EQ(engineJourney.totalMinutes, modelJourney.totalMinutes) << where;
    ASSERT_EQ(legsText(engineJourney), legsText(modelJourney)) << where;
    ASSERT_EQ(engineJourney.walked, expected.walked) << where;
    ASSERT_EQ(testing::routeFault(network, walks, query, expected.bestTime, engineJourney), "")
        << where << "\n"
        << legsText(engineJourney);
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
            WalkTimes walks{};
            fillWalkTimes(walks, generated.coords, query.walkSpeed, "generated coordinates");
            ASSERT_NO_FATAL_FAILURE(
                expectSameAnswer(planner, generated.network, walks, query,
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
    const StopCoordinates coords = readStopCoordinates(JIZDO_SOURCE_DIR, city.limits());
    CountingPlanner planner;
    std::mt19937 rng(2026);
    for (int q = 0; q < 200; ++q) {
        const Query query = testing::generateQuery(rng, NetworkShape::VARIED);
        WalkTimes walks{};
        fillWalkTimes(walks, coords, query.walkSpeed, "stop coordinates");
        ASSERT_NO_FATAL_FAILURE(
            expectSameAnswer(planner, city, walks, query, caseText(2026, query)));
    }
}

}  // namespace
}  // namespace jizdoplan
