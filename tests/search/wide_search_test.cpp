// The search of any size against the literal model on the original format's networks, with
// walking times as a table and in metres, and against itself on a larger network that holds
// the same lines.
#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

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

// Walking legs print as "walk" instead of their mode number because that number depends on how
// many lines the network has. Texts from networks of different sizes can then be compared
// directly.
std::string legsText(const Journey& journey) {
    std::ostringstream text;
    text << "[origin " << journey.origin << " at " << journey.departure << "]";
    for (const JourneyLeg& leg : journey.legs) {
        text << " [" << (leg.onFoot() ? std::string("walk") : std::to_string(leg.mode)) << " "
             << leg.from << " to " << leg.to << " " << leg.departure << "-" << leg.arrival
             << " wait " << leg.wait << "]";
    }
    return text.str();
}

// The seed rebuilds the network, but query q comes from the same generator after it, so repeating
// a case means drawing the queries before it too.
std::string caseText(std::uint32_t seed, int q, const Query& query) {
    std::ostringstream text;
    text << "seed " << seed << " query " << q << ": " << query.origin << " -> " << query.destination
         << " speed " << query.walkSpeed << " allowance " << query.walkAllowance << " at "
         << query.departure;
    return text.str();
}

// The stops' places in metres: 100 m a map unit, which walks a third of the time the units do.
std::vector<StopCoord> inMetres(const StopCoordinates& coords, std::int16_t shift) {
    // Entries keep their index, so a stop's number still finds its place. The shift moves all
    // stops alike and leaves distances unchanged. Results must fit 16 bits: with a shift of 5000,
    // a coordinate of 277 gives 32700, while 278 would give 32800, above the limit of 32767.
    std::vector<StopCoord> metres;
    for (const StopCoord& c : coords) {
        metres.push_back(StopCoord{static_cast<std::int16_t>(c.x * 100 + shift),
                                   static_cast<std::int16_t>(c.y * 100 + shift)});
    }
    return metres;
}

// A failed ASSERT leaves only this function, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop
// the test as well.
void expectAsTheModel(CountingPlanner& planner, const Network& network, const WalkTimes& walks,
                      const Query& query, const std::string& where) {
    const Plan found = planner.plan(network, walks, query);
    Journey modelJourney;
    const model::ModelResult expected =
        model::runModelQuery(network, walks, query, {}, modelJourney);
    ASSERT_EQ(found.arrival, expected.bestTime) << where;
    // The model's counts are ceilings, not targets: the planner may skip work the model does, but
    // may not do more. They are read before the planner runs another query.
    ASSERT_LE(planner.counts().stepCalls, expected.forwardStepCalls) << where;
    ASSERT_LE(planner.counts().labelsMade, expected.forwardLabelsInTime) << where;
    ASSERT_EQ(found.journey != nullptr, expected.bestTime < NO_TIME) << where;
    // The assertion above has established that the model found no route either, and what follows
    // dereferences the journey.
    if (found.journey == nullptr) {
        return;
    }
    ASSERT_EQ(found.arrivalMode, expected.bestMode) << where;
    ASSERT_EQ(legsText(*found.journey), legsText(modelJourney)) << where;
    ASSERT_EQ(found.journey->walked, expected.walked) << where;
    ASSERT_EQ(testing::routeFault(network, walks, query, expected.bestTime, *found.journey), "")
        << where;
}

TEST(WideSearch, AgreesWithTheModelOnTheOriginalNetworksWalkingByTableAndInMetres) {
    // Both planners live through every network and query, so anything left over from one search
    // would show as a disagreement in a later one.
    CountingPlanner wide(SearchWidth::WIDE);
    CountingPlanner byNetwork;
    for (const NetworkShape shape : {NetworkShape::VARIED, NetworkShape::STRESS}) {
        // With 6 queries and 3 comparisons each, this makes 1800 checks on varied networks and 72
        // on stress ones.
        const int networks = shape == NetworkShape::VARIED ? 100 : 4;
        for (int n = 0; n < networks; ++n) {
            // Both shapes start from the same seeds, so 7002 stands for two different networks;
            // repeating a failure needs the shape as well.
            const auto seed = static_cast<std::uint32_t>(7000 + n);
            std::mt19937 rng(seed);
            const testing::GeneratedNetwork generated = testing::generateNetwork(rng, shape);
            const std::vector<StopCoord> metres = inMetres(generated.coords, 0);
            for (int q = 0; q < 6; ++q) {
                const Query query = testing::generateQuery(rng, shape);
                const std::string where = caseText(seed, q, query);
                // Walking times depend on the query's speed, so they are built anew for each
                // query, while the places in metres serve the whole network.
                WalkTimes table{};
                fillWalkTimes(table, generated.coords, query.walkSpeed, "coordinates");
                const WalkTimes inMetres(metres, query.walkSpeed, CoordinateUnit::METRES, "m");
                ASSERT_NO_FATAL_FAILURE(
                    expectAsTheModel(wide, generated.network, table, query, where + " (table)"));
                ASSERT_NO_FATAL_FAILURE(expectAsTheModel(wide, generated.network, inMetres, query,
                                                         where + " (metres)"));
                // This planner was given no width, unlike the one above, so the same query also
                // goes through its default choice.
                ASSERT_NO_FATAL_FAILURE(expectAsTheModel(byNetwork, generated.network, inMetres,
                                                         query, where + " (metres, by size)"));
            }
        }
    }
}

