#pragma once

#include <cstdint>
#include <random>

#include "core/query.hpp"
#include "network/network.hpp"
#include "network/stop_coordinates.hpp"

namespace jizdoplan::testing {

// Networks within the data model's limits: segments between distinct stops 1..60, ride
// times 0..255, periods starting at 0:00 in increasing order and closed by the end-of-day
// record, headways 0 or more, squared distances within 16 bits.
enum class NetworkShape {
    VARIED,  // anything from a single short line to four full ones, spread or clustered
    STRESS,  // four full lines over stops packed close together
};

struct GeneratedNetwork {
    Network network;  // line tables only; walking times come with a query (fillWalkTimes)
    StopCoordinates coords = StopCoordinates(MAX_STOPS + 1);
};

GeneratedNetwork generateNetwork(std::mt19937& rng, NetworkShape shape);

// A query the form would accept: stops 1..60, 0 < speed < 30, allowance 0..999,
// departure 0..1439. STRESS queries walk at 29.99 m/s with an allowance of 999.
Query generateQuery(std::mt19937& rng, NetworkShape shape);

}  // namespace jizdoplan::testing
