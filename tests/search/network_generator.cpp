/*
 * Draws random test networks, towns and queries from the caller's generator, so that a seed fixes
 * the result. Small networks take their stops from a shuffled pool on a square map and join them
 * without regard to distance. Towns start from a street grid: stops are placed at crossings, then
 * each line runs along the grid and the metres it covers become ride minutes. Both kinds fill
 * segment slots numbered from 1 and share one routine for the periods. As the draws form a single
 * stream, adding, removing or reordering one changes what the same seed generates after it.
 */
#include "network_generator.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <random>
#include <vector>

#include "core/day_minutes.hpp"

namespace jizdoplan::testing {

namespace {

// Both ends are included, so 0 to size - 1 draws a valid index. The standard distribution requires
// low <= high, so a list must not be empty when an index into it is drawn.
int uniform(std::mt19937& rng, int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(rng);
}

bool chance(std::mt19937& rng, double p) { return std::bernoulli_distribution(p)(rng); }

// The results stay within 0..255, as the caller casts them to 8 bits. In a varied network 5 % of
// rides take 0 minutes, 2 % of the others take 30 to 255, and the remainder take 1 to 15.
int rideMinutes(std::mt19937& rng, NetworkShape shape) {
    if (shape == NetworkShape::DENSE) {
        return uniform(rng, 0, 5);
    }
    if (shape == NetworkShape::STRESS) {
        return uniform(rng, 1, 6);
    }
    if (chance(rng, 0.05)) {
        return 0;
    }
    return chance(rng, 0.02) ? uniform(rng, 30, 255) : uniform(rng, 1, 15);
}

// A line mostly runs along a path of stops; now and then it branches from a stop it
// already serves, or joins two stops that are not neighbours on the path.
void generateLine(std::mt19937& rng, Network& network, int line, int segmentCount,
                  const std::vector<int>& pool, NetworkShape shape) {
    // Keeps the stops in the order visited, repeats included, so a stop the line has come back to
    // is also likelier to be drawn as a branching point.
    std::vector<int> served{
        pool[static_cast<std::size_t>(uniform(rng, 0, static_cast<int>(pool.size()) - 1))]};
    int last = served.front();
    for (int slot = 1; slot <= segmentCount; ++slot) {
        int from = last;
        if (chance(rng, 0.15)) {
            from = served[static_cast<std::size_t>(
                uniform(rng, 0, static_cast<int>(served.size()) - 1))];
        }
        int to = from;
        // Redraws until the two ends differ, since a segment joins distinct stops. The loop can
        // end only if the pool holds a second stop; the smallest pool that generateNetwork makes
        // has 4.
        while (to == from) {
            to = pool[static_cast<std::size_t>(uniform(rng, 0, static_cast<int>(pool.size()) - 1))];
        }
        network.setSegment(line, slot, from, to,
                           static_cast<std::uint8_t>(rideMinutes(rng, shape)));
        served.push_back(to);
        last = to;
    }
}

// `count` periods of the line from midnight, each headway drawn before its start, then the
// end-of-day record.
template <class DrawHeadway>
void setPeriods(std::mt19937& rng, Network& network, int line, int count, DrawHeadway headwayOf) {
    int start = 0;
    for (int k = 1; k <= count; ++k) {
        const int headway = headwayOf();
        network.setPeriod(
            line, k, Period{static_cast<std::uint16_t>(start), static_cast<std::int16_t>(headway)});
        // The upper bound keeps one minute free for each start still to be drawn. With 3 periods
        // in a day of 1440 minutes, the second starts at 1438 at the latest, which still leaves
        // 1439 for the third.
        const int remaining = count - k;
        if (remaining > 0) {
            start = uniform(rng, start + 1, END_OF_DAY - remaining);
        }
    }
    // This record takes one slot more than the periods, so the caller's count must stay below the
    // number of slots the line has.
    network.setPeriod(line, count + 1, Period{static_cast<std::uint16_t>(END_OF_DAY), 0});
}

// The count stops at MAX_PERIODS - 1 to leave the last slot for the end-of-day record. A line
// without service still gets its periods, each with headway 0, so it has segments and a timetable
// on which nothing runs.
void generatePeriods(std::mt19937& rng, Network& network, int line, NetworkShape shape) {
    const bool noServiceAtAll = shape == NetworkShape::VARIED && chance(rng, 0.05);
    const int count = uniform(rng, 1, MAX_PERIODS - 1);
    setPeriods(rng, network, line, count, [&] {
        if (noServiceAtAll) {
            return 0;
        }
        if (shape == NetworkShape::DENSE) {
            return uniform(rng, 1, 12);
        }
        // Dense networks have returned above and so never get an idle period; a varied one has a
        // quarter of its periods idle on average, a stress one a tenth.
        const bool idle = shape == NetworkShape::VARIED ? chance(rng, 0.25) : chance(rng, 0.1);
        return idle ? 0 : uniform(rng, 1, shape == NetworkShape::STRESS ? 20 : 40);
    });
}

}  // namespace

GeneratedNetwork generateNetwork(std::mt19937& rng, NetworkShape shape) {
    GeneratedNetwork generated;
    Network& network = generated.network;

    // 127 units square keeps every squared distance within 16 bits. Clustered maps put
    // several stops on one spot, so walks of 0 minutes occur.
    const int side = shape == NetworkShape::STRESS  ? 12
                     : shape == NetworkShape::DENSE ? uniform(rng, 6, 14)
                                                    : uniform(rng, 6, 127);
    const bool clustered = shape == NetworkShape::VARIED && chance(rng, 0.3);
    for (int stop = 1; stop <= MAX_STOPS; ++stop) {
        StopCoord& coord = generated.coords[static_cast<std::size_t>(stop)];
        // The copied stop may itself be a copy, so a spot can gather many stops. The first stop
        // has none before it to copy, and the range 1 to 0 would be empty.
        if (clustered && stop > 1 && chance(rng, 0.3)) {
            coord = generated.coords[static_cast<std::size_t>(uniform(rng, 1, stop - 1))];
        } else {
            // Both ends of the side can be drawn. On the largest map two opposite corners differ
            // by 127 each way, and 2 * 127 * 127 = 32258 still fits a signed 16-bit number.
            coord = StopCoord{static_cast<std::int16_t>(uniform(rng, 0, side)),
                              static_cast<std::int16_t>(uniform(rng, 0, side))};
        }
    }

    // Lines of a varied network draw their stops from a part of the map's stops, so some
    // stops are served by several lines and some by none.
    const int poolSize = shape != NetworkShape::VARIED ? MAX_STOPS : uniform(rng, 4, MAX_STOPS);
    std::vector<int> pool;
    for (int stop = 1; stop <= MAX_STOPS; ++stop) {
        pool.push_back(stop);
    }
    // Shuffling and then cutting the list gives a random choice of distinct stops, with no need to
    // check for repeats. Where the pool keeps all the stops, the shuffle changes only their order.
    std::shuffle(pool.begin(), pool.end(), rng);
    pool.resize(static_cast<std::size_t>(poolSize));

    const int lineCount = shape != NetworkShape::VARIED ? MAX_LINES : uniform(rng, 1, MAX_LINES);
    for (int line = 1; line <= lineCount; ++line) {
        // A varied network may leave a line number unused, not only the last ones.
        if (shape == NetworkShape::VARIED && lineCount < MAX_LINES && chance(rng, 0.2)) {
            continue;
        }
        const int segmentCount = shape == NetworkShape::STRESS  ? MAX_SEGMENTS
                                 : shape == NetworkShape::DENSE ? uniform(rng, 12, MAX_SEGMENTS)
                                                                : uniform(rng, 1, MAX_SEGMENTS);
        // The segments are drawn before the periods, and a skipped line number gets neither, so
        // its first segment slot stays unused.
        generateLine(rng, network, line, segmentCount, pool, shape);
        generatePeriods(rng, network, line, shape);
    }
    return generated;
}

Query generateQuery(std::mt19937& rng, NetworkShape shape) {
    Query query;
    query.origin = static_cast<std::uint8_t>(uniform(rng, 1, MAX_STOPS));
    // The deliberate 3 % makes trips that end where they start more frequent than the 1 in 60 that
    // chance alone gives on 60 stops.
    query.destination =
        chance(rng, 0.03) ? query.origin : static_cast<std::uint8_t>(uniform(rng, 1, MAX_STOPS));
    query.departure = static_cast<std::uint16_t>(uniform(rng, 0, 23) * 60 + uniform(rng, 0, 59));
    // Only the two stops and the departure vary here; speed and allowance sit at the top of their
    // ranges, so that walking is restricted as little as possible.
    if (shape == NetworkShape::STRESS) {
        query.walkSpeed = 29.99;
        query.walkAllowance = 999;
        return query;
    }
    if (shape == NetworkShape::DENSE) {
        query.walkSpeed = std::uniform_real_distribution<double>(1.5, 29.99)(rng);
        query.walkAllowance = static_cast<std::uint16_t>(uniform(rng, 0, 999));
        return query;
    }
    // One query in four walks at 0.1 to 1 m/s, two at 1 to 5 and one at 5 to 29.99. The lower
    // bound is above 0, so a walking time can be divided by the speed.
    const int speedKind = uniform(rng, 0, 3);
    query.walkSpeed = speedKind == 0   ? std::uniform_real_distribution<double>(0.1, 1.0)(rng)
                      : speedKind == 3 ? std::uniform_real_distribution<double>(5.0, 29.99)(rng)
                                       : std::uniform_real_distribution<double>(1.0, 5.0)(rng);
    // Of ten queries, on average one allows no walking, six allow 1 to 40 minutes, two 41 to 200
    // and one 201 to 999. Short allowances dominate, yet both extremes still occur.
    const int allowanceKind = uniform(rng, 0, 9);
    query.walkAllowance = static_cast<std::uint16_t>(allowanceKind == 0  ? 0
                                                     : allowanceKind < 7 ? uniform(rng, 1, 40)
                                                     : allowanceKind < 9 ? uniform(rng, 41, 200)
                                                                         : uniform(rng, 201, 999));
    return query;
}

namespace {

// A crossing of two streets and the stops at it, its platforms.
struct Crossing {
    // The corner from which platforms are offset. Line lengths are measured between these corners,
    // not between the platforms.
    int x = 0;  // metres
    int y = 0;
    std::vector<int> stops;
};

// A crossing's index is row * columns + column, and withStops holds such indices in shuffled
// order. Lines may pass a crossing that has no stops, but they start at one listed in withStops.
struct TownMap {
    int columns = 0;
    int rows = 0;
    std::vector<Crossing> crossings;  // row by row from the south-west
    std::vector<int> withStops;       // the crossings that have a stop
};

// Street positions from a margin on, each 200 to 600 m after the one before.
std::vector<int> streets(std::mt19937& rng, int count) {
    std::vector<int> at{uniform(rng, 50, 400)};
    while (static_cast<int>(at.size()) < count) {
        at.push_back(at.back() + uniform(rng, TOWN_STREET_SPACING_LEAST, TOWN_STREET_SPACING_MOST));
    }
    return at;
}

// A quarter of the crossings with a stop have a second platform; some crossings have none.
TownMap layOutTown(std::mt19937& rng, int stops, std::vector<StopCoord>& coords) {
    // For 150 stops this gives 120 crossings with a stop and asks for 142 in all; rounding to a
    // grid of 12 by 12 makes 144, so 24 stay without a stop. At least two columns and two rows are
    // kept, so that a line that meets the edge of the map can turn to one side.
    const int withStop = std::max(1, static_cast<int>(std::lround(stops / 1.25)));
    const int crossingCount = static_cast<int>(std::ceil(withStop / 0.85));
    TownMap map;
    map.columns = std::max(2, static_cast<int>(std::lround(std::sqrt(crossingCount))));
    map.rows = std::max(2, (crossingCount + map.columns - 1) / map.columns);
    const std::vector<int> xs = streets(rng, map.columns);
    const std::vector<int> ys = streets(rng, map.rows);
    for (int row = 0; row < map.rows; ++row) {
        for (int column = 0; column < map.columns; ++column) {
            map.crossings.push_back(Crossing{
                xs[static_cast<std::size_t>(column)], ys[static_cast<std::size_t>(row)], {}});
        }
    }

    std::vector<int> order(map.crossings.size());
    for (std::size_t k = 0; k < order.size(); ++k) {
        order[k] = static_cast<int>(k);
    }
    std::shuffle(order.begin(), order.end(), rng);
    const auto firstPlatforms =
        static_cast<std::size_t>(std::min({withStop, stops, static_cast<int>(order.size())}));
    map.withStops.assign(order.begin(),
                         order.begin() + static_cast<std::ptrdiff_t>(firstPlatforms));

    // Stop numbers in no order of the map.
    std::vector<int> numbers(static_cast<std::size_t>(stops));
    for (int stop = 1; stop <= stops; ++stop) {
        numbers[static_cast<std::size_t>(stop - 1)] = stop;
    }
    std::shuffle(numbers.begin(), numbers.end(), rng);
    coords.assign(static_cast<std::size_t>(stops) + 1, StopCoord{});
    // The remainder deals the stops out in rounds. With 150 stops on 120 crossings, the first 120
    // numbers give each crossing its first platform and the other 30 go to the first 30 crossings
    // as second platforms.
    for (std::size_t k = 0; k < numbers.size(); ++k) {
        Crossing& crossing =
            map.crossings[static_cast<std::size_t>(map.withStops[k % map.withStops.size()])];
        const int stop = numbers[k];
        int x = crossing.x;
        int y = crossing.y;
        // Depends on the push_back at the end of the loop: a crossing is empty only in the first
        // round. Later platforms move along one axis only, and from the corner, not from the first
        // platform.
        if (crossing.stops.empty()) {
            x += uniform(rng, 0, 15);
            y += uniform(rng, 0, 15);
        } else {
            // Another platform across or along the street: a walk of a few seconds.
            (chance(rng, 0.5) ? x : y) += uniform(rng, 10, 60);
        }
        using Metres = decltype(StopCoord::x);
        coords[static_cast<std::size_t>(stop)] =
            StopCoord{static_cast<Metres>(x), static_cast<Metres>(y)};
        crossing.stops.push_back(stop);
    }
    return map;
}

// The stops of one line in the order it serves them, with the metres along the streets from
// each to the next: a run along the grid from a crossing with a stop, turning now and then,
// stopping at one platform of every crossing with a stop that it passes.
struct LineRun {
    std::vector<int> stops;
    std::vector<int> metres;  // [k]: from stops[k] to stops[k + 1]
};

std::size_t crossingAt(const TownMap& map, int column, int row) {
    return static_cast<std::size_t>(row) * static_cast<std::size_t>(map.columns) +
           static_cast<std::size_t>(column);
}

LineRun runAlongStreets(std::mt19937& rng, const TownMap& map, int stopCount) {
    // The directions run anticlockwise: east, north, west, south. Adding 1 to a direction
    // therefore turns left, adding 3 turns right and adding 2 turns back, each modulo 4.
    static constexpr int STEP_COLUMN[] = {1, 0, -1, 0};
    static constexpr int STEP_ROW[] = {0, 1, 0, -1};
    const int start = map.withStops[static_cast<std::size_t>(
        uniform(rng, 0, static_cast<int>(map.withStops.size()) - 1))];
    int column = start % map.columns;
    int row = start / map.columns;
    int direction = uniform(rng, 0, 3);
    // Captures column and row by reference, so it tests the step from wherever the run stands when
    // it is called.
    const auto inside = [&](int d) {
        const int c = column + STEP_COLUMN[d];
        const int r = row + STEP_ROW[d];
        return c >= 0 && c < map.columns && r >= 0 && r < map.rows;
    };
    const auto platform = [&](const Crossing& crossing) {
        return crossing.stops[static_cast<std::size_t>(
            uniform(rng, 0, static_cast<int>(crossing.stops.size()) - 1))];
    };

    LineRun run;
    run.stops.push_back(platform(map.crossings[static_cast<std::size_t>(start)]));
    // Metres since the last stop served. The sum carries on over crossings without a stop: 400 m
    // to an empty crossing and 300 m to the next stop are recorded as one stretch of 700 m.
    int metres = 0;
    // A town too small for the line's length ends it early.
    for (int moves = 0; static_cast<int>(run.stops.size()) < stopCount && moves < 20 * stopCount;
         ++moves) {
        // Turns by chance one time in five, or because the street ends. If the side drawn leads
        // off the map the other is tried; a chance turn with neither side open goes straight on.
        if (chance(rng, 0.2) || !inside(direction)) {
            const int left = (direction + 1) % 4;
            const int right = (direction + 3) % 4;
            const int turn = chance(rng, 0.5) ? left : right;
            const int other = turn == left ? right : left;
            if (inside(turn)) {
                direction = turn;
            } else if (inside(other)) {
                direction = other;
            } else if (!inside(direction)) {
                direction = (direction + 2) % 4;
            }
        }
        const Crossing& from = map.crossings[crossingAt(map, column, row)];
        column += STEP_COLUMN[direction];
        row += STEP_ROW[direction];
        const Crossing& to = map.crossings[crossingAt(map, column, row)];
        metres += std::abs(to.x - from.x) + std::abs(to.y - from.y);
        if (to.stops.empty()) {
            continue;
        }
        const int stop = platform(to);
        // The run can come round to the stop it served last by way of empty crossings. Skipping it
        // keeps the two ends of a segment distinct, and the metres are kept for the next stop.
        if (stop == run.stops.back()) {
            continue;
        }
        run.stops.push_back(stop);
        // Added together with a stop, so metres has one entry fewer than stops; a run that found
        // no second stop has none.
        run.metres.push_back(metres);
        metres = 0;
    }
    return run;
}

// Minutes of a ride at the line's speed; now and then a stretch of 0 minutes or a slow one.
std::uint8_t townRideMinutes(std::mt19937& rng, int metres, int metresPerMinute) {
    if (chance(rng, 0.03)) {
        return 0;
    }
    if (chance(rng, 0.01)) {
        return static_cast<std::uint8_t>(uniform(rng, 20, 255));
    }
    // At 300 metres a minute, 900 m take 3 minutes. Short stretches can also round to 0: 200 m at
    // 450 metres a minute is 0.44.
    const long minutes = std::lround(static_cast<double>(metres) / metresPerMinute);
    // Clamped before the cast, because a value above 255 would wrap round to a short ride.
    return static_cast<std::uint8_t>(std::clamp(minutes, 0L, 255L));
}

// A line that never runs has headway 0 in each period. For the others 15 % of periods are idle,
// and of the running ones a tenth have long gaps of 31 to 120 minutes, the rest 3 to 30.
void generateTownPeriods(std::mt19937& rng, Network& network, int line) {
    const bool neverRuns = chance(rng, 0.05);
    const int count = uniform(rng, TOWN_PERIODS_LEAST, TOWN_PERIODS_MOST);
    setPeriods(rng, network, line, count, [&] {
        if (neverRuns || chance(rng, 0.15)) {
            return 0;
        }
        return chance(rng, 0.1) ? uniform(rng, 31, 120) : uniform(rng, 3, 30);
    });
}

}  // namespace

// The map must be laid out first, since the runs choose among its crossings and platforms. Each
// line then draws its length, its run, one speed of 250 to 450 metres a minute (15 to 27 km/h) for
// the whole line, its rides and its periods.
GeneratedTown generateTown(std::mt19937& rng, int stops, int lines) {
    GeneratedTown town{Network(declaredLimits(stops, lines)), {}};
    const TownMap map = layOutTown(rng, stops, town.coords);
    for (int line = 1; line <= lines; ++line) {
        const LineRun run =
            runAlongStreets(rng, map, uniform(rng, TOWN_LINE_STOPS_LEAST, TOWN_LINE_STOPS_MOST));
        const int metresPerMinute = uniform(rng, 250, 450);
        // Segment k of the run goes into slot k + 1, as slots count from 1. Each segment starts
        // where the one before ended, so the line forms a chain.
        for (std::size_t k = 0; k < run.metres.size(); ++k) {
            town.network.setSegment(line, static_cast<int>(k) + 1, run.stops[k], run.stops[k + 1],
                                    townRideMinutes(rng, run.metres[k], metresPerMinute));
        }
        generateTownPeriods(rng, town.network, line);
    }
    return town;
}

Query generateWalkableTownQuery(std::mt19937& rng, const GeneratedTown& town) {
    const Network& network = town.network;
    // One headway above 0 is enough. The end-of-day record has headway 0, so it never makes a line
    // count as running.
    const auto runsAtAll = [&](int line) {
        const auto periods = network.periods(line);
        return std::any_of(periods.begin(), periods.end(),
                           [](const Period& period) { return period.headway > 0; });
    };
    std::vector<int> withoutService;
    for (int stop = 1; stop <= network.stopCount(); ++stop) {
        const auto lines = network.linesAt(stop);
        // Also true for a stop with no lines at all, as none_of holds on an empty list.
        if (std::none_of(lines.begin(), lines.end(), runsAtAll)) {
            withoutService.push_back(stop);
        }
    }
    const int origin = withoutService.empty()
                           ? uniform(rng, 1, network.stopCount())
                           : withoutService[static_cast<std::size_t>(
                                 uniform(rng, 0, static_cast<int>(withoutService.size()) - 1))];
    const StopCoord& from = town.coords[static_cast<std::size_t>(origin)];
    std::vector<int> near;
    for (int stop = 1; stop <= network.stopCount(); ++stop) {
        const StopCoord& at = town.coords[static_cast<std::size_t>(stop)];
        const double metres = std::hypot(at.x - from.x, at.y - from.y);
        // The lower bound leaves out the origin itself, at 0 m, and another platform at its
        // crossing.
        if (metres >= 100.0 && metres <= 1200.0) {
            near.push_back(stop);
        }
    }
    using Stop = decltype(Query::origin);
    Query query;
    query.origin = static_cast<Stop>(origin);
    // With no stop in that band the query ends where it starts; the walk is then 0 and the
    // allowance 0 to 10 minutes.
    query.destination = near.empty() ? query.origin
                                     : static_cast<Stop>(near[static_cast<std::size_t>(
                                           uniform(rng, 0, static_cast<int>(near.size()) - 1))]);
    query.departure = static_cast<std::uint16_t>(uniform(rng, 0, MINUTES_PER_DAY - 1));
    query.walkSpeed = std::uniform_real_distribution<double>(1.0, 2.0)(rng);
    const StopCoord& to = town.coords[query.destination];
    // Metres divided by metres a second and by 60 give minutes: 600 m at 1.25 m/s is 480 s, or 8
    // minutes, so the allowance falls between 8 and 18. Rounding up keeps it from falling short of
    // the walk.
    const double walk = std::hypot(to.x - from.x, to.y - from.y) / query.walkSpeed / 60.0;
    query.walkAllowance = static_cast<std::uint16_t>(std::ceil(walk) + uniform(rng, 0, 10));
    return query;
}

Query generateTownQuery(std::mt19937& rng, int stops, int mostAllowance) {
    using Stop = decltype(Query::origin);
    Query query;
    query.origin = static_cast<Stop>(uniform(rng, 1, stops));
    query.destination =
        chance(rng, 0.03) ? query.origin : static_cast<Stop>(uniform(rng, 1, stops));
    query.departure = static_cast<std::uint16_t>(uniform(rng, 0, MINUTES_PER_DAY - 1));
    query.walkSpeed = std::uniform_real_distribution<double>(0.5, 5.0)(rng);
    // With a most allowance of 90, seven queries in ten draw from 0 to 30 and three from 0 to 90.
    // Some of those three also land low, so about eight in ten end up in the lower third.
    const int lowerThird = mostAllowance / 3;
    query.walkAllowance = static_cast<std::uint16_t>(
        chance(rng, 0.7) ? uniform(rng, 0, lowerThird) : uniform(rng, 0, mostAllowance));
    return query;
}

}  // namespace jizdoplan::testing
