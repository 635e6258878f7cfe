// jizdo_query_sets stress|city DIR: writes DIR/queries.txt, a query file for the whole-process
// comparison of jizdoplan-query with jizdo_literal_query, and for the stress set also the
// network it is asked on, as data files in DIR/data (the city's are the bundled ones).
//   stress: one generated network of 4 lines of 21 segments over 60 stops packed into 12 x 12
//           units (seed 7000), 400 queries walking at 29.99 m/s with an allowance of 999;
//   city:   400 queries between any two stops, 0.5 to 5.0 m/s, 0 to 60 minutes on foot, at any
//           minute of the day (seed 11).
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>

#include "core/day_minutes.hpp"
#include "network/wait_time.hpp"
#include "network_generator.hpp"

namespace jizdoplan {
namespace {

constexpr int QUERIES = 400;

std::ofstream openForWriting(const std::filesystem::path& path) {
    std::ofstream file(path, std::ios::binary);
    if (!file) {
        std::fprintf(stderr, "jizdo_query_sets: cannot write %s\n", path.c_str());
        std::exit(1);
    }
    return file;
}

// A query line as the keys of the form's fields.
void writeQuery(std::ofstream& out, const Query& query, std::string_view speedKeys) {
    out << int{query.origin} << ' ' << int{query.destination} << ' ' << speedKeys << ' '
        << query.walkAllowance << ' ' << query.departure / MINUTES_PER_HOUR << ' '
        << query.departure % MINUTES_PER_HOUR << '\n';
}

void writeNetwork(const testing::GeneratedNetwork& generated, const std::filesystem::path& data) {
    const Network& network = generated.network;
    std::ofstream lines = openForWriting(data / "linky.txt");
    std::ofstream periods = openForWriting(data / "interval.txt");
    for (int line = 1; line <= MAX_LINES; ++line) {
        lines << "0 " << line << '\n';
        for (std::size_t slot = 1; slot <= MAX_SEGMENTS; ++slot) {
            const Segment& segment = network.segments(line)[slot];
            if (segment.stopA != 0) {
                lines << segment.stopA << ' ' << segment.stopB << ' '
                      << int{network.rideMinutes(segment.stopA, segment.stopB)} << '\n';
            }
        }
        periods << "-1 " << line << '\n';
        for (std::size_t slot = 1; slot <= MAX_PERIODS; ++slot) {
            const Period& period = network.periods(line)[slot];
            periods << period.start / MINUTES_PER_HOUR << ' ' << period.start % MINUTES_PER_HOUR
                    << ' ' << period.headway << '\n';
            if (period.start == END_OF_DAY) {
                break;
            }
        }
    }
    std::ofstream coords = openForWriting(data / "sourad.txt");
    for (int stop = 1; stop <= MAX_STOPS; ++stop) {
        const StopCoord& c = generated.coords[static_cast<std::size_t>(stop)];
        coords << stop << ' ' << c.x << ' ' << c.y << '\n';
    }
}

void writeStressSet(const std::filesystem::path& dir) {
    std::mt19937 rng(7000);
    const testing::GeneratedNetwork generated =
        testing::generateNetwork(rng, testing::NetworkShape::STRESS);
    std::filesystem::create_directories(dir / "data");
    writeNetwork(generated, dir / "data");
    std::ofstream queries = openForWriting(dir / "queries.txt");
    for (int q = 0; q < QUERIES; ++q) {
        writeQuery(queries, testing::generateQuery(rng, testing::NetworkShape::STRESS), "29,99");
    }
}

void writeCitySet(const std::filesystem::path& dir) {
    std::mt19937 rng(11);
    std::uniform_int_distribution<int> stop(1, MAX_STOPS);
    std::uniform_int_distribution<int> tenthsOfSpeed(5, 50);
    std::uniform_int_distribution<int> allowance(0, 60);
    std::uniform_int_distribution<int> minute(0, MINUTES_PER_DAY - 1);
    std::filesystem::create_directories(dir);
    std::ofstream queries = openForWriting(dir / "queries.txt");
    for (int q = 0; q < QUERIES; ++q) {
        Query query;
        query.origin = static_cast<std::uint8_t>(stop(rng));
        query.destination = static_cast<std::uint8_t>(stop(rng));
        const int tenths = tenthsOfSpeed(rng);
        query.walkAllowance = static_cast<std::uint16_t>(allowance(rng));
        query.departure = static_cast<std::uint16_t>(minute(rng));
        writeQuery(queries, query, std::to_string(tenths / 10) + "," + std::to_string(tenths % 10));
    }
}

}  // namespace
}  // namespace jizdoplan

int main(int argc, char** argv) {
    const std::string_view set = argc == 3 ? argv[1] : "";
    if (set == "stress") {
        jizdoplan::writeStressSet(argv[2]);
    } else if (set == "city") {
        jizdoplan::writeCitySet(argv[2]);
    } else {
        std::fprintf(stderr, "usage: jizdo_query_sets stress|city DIR\n");
        return 2;
    }
    return 0;
}
