#pragma once

#include <array>
#include <cstdint>
#include <random>

#include "core/query.hpp"
#include "network/network.hpp"

namespace jizdoplan::testing {

struct StopCoord {
    std::int16_t x = 0;
    std::int16_t y = 0;
};
using StopCoords = std::array<StopCoord, MAX_STOPS + 1>;  // [stop], element 0 spare

// Networks within the data model's limits: segments between distinct stops 1..60, ride
// times 0..255, periods starting at 0:00 in increasing order and closed by the end-of-day
// record, headways 0 or more, squared distances within 16 bits.
enum class NetworkShape {
    VARIED,  // anything from a single short line to four full ones, spread or clustered
    STRESS,  // four full lines over stops packed close together
};

struct GeneratedNetwork {
    Network network;  // line tables only; walking times come with a query
    StopCoords coords{};
};

GeneratedNetwork generateNetwork(std::mt19937& rng, NetworkShape shape);

// A query the form would accept: stops 1..60, 0 < speed < 30, allowance 0..999,
// departure 0..1439. STRESS queries walk at 29.99 m/s with an allowance of 999.
Query generateQuery(std::mt19937& rng, NetworkShape shape);

// walkTime[i][j] = the nearest integer (halves away from zero) to 6 * distance / speed.
void fillWalkTimes(Network& network, const StopCoords& coords, double walkSpeed);

}  // namespace jizdoplan::testing
