// The search on generated networks of a town's size: per-query cost against the number of
// stops, and the process's peak memory after a thousand queries on the largest.
//
//     build/release/bench/jizdo_large_networks [queries]
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "core/day_minutes.hpp"
#include "counting_planner.hpp"
#include "network/network.hpp"
#include "network/walk_times.hpp"
#include "search/route_planner.hpp"

namespace jizdoplan {
namespace {

// Builds random towns from fixed seeds and times the route search on them, printing a table row
// per size and a closing line for a mixed load on the largest. generateTown places the stops on a
// street grid and then adds the lines, whose ride times come from the stops' coordinates.
// timeQueries keeps one planner per town and builds the walking times before the clock starts, so
// its figures cover only the calls to plan. Each draw moves the generator on, so adding or
// reordering draws changes the town or the queries that follow.
int uniform(std::mt19937& rng, int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(rng);
}

// Stop s has its place at coords[s], so the vector is one longer than the number of stops.
struct Town {
    Network network;
    std::vector<StopCoord> coords;  // in metres, element 0 spare
};

// A line of 10-60 stops along the streets from a stop at random, turning now and then.
void addLineAlongStreets(std::mt19937& rng, Town& town, int line, int side) {
    const int stops = town.network.stopCount();
    // Stops are numbered row by row from 1: with side 20, column 3 of row 2 is stop 44. The
    // divisions below undo this for the first stop.
    const auto stopAt = [&](int column, int row) { return row * side + column + 1; };
    // Rounded up, so the last row may be only partly filled: 1000 stops on a side of 32 leave 8 in
    // row 31.
    const int rows = (stops + side - 1) / side;
    const int first = uniform(rng, 1, stops);
    int column = (first - 1) % side;
    int row = (first - 1) / side;
    int direction = uniform(rng, 0, 3);
    const int length = uniform(rng, 10, 60);
    std::vector<int> visited{first};
    int slot = 1;
    // k counts tries, not stops: a refused step uses one up, so a line can end with fewer than
    // length stops. The slot test keeps it within the segments the network declares.
    for (int k = 1; k < length && slot <= DECLARED_SEGMENTS; ++k) {
        if (uniform(rng, 0, 5) == 0) {
            direction = uniform(rng, 0, 3);
        }
        const int nc = column + (direction == 0 ? 1 : direction == 1 ? -1 : 0);
        const int nr = row + (direction == 2 ? 1 : direction == 3 ? -1 : 0);
        const int next = stopAt(nc, nr);
        // The column test must stand beside the number test, because a step off the side still
        // gives a valid number: column -1 of row 1 is stop 20 when side is 20. next > stops
        // catches the gaps in the last row, and the search of visited keeps a line from calling at
        // a stop twice.
        if (nc < 0 || nc >= side || nr < 0 || nr >= rows || next > stops ||
            std::find(visited.begin(), visited.end(), next) != visited.end()) {
            direction = uniform(rng, 0, 3);
            continue;
        }
        const auto& a = town.coords[static_cast<std::size_t>(visited.back())];
        const auto& b = town.coords[static_cast<std::size_t>(next)];
        const double metres = std::hypot(a.x - b.x, a.y - b.y);
        // Rides go at 5 to 10 m/s: 600 m at 5 m/s is 120 s, so 2 minutes, while 200 m at 10 m/s
        // rounds to 0 and is raised to 1. The upper bound is what the 8-bit minutes can hold.
        const auto minutes = static_cast<std::uint8_t>(
            std::clamp(std::lround(metres / uniform(rng, 5, 10) / 60.0), 1L, 255L));
        town.network.setSegment(line, slot++, visited.back(), next, minutes);
        visited.push_back(next);
        column = nc;
        row = nr;
    }
}

// 2-30 periods from 0:00, the last the end of the day; one line in ten never runs.
void addPeriods(std::mt19937& rng, Network& network, int line) {
    const bool runs = uniform(rng, 0, 9) != 0;
    const int periods = uniform(rng, 2, 30);
    int start = 0;
    for (int p = 1; p < periods; ++p) {
        // Headway 0 marks a period without service. A line that runs still gets one in about a
        // fifth of its periods.
        const auto headway =
            static_cast<std::int16_t>(runs && uniform(rng, 0, 4) != 0 ? uniform(rng, 3, 30) : 0);
        network.setPeriod(line, p, Period{static_cast<std::uint16_t>(start), headway});
        // Draws the step from 1 to about twice an even share of the remaining day, so that the
        // periods spread over it: for the first of 3 periods the limit is 1440 / 3 * 2 = 960.
        start += uniform(rng, 1, (MINUTES_PER_DAY - start) / (periods - p + 1) * 2);
        // Leaves a minute for each period still to come, so the starts drawn here keep rising and
        // the range of the next draw is never empty.
        start = std::min(start, MINUTES_PER_DAY - (periods - p));
    }
    network.setPeriod(line, periods, Period{END_OF_DAY, 0});
}

// Stops at the crossings of a grid of streets 200-600 m apart (a few metres off), lines of
// 10-60 stops along the streets, turning now and then, many sharing stops; 2-30 periods a
// line from 0:00, some lines not running at all.
Town generateTown(std::mt19937& rng, int stops, int lines) {
    Town town{Network(declaredLimits(stops, lines)), {}};
    // The smallest square grid that holds all the stops: 3000 stops need a side of 55.
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(stops))));
    // Within what the 16-bit coordinates hold, for now.
    const int widest = std::min(600, 32000 / side);
    // For a side of 55 widest is 581, so the farthest coordinate is at most 54 * 581 + 30 = 31404,
    // within 16 bits.
    const int dx = uniform(rng, 200, widest);
    const int dy = uniform(rng, 200, widest);
    town.coords.resize(static_cast<std::size_t>(stops) + 1);
    for (int s = 1; s <= stops; ++s) {
        const int column = (s - 1) % side;
        const int row = (s - 1) / side;
        town.coords[static_cast<std::size_t>(s)] =
            StopCoord{static_cast<std::int16_t>(column * dx + uniform(rng, 0, 30)),
                      static_cast<std::int16_t>(row * dy + uniform(rng, 0, 30))};
    }
    // Comes after the coordinates are filled, since addLineAlongStreets measures its segments by
    // them.
    for (int line = 1; line <= lines; ++line) {
        addLineAlongStreets(rng, town, line, side);
        addPeriods(rng, town.network, line);
    }
    return town;
}

