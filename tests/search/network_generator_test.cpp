// The generated networks are ones the program itself would load, and the walking times
// built from their coordinates are the program's own.
#include "network_generator.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <sstream>
#include <vector>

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

// Writes the tables back as the text the loaders read, so that a generated network can make the
// round trip through them. The row order follows the slot order, which the test later compares
// slot by slot.
DataFiles dataFilesOf(const testing::GeneratedNetwork& generated) {
    std::ostringstream lines;
    std::ostringstream periods;
    for (int line = 1; line <= MAX_LINES; ++line) {
        const auto& segments = generated.network.segments(line);
        // An empty first slot marks an unused line number; it gets no heading in either file.
        if (segments[1].stopA == 0) {
            continue;
        }
        lines << "0 " << line << "\r\n";
        for (std::size_t k = 1; k <= MAX_SEGMENTS && segments[k].stopA != 0; ++k) {
            // The ride time is looked up by the pair of stops, not by the slot, so a pair that
            // occurs twice is written with the same minutes both times. The int{} makes the stream
            // print a number, where an 8-bit value would come out as a character.
            lines << segments[k].stopA << ' ' << segments[k].stopB << ' '
                  << int{generated.network.rideMinutes(segments[k].stopA, segments[k].stopB)}
                  << "\r\n";
        }
        periods << "-1 " << line << "\r\n";
        const auto& intervals = generated.network.periods(line);
        for (std::size_t k = 1; k <= MAX_PERIODS; ++k) {
            // Minutes of the day are split into hours and minutes: a start of 390 with headway 15
            // becomes "6 30 15". The end-of-day row, "24 0 0", has to be written before the loop
            // stops on it.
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

// Sends 300 networks, 100 seeds for each of three shapes, through the text files and the loaders,
// and expects the same tables and walking times back. A rule of the loaders that the generator
// breaks shows up as an exception.
TEST(NetworkGenerator, MakesNetworksTheLoadersAcceptAsGenerated) {
    for (const NetworkShape shape :
         {NetworkShape::VARIED, NetworkShape::STRESS, NetworkShape::DENSE}) {
        for (std::uint32_t seed = 1; seed <= 100; ++seed) {
            SCOPED_TRACE(::testing::Message() << static_cast<int>(shape) << " seed " << seed);
            // Seeded afresh for each network, so a failing shape and seed can be repeated without
            // the ones before.
            std::mt19937 rng(seed);
            testing::GeneratedNetwork generated = testing::generateNetwork(rng, shape);
            // Only the walking speed of the query is used; both sets of walking times must be
            // filled at the same speed to be comparable.
            const Query query = testing::generateQuery(rng, shape);
            WalkTimes walks{};
            fillWalkTimes(walks, generated.coords, query.walkSpeed, "generated coordinates");
            const DataFiles files = dataFilesOf(generated);

            Network loaded;
            ASSERT_NO_THROW(loadLineFiles(loaded, files.lines, files.periods));
            WalkTimes loadedWalks{};
            ASSERT_NO_THROW(fillWalkTimes(loadedWalks,
                                          readStopCoordinates(files.coordinates, loaded.limits()),
                                          query.walkSpeed, files.coordinates.name));
            EXPECT_TRUE(loaded == generated.network);
            EXPECT_EQ(loadedWalks, walks);
            // The comparison of whole networks says only that they differ; these loops show which
            // values do.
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
            // A failed EXPECT lets the test go on, so this stops at the first bad network and
            // spares the output of the remaining seeds.
            ASSERT_FALSE(HasFailure());
        }
    }
}

// Towns as the differential test and the benchmark take them: declared sizes, places in
// metres, lines of 10..60 stops that chain segment to segment along the streets and share
// stops, 2..30 periods a line closed by the end of the day, some not running; and the same
// town again from the same seed.
TEST(NetworkGenerator, MakesTownsOfTheDeclaredSizes) {
    struct Size {
        int stops;
        int lines;
    };
    // Counted over all four towns, 505 lines together. At 5 % a line about 25 are expected,
    // whereas the smallest town, with 25 lines, might well have none.
    int linesNeverRunning = 0;
    for (const Size size : {Size{150, 25}, Size{400, 60}, Size{1000, 120}, Size{3000, 300}}) {
        SCOPED_TRACE(::testing::Message() << size.stops << " stops");
        std::mt19937 rng(77);
        const testing::GeneratedTown town = testing::generateTown(rng, size.stops, size.lines);
        // A second generator with the same seed has to repeat the whole town, which would fail if
        // a draw depended on anything but the generator.
        std::mt19937 again(77);
        EXPECT_TRUE(testing::generateTown(again, size.stops, size.lines).network == town.network);
        ASSERT_EQ(town.network.limits(), declaredLimits(size.stops, size.lines));
        ASSERT_EQ(town.coords.size(), static_cast<std::size_t>(size.stops) + 1);

        int nearPairs = 0;  // stops within 40 m of another: walks of 0 minutes at 1.5 m/s
        std::vector<int> byX(town.coords.size() - 1);
        for (std::size_t stop = 1; stop < town.coords.size(); ++stop) {
            EXPECT_GE(town.coords[stop].x, 0);
            EXPECT_GE(town.coords[stop].y, 0);
            byX[stop - 1] = static_cast<int>(stop);
        }
        // Sorted by x, the stops that may be near one another lie close together in the list, and
        // the inner loop can end at the first one more than 40 m further east. Each pair is
        // counted once, without comparing all 4.5 million pairs of the largest town.
        std::sort(byX.begin(), byX.end(), [&](int a, int b) {
            return town.coords[static_cast<std::size_t>(a)].x <
                   town.coords[static_cast<std::size_t>(b)].x;
        });
        for (std::size_t k = 0; k + 1 < byX.size(); ++k) {
            const StopCoord& a = town.coords[static_cast<std::size_t>(byX[k])];
            for (std::size_t j = k + 1;
                 j < byX.size() && town.coords[static_cast<std::size_t>(byX[j])].x - a.x <= 40;
                 ++j) {
                const StopCoord& b = town.coords[static_cast<std::size_t>(byX[j])];
                nearPairs += std::abs(b.y - a.y) <= 40 ? 1 : 0;
            }
        }
        // Different crossings are at least 140 m apart along a street, as streets keep 200 m and
        // platforms shift by 60 at most, so near pairs are platforms of one crossing. About a
        // fifth of the stops are second platforms, some further than 40 m from the first, hence
        // the lower bar of a tenth.
        EXPECT_GT(nearPairs, size.stops / 10);

        for (int line = 1; line <= size.lines; ++line) {
            SCOPED_TRACE(::testing::Message() << "line " << line);
            const auto segments = town.network.segments(line);
            std::size_t used = 1;
            // The size is tested first, because a line that fills its slots has no empty one to
            // stop at. With segments in slots 1 to 9 the loop ends at 10, the number of stops on
            // the chain.
            while (used < segments.size() && segments[used].stopA != 0) {
                ++used;
            }
            const std::size_t stopsServed = used;  // one more than the segments
            EXPECT_GE(stopsServed, static_cast<std::size_t>(testing::TOWN_LINE_STOPS_LEAST));
            EXPECT_LE(stopsServed, static_cast<std::size_t>(testing::TOWN_LINE_STOPS_MOST));
            for (std::size_t k = 1; k < used; ++k) {
                EXPECT_NE(segments[k].stopA, segments[k].stopB);
                if (k > 1) {
                    EXPECT_EQ(segments[k].stopA, segments[k - 1].stopB);
                }
            }
            // Slots after the last segment must be untouched: a stray one would belong to no chain
            // and escape the loop above.
            for (std::size_t k = used; k < segments.size(); ++k) {
                EXPECT_EQ(segments[k], Segment{});
            }

            const auto periods = town.network.periods(line);
            std::size_t end = 1;
            bool runs = false;
            while (periods[end].start != END_OF_DAY) {
                // Start 0 is required of the first period and forbidden to the later ones.
                EXPECT_EQ(periods[end].start == 0, end == 1);
                // Reading one record ahead is within the line's periods, since the record at `end`
                // is not yet the closing one. The check also covers the step to the end of the
                // day.
                EXPECT_GT(periods[end + 1].start, periods[end].start);
                EXPECT_GE(periods[end].headway, 0);
                runs = runs || periods[end].headway > 0;
                ++end;
            }
            // Counting began at 1 and stopped on the closing record, so end - 1 is the number of
            // real periods.
            EXPECT_GE(end - 1, static_cast<std::size_t>(testing::TOWN_PERIODS_LEAST));
            EXPECT_LE(end - 1, static_cast<std::size_t>(testing::TOWN_PERIODS_MOST));
            EXPECT_EQ(periods[end].headway, 0);
            linesNeverRunning += runs ? 0 : 1;
        }

        int shared = 0;
        for (int stop = 1; stop <= size.stops; ++stop) {
            shared += town.network.linesAt(stop).size() >= 2 ? 1 : 0;
        }
        // More than half the stops must have two lines or more, so that changes between lines
        // without a walk are common in a town.
        EXPECT_GT(shared, size.stops / 2);
        ASSERT_FALSE(HasFailure());
    }
    EXPECT_GT(linesNeverRunning, 0);
}

}  // namespace
}  // namespace jizdoplan
