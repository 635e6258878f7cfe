// jizdo_query_sets stress|city|dense DIR, or town STOPS LINES QUERIES DIR: writes
// DIR/queries.txt, a query file for the whole-process comparison of jizdoplan-query with
// jizdo_literal_query, and but for the city also the network it is asked on, as data files in
// DIR/data (the city's are the bundled ones).
//   stress: one generated network of 4 lines of 21 segments over 60 stops packed into 12 x 12
//           units (seed 7000), 400 queries walking at 29.99 m/s with an allowance of 999;
//   city:   400 queries between any two stops, 0.5 to 5.0 m/s, 0 to 60 minutes on foot, at any
//           minute of the day (seed 11);
//   dense:  one generated network of 4 lines of 12 to 21 segments over 60 stops in a square of
//           6 to 14 units (seed 8000), 400 queries at 1.5 to 29.9 m/s with allowances 0 to 999;
//   town:   a generated town of STOPS stops and LINES lines (seed STOPS), declared by
//           data/sit.txt, with coordinates in metres, and QUERIES queries at 1.5 m/s with
//           allowances of 0 to 15 minutes, at any minute of the day.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <span>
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

// The data files of a network: for a network of other sizes than the original format's,
// data/sit.txt declares them, and the coordinates are whole metres.
void writeNetwork(const Network& network, std::span<const StopCoord> places,
                  const std::filesystem::path& data) {
    if (network.limits() != ORIGINAL_LIMITS) {
        std::ofstream sizes = openForWriting(data / "sit.txt");
        sizes << network.stopCount() << ' ' << network.lineCount() << '\n';
    }
    std::ofstream lines = openForWriting(data / "linky.txt");
    std::ofstream periods = openForWriting(data / "interval.txt");
    for (int line = 1; line <= network.lineCount(); ++line) {
        lines << "0 " << line << '\n';
        const auto segments = network.segments(line);
        for (std::size_t slot = 1; slot < segments.size(); ++slot) {
            const Segment& segment = segments[slot];
            if (segment.stopA != 0) {
                lines << segment.stopA << ' ' << segment.stopB << ' '
                      << int{network.rideMinutes(segment.stopA, segment.stopB)} << '\n';
            }
        }
        periods << "-1 " << line << '\n';
        const auto slots = network.periods(line);
        for (std::size_t slot = 1; slot < slots.size(); ++slot) {
            const Period& period = slots[slot];
            periods << period.start / MINUTES_PER_HOUR << ' ' << period.start % MINUTES_PER_HOUR
                    << ' ' << period.headway << '\n';
            if (period.start == END_OF_DAY) {
                break;
            }
        }
    }
    std::ofstream coords = openForWriting(data / "sourad.txt");
    for (int stop = 1; stop <= network.stopCount(); ++stop) {
        const StopCoord& c = places[static_cast<std::size_t>(stop)];
        coords << stop << ' ' << c.x << ' ' << c.y << '\n';
    }
}

void writeNetwork(const testing::GeneratedNetwork& generated, const std::filesystem::path& data) {
    writeNetwork(generated.network, generated.coords, data);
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

// The speed as the form's keys: whole metres, a comma and tenths.
std::string speedKeys(int tenths) {
    return std::to_string(tenths / 10) + "," + std::to_string(tenths % 10);
}

void writeDenseSet(const std::filesystem::path& dir) {
    std::mt19937 rng(8000);
    const testing::GeneratedNetwork generated =
        testing::generateNetwork(rng, testing::NetworkShape::DENSE);
    std::filesystem::create_directories(dir / "data");
    writeNetwork(generated, dir / "data");
    std::ofstream queries = openForWriting(dir / "queries.txt");
    for (int q = 0; q < QUERIES; ++q) {
        const Query query = testing::generateQuery(rng, testing::NetworkShape::DENSE);
        writeQuery(queries, query, speedKeys(static_cast<int>(query.walkSpeed * 10.0)));
    }
}

// A generated town (seed: its number of stops), `count` queries between any two stops at any
// minute of the day, at 1.5 m/s with an allowance of 0 to 15 minutes.
void writeTownSet(int stops, int lines, int count, const std::filesystem::path& dir) {
    std::mt19937 rng(static_cast<std::uint32_t>(stops));
    const testing::GeneratedTown town = testing::generateTown(rng, stops, lines);
    std::filesystem::create_directories(dir / "data");
    writeNetwork(town.network, town.coords, dir / "data");
    std::uniform_int_distribution<int> stop(1, stops);
    std::uniform_int_distribution<int> allowance(0, 15);
    std::uniform_int_distribution<int> minute(0, MINUTES_PER_DAY - 1);
    std::ofstream queries = openForWriting(dir / "queries.txt");
    for (int q = 0; q < count; ++q) {
        Query query;
        query.origin = static_cast<StopNo>(stop(rng));
        query.destination = static_cast<StopNo>(stop(rng));
        query.walkAllowance = static_cast<std::uint16_t>(allowance(rng));
        query.departure = static_cast<std::uint16_t>(minute(rng));
        writeQuery(queries, query, "1,5");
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
        writeQuery(queries, query, speedKeys(tenths));
    }
}

}  // namespace
}  // namespace jizdoplan

int main(int argc, char** argv) {
    const std::string_view set = argc >= 3 ? argv[1] : "";
    if (set == "stress" && argc == 3) {
        jizdoplan::writeStressSet(argv[2]);
    } else if (set == "city" && argc == 3) {
        jizdoplan::writeCitySet(argv[2]);
    } else if (set == "dense" && argc == 3) {
        jizdoplan::writeDenseSet(argv[2]);
    } else if (set == "town" && argc == 6) {
        jizdoplan::writeTownSet(std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]),
                                argv[5]);
    } else {
        std::fprintf(stderr,
                     "usage: jizdo_query_sets stress|city|dense DIR\n"
                     "       jizdo_query_sets town STOPS LINES QUERIES DIR\n");
        return 2;
    }
    return 0;
}
