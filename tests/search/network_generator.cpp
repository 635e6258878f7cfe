/*
 * Builds random networks and queries from the caller's generator, so a seed can bring back the
 * same case. Stops are placed first, then a pool of them is drawn, and each line used gets
 * segments between pool stops and its headway periods. All draws come from one sequence, so
 * adding, dropping or reordering one changes what follows for a given seed. STRESS fixes the
 * counts of lines and segments at their limits, while VARIED draws them.
 */
#include "network_generator.hpp"

#include <algorithm>
#include <random>
#include <vector>

namespace jizdoplan::testing {

namespace {

// Both ends are included, so low must not exceed high.
int uniform(std::mt19937& rng, int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(rng);
}

bool chance(std::mt19937& rng, double p) { return std::bernoulli_distribution(p)(rng); }

// A varied ride takes 0 minutes in 5% of cases; of the rest, 2% take 30 to 255, up to the limit of
// 8 bits, and the others 1 to 15.
int rideMinutes(std::mt19937& rng, NetworkShape shape) {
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
        // Ends only if the pool holds two different stops; the smallest pool drawn for a varied
        // network has 4.
        while (to == from) {
            to = pool[static_cast<std::size_t>(uniform(rng, 0, static_cast<int>(pool.size()) - 1))];
        }
        network.setSegment(line, slot, from, to,
                           static_cast<std::uint8_t>(rideMinutes(rng, shape)));
        // A stop reached twice is listed twice, which makes it likelier as the start of a branch.
        served.push_back(to);
        last = to;
    }
}

void generatePeriods(std::mt19937& rng, Network& network, int line, NetworkShape shape) {
    const bool noServiceAtAll = shape == NetworkShape::VARIED && chance(rng, 0.05);
    // One slot is held back for the closing entry at count + 1.
    const int count = uniform(rng, 1, MAX_PERIODS - 1);
    int start = 0;
    for (int k = 1; k <= count; ++k) {
        int headway = 0;
        if (!noServiceAtAll) {
            const bool idle = shape == NetworkShape::VARIED ? chance(rng, 0.25) : chance(rng, 0.1);
            headway = idle ? 0 : uniform(rng, 1, shape == NetworkShape::STRESS ? 20 : 40);
        }
        network.setPeriod(
            line, k, Period{static_cast<std::uint16_t>(start), static_cast<std::int16_t>(headway)});
        const int remaining = count - k;
        if (remaining > 0) {
            // Starts rise strictly and stay below END_OF_DAY, because a minute is left for each
            // period still to come. With count 3, the second start is at most END_OF_DAY - 2 and
            // the third at most END_OF_DAY - 1.
            start = uniform(rng, start + 1, END_OF_DAY - remaining);
        }
    }
    network.setPeriod(line, count + 1, Period{static_cast<std::uint16_t>(END_OF_DAY), 0});
}

}  // namespace

GeneratedNetwork generateNetwork(std::mt19937& rng, NetworkShape shape) {
    GeneratedNetwork generated;
    Network& network = generated.network;

    // 127 units square keeps every squared distance within 16 bits. Clustered maps put
    // several stops on one spot, so walks of 0 minutes occur.
    const int side = shape == NetworkShape::STRESS ? 12 : uniform(rng, 6, 127);
    const bool clustered = shape == NetworkShape::VARIED && chance(rng, 0.3);
    for (int stop = 1; stop <= MAX_STOPS; ++stop) {
        StopCoord& coord = generated.coords[static_cast<std::size_t>(stop)];
        if (clustered && stop > 1 && chance(rng, 0.3)) {
            // Copies from a lower-numbered stop, which already has its place.
            coord = generated.coords[static_cast<std::size_t>(uniform(rng, 1, stop - 1))];
        } else {
            coord = StopCoord{static_cast<std::int16_t>(uniform(rng, 0, side)),
                              static_cast<std::int16_t>(uniform(rng, 0, side))};
        }
    }

    // Lines of a varied network draw their stops from a part of the map's stops, so some
    // stops are served by several lines and some by none.
    const int poolSize = shape == NetworkShape::STRESS ? MAX_STOPS : uniform(rng, 4, MAX_STOPS);
    std::vector<int> pool;
    for (int stop = 1; stop <= MAX_STOPS; ++stop) {
        pool.push_back(stop);
    }
    // Shuffling and then cutting picks poolSize different stops, with no repeats.
    std::shuffle(pool.begin(), pool.end(), rng);
    pool.resize(static_cast<std::size_t>(poolSize));

    const int lineCount = shape == NetworkShape::STRESS ? MAX_LINES : uniform(rng, 1, MAX_LINES);
    for (int line = 1; line <= lineCount; ++line) {
        // A varied network may leave a line number unused, not only the last ones.
        if (shape == NetworkShape::VARIED && lineCount < MAX_LINES && chance(rng, 0.2)) {
            // A skipped number gets neither segments nor periods.
            continue;
        }
        const int segmentCount =
            shape == NetworkShape::STRESS ? MAX_SEGMENTS : uniform(rng, 1, MAX_SEGMENTS);
        generateLine(rng, network, line, segmentCount, pool, shape);
        generatePeriods(rng, network, line, shape);
    }
    return generated;
}

Query generateQuery(std::mt19937& rng, NetworkShape shape) {
    Query query;
    query.origin = static_cast<std::uint8_t>(uniform(rng, 1, MAX_STOPS));
    // Besides the 3% made equal on purpose, the free draw can also hit the origin.
    query.destination =
        chance(rng, 0.03) ? query.origin : static_cast<std::uint8_t>(uniform(rng, 1, MAX_STOPS));
    query.departure = static_cast<std::uint16_t>(uniform(rng, 0, 23) * 60 + uniform(rng, 0, 59));
    if (shape == NetworkShape::STRESS) {
        // Speed and allowance are the upper ends of the varied ranges below, so walks are held
        // back as little as those ranges permit.
        query.walkSpeed = 29.99;
        query.walkAllowance = 999;
        return query;
    }
    const int speedKind = uniform(rng, 0, 3);
    // One query in four is slow, two are between 1 and 5, and one is fast.
    query.walkSpeed = speedKind == 0   ? std::uniform_real_distribution<double>(0.1, 1.0)(rng)
                      : speedKind == 3 ? std::uniform_real_distribution<double>(5.0, 29.99)(rng)
                                       : std::uniform_real_distribution<double>(1.0, 5.0)(rng);
    const int allowanceKind = uniform(rng, 0, 9);
    // Of the ten equally likely kinds, one gives an allowance of 0, six give 1 to 40 minutes, two
    // give 41 to 200 and one gives 201 to 999.
    query.walkAllowance = static_cast<std::uint16_t>(allowanceKind == 0  ? 0
                                                     : allowanceKind < 7 ? uniform(rng, 1, 40)
                                                     : allowanceKind < 9 ? uniform(rng, 41, 200)
                                                                         : uniform(rng, 201, 999));
    return query;
}

}  // namespace jizdoplan::testing
