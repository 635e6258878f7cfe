// The generated networks are ones the program itself would load, and the walking times
// built from their coordinates are the program's own.
#include "network_generator.hpp"

#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include "network/line_files.hpp"
#include "network/stop_coordinates.hpp"
#include "network/walk_times.hpp"
#include "search/search_state.hpp"

namespace jizdoplan {
namespace {

using testing::NetworkShape;

// The three data files that describe the generated network.
struct DataFiles {
    DataText lines;
    DataText periods;
    DataText coordinates;
};

DataFiles dataFilesOf(const testing::GeneratedNetwork& generated) {
    std::ostringstream lines;
    std::ostringstream periods;
    for (int line = 1; line <= MAX_LINES; ++line) {
        const auto& segments = generated.network.segments(line);
        if (segments[1].stopA == 0) {
            continue;
        }
        lines << "0 " << line << "\r\n";
        for (std::size_t k = 1; k <= MAX_SEGMENTS && segments[k].stopA != 0; ++k) {
            lines << segments[k].stopA << ' ' << segments[k].stopB << ' '
                  << int{generated.network.rideMinutes(segments[k].stopA, segments[k].stopB)}
                  << "\r\n";
        }
        periods << "-1 " << line << "\r\n";
        const auto& intervals = generated.network.periods(line);
        for (std::size_t k = 1; k <= MAX_PERIODS; ++k) {
            periods << intervals[k].start / 60 << ' ' << intervals[k].start % 60 << ' '
                    << intervals[k].headway << "\r\n";
            if (intervals[k].start == 1440) {
                break;
            }
        }
    }
    std::ostringstream coords;
    for (std::size_t stop = 1; stop <= MAX_STOPS; ++stop) {
        coords << stop << ' ' << generated.coords[stop].x << ' ' << generated.coords[stop].y
               << "\r\n";
    }
    return {DataText{"data/linky.txt", lines.str()}, DataText{"data/interval.txt", periods.str()},
            DataText{"data/sourad.txt", coords.str()}};
}

TEST(NetworkGenerator, MakesNetworksTheLoadersAcceptAsGenerated) {
    for (const NetworkShape shape : {NetworkShape::VARIED, NetworkShape::STRESS}) {
        for (std::uint32_t seed = 1; seed <= 100; ++seed) {
            SCOPED_TRACE(::testing::Message()
                         << (shape == NetworkShape::STRESS ? "stress" : "varied") << " seed "
                         << seed);
            std::mt19937 rng(seed);
            testing::GeneratedNetwork generated = testing::generateNetwork(rng, shape);
            const Query query = testing::generateQuery(rng, shape);
            WalkTimes walks{};
            fillWalkTimes(walks, generated.coords, query.walkSpeed, "generated coordinates");
            const DataFiles files = dataFilesOf(generated);

            Network loaded;
            ASSERT_NO_THROW(loadLineFiles(loaded, files.lines, files.periods));
            WalkTimes loadedWalks{};
            ASSERT_NO_THROW(fillWalkTimes(loadedWalks, readStopCoordinates(files.coordinates),
                                          query.walkSpeed, files.coordinates.name));
            EXPECT_TRUE(loaded == generated.network);
            EXPECT_EQ(loadedWalks, walks);
            for (int line = 1; line <= MAX_LINES; ++line) {
                for (std::size_t k = 1; k <= MAX_SEGMENTS; ++k) {
                    EXPECT_EQ(loaded.segments(line)[k].stopA,
                              generated.network.segments(line)[k].stopA);
                    EXPECT_EQ(loaded.segments(line)[k].stopB,
                              generated.network.segments(line)[k].stopB);
                }
                for (std::size_t k = 1; k <= MAX_PERIODS; ++k) {
                    EXPECT_EQ(loaded.periods(line)[k].start,
                              generated.network.periods(line)[k].start);
                    EXPECT_EQ(loaded.periods(line)[k].headway,
                              generated.network.periods(line)[k].headway);
                }
            }
            ASSERT_FALSE(HasFailure());
        }
    }
}

}  // namespace
}  // namespace jizdoplan
