#pragma once

#include <cstdint>
#include <random>
#include <vector>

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
    // Four lines of 12 to 21 segments over the 60 stops in a square of 6 to 14 units, rides
    // of 0 to 5 minutes, headways of 1 to 12 all day.
    DENSE,
};

struct GeneratedNetwork {
    Network network;  // line tables only; walking times come with a query (fillWalkTimes)
    StopCoordinates coords = StopCoordinates(MAX_STOPS + 1);
};

GeneratedNetwork generateNetwork(std::mt19937& rng, NetworkShape shape);

// A query the form would accept: stops 1..60, 0 < speed < 30, allowance 0..999,
// departure 0..1439. STRESS queries walk at 29.99 m/s with an allowance of 999, DENSE ones
// at 1.5 to 30 m/s with an allowance of 0 to 999.
Query generateQuery(std::mt19937& rng, NetworkShape shape);

// The spacing of a town's streets and the length of its lines, in metres and stops.
inline constexpr int TOWN_STREET_SPACING_LEAST = 200;
inline constexpr int TOWN_STREET_SPACING_MOST = 600;
inline constexpr int TOWN_LINE_STOPS_LEAST = 10;
inline constexpr int TOWN_LINE_STOPS_MOST = 60;
inline constexpr int TOWN_PERIODS_LEAST = 2;  // before the end-of-day record
inline constexpr int TOWN_PERIODS_MOST = 30;

// A network that data/sit.txt declares (declaredLimits(stops, lines)), laid out as a town:
// the streets of a grid 200 to 600 m apart, most crossings with a stop and some with two
// platforms a few metres apart (walks of 0 minutes), stops numbered in no order of the map;
// every line number used, each line running along the streets through 10 to 60 stops,
// turning now and then, so that many lines share stops; 2 to 30 periods a line, some idle,
// and now and then a line that never runs. The same seed makes the same town.
struct GeneratedTown {
    Network network;
    // [stop 1..N], element 0 spare: whole metres east and north of the south-west corner,
    // within 32,000 m.
    std::vector<StopCoord> coords;
};

GeneratedTown generateTown(std::mt19937& rng, int stops, int lines);

// A query the literal search answers quickly on any town: from a stop where no line runs at
// any time of the day (its transit-only pass then ends at once), or from any stop where every
// stop has a line, to another stop 100 to 1,200 m away, at 1.0 to 2.0 m/s, with an allowance
// that reaches it on foot and up to 10 minutes more, at any minute of the day: the direct
// walk bounds the full pass from its first expansion, so that the search explores the
// rides and walks of the neighbourhood within that time.
Query generateWalkableTownQuery(std::mt19937& rng, const GeneratedTown& town);

// A query on a town of `stops` stops: any two stops (now and then the same), any minute of
// the day, 0.5 to 5 m/s, an allowance of 0 to `mostAllowance` minutes, mostly in its lower
// third.
Query generateTownQuery(std::mt19937& rng, int stops, int mostAllowance);

}  // namespace jizdoplan::testing
