// The engine against the literal model on generated networks and queries, and on the city.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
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
void expectAsTheModel(CountingPlanner& planner, const Network& network, const WalkTimes& walks,
                      const Query& query, const model::ModelResult& expected,
                      const Journey& modelJourney, const std::string& where) {
    const Plan found = planner.plan(network, walks, query);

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

// The planners of a run, one of each width: the search of the original size, which the
// program takes for a network of 60 stops and 4 lines, and the search of any size, which it
// takes for every other. Each serves all cases, as one serves all queries of a run.
struct Engines {
    CountingPlanner byNetwork;
    CountingPlanner wide{SearchWidth::WIDE};
};

// The model's answer against both widths' where the network has a choice (of any other size
// both are the same search). The model answers first; where it gives up
// (ModelOptions::mostLabels) the engines are not asked and `answered` is left false.
void expectSameAnswer(Engines& engines, const Network& network, const WalkTimes& walks,
                      const Query& query, const std::string& where,
                      const model::ModelOptions& options = {}, bool* answered = nullptr) {
    Journey modelJourney;
    const model::ModelResult expected =
        model::runModelQuery(network, walks, query, options, modelJourney);
    if (expected.gaveUp) {
        return;
    }
    if (answered != nullptr) {
        *answered = true;
    }
    ASSERT_NO_FATAL_FAILURE(
        expectAsTheModel(engines.byNetwork, network, walks, query, expected, modelJourney, where));
    if (network.limits() == ORIGINAL_LIMITS) {
        expectAsTheModel(engines.wide, network, walks, query, expected, modelJourney,
                         where + " (searched at any size)");
    }
}

// Every case gets its own seed, so a failure names the one case to replay. One planner
// serves all cases, as one serves all queries of a run.
void compareOnGeneratedCases(NetworkShape shape, std::uint32_t firstSeed, int networks,
                             int queriesPerNetwork) {
    Engines engines;
    for (int n = 0; n < networks; ++n) {
        const std::uint32_t seed = firstSeed + static_cast<std::uint32_t>(n);
        std::mt19937 rng(seed);
        testing::GeneratedNetwork generated = testing::generateNetwork(rng, shape);
        for (int q = 0; q < queriesPerNetwork; ++q) {
            const Query query = testing::generateQuery(rng, shape);
            WalkTimes walks{};
            fillWalkTimes(walks, generated.coords, query.walkSpeed, "generated coordinates");
            ASSERT_NO_FATAL_FAILURE(
                expectSameAnswer(engines, generated.network, walks, query,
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

TEST(EngineVsModel, AgreeOnDenseNetworks) {
    compareOnGeneratedCases(NetworkShape::DENSE, 6000, 40, 10);
}

// How many queries of a town the literal search is asked, and how many labels each may make.
// Its transit-only pass has no bound until it first reaches the destination and rides on for
// days of the network's time, so that on the larger towns most queries make hundreds of
// thousands to millions of labels, each expansion trying every stop: those the budget cuts
// short are left out (by their seeds, the same ones on every run), and the rest are compared
// in full. JIZDO_LONG_DIFFERENTIAL set in the environment asks ten times as many queries with
// twenty times the budget.
struct TownRun {
    int stops = 0;
    int lines = 0;
    int towns = 0;
    int comparedPerTown = 0;  // queries answered by both, at least
    int triesPerTown = 0;     // queries asked, at most
    std::uint64_t labels = 0;
    int walkablePerTown = 0;  // and queries that the literal search answers quickly
};

TownRun longerWhenAsked(TownRun run) {
    if (std::getenv("JIZDO_LONG_DIFFERENTIAL") != nullptr) {
        run.comparedPerTown *= 10;
        run.triesPerTown *= 10;
        run.walkablePerTown *= 10;
        run.labels *= 20;
    }
    return run;
}

void compareOnTowns(const TownRun& asked, std::uint32_t firstSeed) {
    const TownRun run = longerWhenAsked(asked);
    Engines engines;
    for (int n = 0; n < run.towns; ++n) {
        const std::uint32_t seed = firstSeed + static_cast<std::uint32_t>(n);
        std::mt19937 rng(seed);
        const testing::GeneratedTown town = testing::generateTown(rng, run.stops, run.lines);
        model::ModelOptions options;
        options.mostLabels = run.labels;
        options.literalScans = false;
        int compared = 0;
        for (int q = 0; q < run.triesPerTown && compared < run.comparedPerTown; ++q) {
            const Query query = testing::generateTownQuery(rng, run.stops, 30);
            const WalkTimes walks(town.coords, query.walkSpeed, CoordinateUnit::METRES, "town");
            bool answered = false;
            ASSERT_NO_FATAL_FAILURE(
                expectSameAnswer(engines, town.network, walks, query,
                                 caseText(seed, query) + " (town query " + std::to_string(q) + ")",
                                 options, &answered));
            compared += answered ? 1 : 0;
        }
        // Queries within walking distance, which the literal search answers whatever the
        // town's size: the engine's walks, boardings and rides of a neighbourhood.
        int walkable = 0;
        for (int q = 0; q < run.walkablePerTown; ++q) {
            const Query query = testing::generateWalkableTownQuery(rng, town);
            const WalkTimes walks(town.coords, query.walkSpeed, CoordinateUnit::METRES, "town");
            bool answered = false;
            ASSERT_NO_FATAL_FAILURE(expectSameAnswer(
                engines, town.network, walks, query,
                caseText(seed, query) + " (walkable query " + std::to_string(q) + ")", options,
                &answered));
            walkable += answered ? 1 : 0;
        }
        EXPECT_EQ(walkable, run.walkablePerTown) << "town of seed " << seed;
        ::testing::Test::RecordProperty("compared_in_town_" + std::to_string(seed),
                                        compared + walkable);
        EXPECT_GE(compared, std::min(run.comparedPerTown, 1))
            << "town of seed " << seed << ": the model answered none of " << run.triesPerTown
            << " queries within " << run.labels << " labels";
    }
}

TEST(EngineVsModel, AgreeOnTownsOf150Stops) {
    compareOnTowns({150, 25, 4, 6, 12, 100'000, 4}, 20000);
}

TEST(EngineVsModel, AgreeOnTownsOf400Stops) {
    compareOnTowns({400, 60, 2, 3, 10, 100'000, 4}, 21000);
}

TEST(EngineVsModel, AgreeOnTownsOf1000Stops) {
    compareOnTowns({1000, 120, 1, 3, 12, 50'000, 6}, 22000);
}

TEST(EngineVsModel, AgreeOnTownsOf3000Stops) {
    compareOnTowns({3000, 300, 1, 3, 10, 20'000, 6}, 23000);
}

// Queries the form accepts on the bundled city: any two stops, any minute of the day.
TEST(EngineVsModel, AgreeOnTheBundledCity) {
    Network city;
    loadLineFiles(city, JIZDO_SOURCE_DIR);
    const StopCoordinates coords = readStopCoordinates(JIZDO_SOURCE_DIR, city.limits());
    Engines engines;
    std::mt19937 rng(2026);
    for (int q = 0; q < 200; ++q) {
        const Query query = testing::generateQuery(rng, NetworkShape::VARIED);
        WalkTimes walks{};
        fillWalkTimes(walks, coords, query.walkSpeed, "stop coordinates");
        ASSERT_NO_FATAL_FAILURE(
            expectSameAnswer(engines, city, walks, query, caseText(2026, query)));
    }
}

}  // namespace
}  // namespace jizdoplan