// Reads the high-water mark of resident memory that Linux keeps for the process, in KiB, or gives
// -1 where the entry cannot be read. The mark never falls, so a later reading includes the peaks
// of earlier towns.
long peakResidentKiB() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmHWM:", 0) == 0) {
            return std::strtol(line.c_str() + 6, nullptr, 10);
        }
    }
    return -1;
}

// The median, mean and slowest leave the first query out, but found counts it too.
struct Timing {
    double first = 0;  // µs, the query that derives the tables
    double median = 0;
    double slowest = 0;
    double mean = 0;
    int found = 0;
};

Timing timeQueries(const Town& town, int queries, int longestAllowance, bool speeds,
                   std::uint32_t seed) {
    std::mt19937 rng(seed);
    RoutePlanner planner;
    testing::CountingPlanner counting;
    const double speedsKept[] = {1.5, 0.8, 1.2, 2.0};
    std::vector<WalkTimes> walks;
    for (const double speed : speedsKept) {
        // Built in the order of speedsKept, so one index picks both the speed and its walking
        // times.
        walks.emplace_back(town.coords, speed, CoordinateUnit::METRES, "generated");
    }
    std::vector<double> micros;
    Timing timing;
    for (int q = 0; q < queries; ++q) {
        Query query;
        query.origin = static_cast<StopNo>(uniform(rng, 1, town.network.stopCount()));
        query.destination = static_cast<StopNo>(uniform(rng, 1, town.network.stopCount()));
        // Without speeds the index stays 0, which is 1.5 m/s, and no number is drawn for it.
        const std::size_t speed = speeds ? static_cast<std::size_t>(uniform(rng, 0, 3)) : 0;
        query.walkSpeed = speedsKept[speed];
        query.walkAllowance = static_cast<std::uint16_t>(uniform(rng, 0, longestAllowance));
        query.departure = static_cast<std::uint16_t>(uniform(rng, 300, 1320));
        const auto started = std::chrono::steady_clock::now();
        const Plan plan = planner.plan(town.network, walks[speed], query);
        const auto ended = std::chrono::steady_clock::now();
        timing.found += plan.journey != nullptr ? 1 : 0;
        // With JIZDO_COUNTS set, a query that took over 50 ms is planned again by the counting
        // planner. This happens after the clock was read, so the counting does not enter the
        // timings.
        if (std::getenv("JIZDO_COUNTS") != nullptr &&
            std::chrono::duration<double, std::milli>(ended - started).count() > 50) {
            counting.plan(town.network, walks[speed], query);
            std::printf("q%d %d->%d allow %d: %.0f us steps %llu labels %llu legs %zu\n", q,
                        query.origin, query.destination, query.walkAllowance,
                        std::chrono::duration<double, std::micro>(ended - started).count(),
                        static_cast<unsigned long long>(counting.counts().stepCalls),
                        static_cast<unsigned long long>(counting.counts().labelsMade),
                        plan.journey ? plan.journey->legs.size() : 0);
        }
        micros.push_back(std::chrono::duration<double, std::micro>(ended - started).count());
    }
    // Taken out before the sort, which would otherwise lose track of which timing came first. Of
    // 1000 queries 999 remain, and index 499 is their exact middle.
    timing.first = micros.front();
    micros.erase(micros.begin());
    std::sort(micros.begin(), micros.end());
    timing.median = micros[micros.size() / 2];
    timing.slowest = micros.back();
    double sum = 0;
    for (const double m : micros) {
        sum += m;
    }
    timing.mean = sum / static_cast<double>(micros.size());
    return timing;
}

}  // namespace
}  // namespace jizdoplan

