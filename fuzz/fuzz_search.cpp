// Networks and queries built from the bytes, anywhere within the data model's limits,
// through the search and the reconstruction as the program flow calls them: a found route
// is consistent with the network and the found arrival, and the literal model of the
// search finds the same arrival and the same legs.
//
// The bytes say, in order (FuzzedDataProvider): the lines with their segments and periods,
// the coordinates of the 60 stops, then up to three queries on the same network. The
// coordinates are written as the text of data/sourad.txt and parsed as the program parses
// it, so the walking times are the program's own.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "core/day_minutes.hpp"
#include "core/query.hpp"
#include "fuzz_check.hpp"
#include "literal_model.hpp"
#include "network/network.hpp"
#include "network/stop_coordinates.hpp"
#include "network/walk_times.hpp"
#include "route_check.hpp"
#include "search/journey.hpp"
#include "search/route_planner.hpp"

namespace jizdoplan {
namespace {

using fuzz::require;

// Every squared distance of a 128-unit square fits in 16 bits: 2 * 127 * 127 = 32258.
constexpr int MAX_COORDINATE = 127;
constexpr int MAX_QUERIES = 3;
constexpr const char* COORDINATES_NAME = "data/sourad.txt";

// What loadLineFiles leaves for valid files: segments between stops 1..60 (a stop to
// itself too), ride minutes 0..255 (the last record of a pair wins), and for a line with
// segments periods from 0:00 on, never going back, closed by 24:00 within ten records,
// headways 0..MAX_HEADWAY.
void buildLines(FuzzedDataProvider& bytes, Network& network) {
    for (int line = 1; line <= MAX_LINES; ++line) {
        const int segmentCount = bytes.ConsumeIntegralInRange(0, MAX_SEGMENTS);
        for (int slot = 1; slot <= segmentCount; ++slot) {
            const auto a = bytes.ConsumeIntegralInRange<std::uint16_t>(1, MAX_STOPS);
            const auto b = bytes.ConsumeIntegralInRange<std::uint16_t>(1, MAX_STOPS);
            const auto minutes = bytes.ConsumeIntegral<std::uint8_t>();
            network.setSegment(line, slot, a, b, minutes);
        }
        if (segmentCount == 0) {
            continue;
        }
        const int inForce = bytes.ConsumeIntegralInRange(1, MAX_PERIODS - 1);
        std::uint16_t start = 0;
        for (int slot = 1; slot <= inForce; ++slot) {
            if (slot > 1) {
                start = bytes.ConsumeIntegralInRange<std::uint16_t>(start, END_OF_DAY);
            }
            network.setPeriod(
                line, slot,
                Period{start, bytes.ConsumeIntegralInRange<std::int16_t>(0, MAX_HEADWAY)});
        }
        // The end-of-day record, repeated as the files may repeat it; its headway is never used.
        const int closing = bytes.ConsumeIntegralInRange(inForce + 1, MAX_PERIODS);
        for (int slot = inForce + 1; slot <= closing; ++slot) {
            network.setPeriod(
                line, slot,
                Period{END_OF_DAY, bytes.ConsumeIntegralInRange<std::int16_t>(0, MAX_HEADWAY)});
        }
    }
}

StopCoordinates readCoordinates(FuzzedDataProvider& bytes) {
    std::string text;
    for (int stop = 1; stop <= MAX_STOPS; ++stop) {
        text += std::to_string(stop) + ' ' +
                std::to_string(bytes.ConsumeIntegralInRange(0, MAX_COORDINATE)) + ' ' +
                std::to_string(bytes.ConsumeIntegralInRange(0, MAX_COORDINATE)) + '\n';
    }
    return readStopCoordinates(DataText{COORDINATES_NAME, text}, ORIGINAL_LIMITS);
}

// A query the form accepts: a speed of up to five keys, 0,001 to 29,99.
Query makeQuery(FuzzedDataProvider& bytes) {
    Query query;
    query.origin = bytes.ConsumeIntegralInRange<std::uint8_t>(1, MAX_STOPS);
    query.destination = bytes.ConsumeIntegralInRange<std::uint8_t>(1, MAX_STOPS);
    query.walkSpeed = bytes.ConsumeIntegralInRange(1, 29990) / 1000.0;
    query.walkAllowance = bytes.ConsumeIntegralInRange<std::uint16_t>(0, LONGEST_WALK_ALLOWANCE);
    query.departure =
        bytes.ConsumeIntegralInRange<std::uint16_t>(0, LAST_HOUR * MINUTES_PER_HOUR + LAST_MINUTE);
    return query;
}

bool sameLegs(const Journey& found, const Journey& expected) {
    if (found.legs.size() != expected.legs.size()) {
        return false;
    }
    for (std::size_t k = 0; k < found.legs.size(); ++k) {
        const JourneyLeg& a = found.legs[k];
        const JourneyLeg& b = expected.legs[k];
        if (a.mode != b.mode || a.from != b.from || a.to != b.to || a.departure != b.departure ||
            a.arrival != b.arrival || a.wait != b.wait) {
            return false;
        }
    }
    return true;
}

// What a finding needs for its diagnosis: the query, the legs and the lines they use.
void printCase(const Network& network, const Query& query, const Journey& journey) {
    std::fprintf(stderr, "query %d -> %d, speed %.3f, allowance %u, departure %u\n", query.origin,
                 query.destination, query.walkSpeed, query.walkAllowance, query.departure);
    for (const JourneyLeg& leg : journey.legs) {
        std::fprintf(stderr, "  mode %d from %d to %d, %d -> %d, wait %d\n", leg.mode, leg.from,
                     leg.to, leg.departure, leg.arrival, leg.wait);
    }
    for (int line = 1; line <= MAX_LINES; ++line) {
        std::fprintf(stderr, "  line %d periods:", line);
        for (std::size_t slot = 1; slot <= MAX_PERIODS; ++slot) {
            std::fprintf(stderr, " (%u, %d)", network.periods(line)[slot].start,
                         network.periods(line)[slot].headway);
        }
        std::fprintf(stderr, "\n");
    }
}

// One planner for all inputs, as one serves all queries of a run.
struct Engine {
    Network network;
    WalkTimes walks{};
    RoutePlanner planner;
};

}  // namespace
}  // namespace jizdoplan

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace jizdoplan;
    static Engine engine;
    FuzzedDataProvider bytes(data, size);
    engine.network = Network{};
    buildLines(bytes, engine.network);
    const StopCoordinates coords = readCoordinates(bytes);

    const int queries = bytes.ConsumeIntegralInRange(1, MAX_QUERIES);
    for (int q = 0; q < queries; ++q) {
        const Query query = makeQuery(bytes);
        fillWalkTimes(engine.walks, coords, query.walkSpeed, COORDINATES_NAME);
        const Plan plan = engine.planner.plan(engine.network, engine.walks, query);
        const bool found = plan.journey != nullptr;

        Journey expected;
        const model::ModelResult model =
            model::runModelQuery(engine.network, engine.walks, query, {}, expected);
        require(found == (model.bestTime < NO_TIME),
                "the engine and the model agree whether there is a route");
        if (!found) {
            continue;
        }
        const std::uint16_t arrival =
            static_cast<std::uint16_t>(query.departure + plan.journey->totalMinutes);
        require(arrival == model.bestTime, "the engine and the model find the same arrival");
        const std::string fault =
            testing::routeFault(engine.network, engine.walks, query, arrival, *plan.journey);
        if (!fault.empty()) {
            std::fprintf(stderr, "route fault: %s\n", fault.c_str());
            printCase(engine.network, query, *plan.journey);
            fuzz::fail("the route is consistent with the network and the arrival");
        }
        require(sameLegs(*plan.journey, expected), "the engine and the model list the same legs");
    }
    return 0;
}