// The lines of a generated network in a declared one of 150 stops and 9 lines: stops 61..150
// stand far away and lines 5..9 have no segments, so every journey is the same but for the
// number of the walk.
TEST(WideSearch, ALargerNetworkHoldingTheSameLinesGivesTheSameJourneys) {
    // One planner serves both sizes in turn, so each search follows one on a network of the other
    // size.
    CountingPlanner planner;
    for (int n = 0; n < 60; ++n) {
        const auto seed = static_cast<std::uint32_t>(9000 + n);
        std::mt19937 rng(seed);
        const testing::GeneratedNetwork generated =
            testing::generateNetwork(rng, NetworkShape::VARIED);
        Network larger(declaredLimits(150, 9));
        for (int line = 1; line <= MAX_LINES; ++line) {
            const auto segments = generated.network.segments(line);
            // Slots count from 1, and each segment keeps its slot number in the copy, so a line's
            // segments stay in the same order.
            for (std::size_t k = 1; k < segments.size(); ++k) {
                if (segments[k].stopA != 0) {
                    // Ride minutes are looked up by the pair of stops, not read from the segment,
                    // and are handed over with it.
                    larger.setSegment(
                        line, static_cast<int>(k), segments[k].stopA, segments[k].stopB,
                        generated.network.rideMinutes(segments[k].stopA, segments[k].stopB));
                }
            }
            const auto periods = generated.network.periods(line);
            for (std::size_t k = 1; k < periods.size(); ++k) {
                larger.setPeriod(line, static_cast<int>(k), periods[k]);
            }
        }
        std::vector<StopCoord> metres = inMetres(generated.coords, 5000);
        // Entry 0 and stops 1 to 150 make 151. Resizing only appends, so the first 61 places stay
        // as they are and the added stops all share one point.
        metres.resize(151, StopCoord{30000, 30000});
        // Entries 0 to 60 are copied after the shift, so both networks measure their walks between
        // identical places.
        const std::vector<StopCoord> original(metres.begin(), metres.begin() + 61);
        for (int q = 0; q < 8; ++q) {
            Query query = testing::generateQuery(rng, NetworkShape::VARIED);
            // The remainder limits the allowance to 0 to 30 minutes (40 becomes 9), which keeps
            // the distant stops out of walking reach. At 1.5 m/s, 30 minutes cover 2700 m.
            query.walkAllowance = static_cast<std::uint16_t>(query.walkAllowance % 31);
            const std::string where = caseText(seed, q, query);
            const WalkTimes walks(original, query.walkSpeed, CoordinateUnit::METRES, "m");
            const WalkTimes largerWalks(metres, query.walkSpeed, CoordinateUnit::METRES, "m");
            const Plan small = planner.plan(generated.network, walks, query);
            // The first journey becomes text before the planner is used again, so the comparison
            // does not rely on that journey outliving the next search.
            const std::string expected = small.journey ? legsText(*small.journey) : "none";
            const Plan found = planner.plan(larger, largerWalks, query);
            ASSERT_EQ(found.arrival, small.arrival) << where;
            ASSERT_EQ(found.journey ? legsText(*found.journey) : "none", expected) << where;
            if (found.journey != nullptr) {
                for (const JourneyLeg& leg : found.journey->legs) {
                    // The text comparison hides the number of a walk, so it is checked here: with
                    // 9 lines declared, walking is mode 10. A ride must be on one of the copied
                    // lines.
                    ASSERT_TRUE(leg.onFoot() ? leg.mode == 10 : leg.mode <= MAX_LINES) << where;
                }
            }
        }
    }
}

}  // namespace
}  // namespace jizdoplan