int main(int argc, char** argv) {
    using namespace jizdoplan;
    const int queries = argc > 1 ? std::atoi(argv[1]) : 1000;
    std::printf("| Stops / lines | First query (tables) | Median | Mean | Slowest | Found |\n");
    std::printf("|---|---|---|---|---|---|\n");
    // In ascending order, so the peak printed after each row belongs to the largest town so far.
    const int sizes[][2] = {{400, 60}, {1000, 120}, {3000, 300}};
    for (const auto& size : sizes) {
        std::mt19937 rng(static_cast<std::uint32_t>(size[0]));
        const Town town = generateTown(rng, size[0], size[1]);
        const Timing t = timeQueries(town, queries, 15, false, 17);
        std::printf("| %d / %d | %.0f µs | %.0f µs | %.0f µs | %.0f µs | %d of %d |\n", size[0],
                    size[1], t.first, t.median, t.mean, t.slowest, t.found, queries);
        // Goes to standard error, so the table on standard output can be redirected without it.
        std::fprintf(stderr, "peak %ld KiB\n", peakResidentKiB());
    }
    // The same seed and sizes as the last row of the table, so this is the same town under a
    // different load.
    std::mt19937 rng(3000);
    const Town town = generateTown(rng, 3000, 300);
    const Timing t = timeQueries(town, queries, 30, true, 29);
    std::printf(
        "\n3000 / 300, %d queries at four speeds, allowances 0-30: median %.0f µs, "
        "slowest %.0f µs; peak resident %ld KiB\n",
        queries, t.median, t.slowest, peakResidentKiB());
    return 0;
}
