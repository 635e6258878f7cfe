#include "tools/import/network_files.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "network/line_files.hpp"
#include "network/network.hpp"
#include "network/run_time_error_of.hpp"
#include "network/stop_coordinates.hpp"
#include "support/temp_data_dir.hpp"
#include "tools/import/import_failure.hpp"

namespace jizdoplan {
namespace {

using fixtures::runTimeErrorOf;
using fixtures::TempDataDir;

// Two lines sharing stop 2; stops 4..60 stand together away from them.
ImportedNetwork twoLines() {
    ImportedNetwork network;
    network.segments = {{{1, 2, 3, 180, 2}, {2, 3, 4, 240, 2}}, {{4, 2, 0, 30, 1}}};
    network.periods = {{{0, 0}, {330, 12}, {1380, 0}}, {{0, 5}}};
    for (int stop = 1; stop <= MAX_STOPS; ++stop) {
        network.coords[static_cast<std::size_t>(stop)] =
            stop <= 3 ? StopCoord{static_cast<std::int16_t>(stop * 2), 1} : StopCoord{-40, 90};
    }
    network.names = std::vector<std::string>(MAX_STOPS);
    network.names[0] = "Náměstí";
    network.names[2] = "三宮";
    return network;
}

std::string contentOf(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(NetworkFiles, TextsAreTheDataFilesRecordsOneALine) {
    const NetworkFiles files = networkFiles(twoLines());
    EXPECT_EQ(files.lines, "0 1\n1 2 3\n2 3 4\n0 2\n4 2 0\n");
    EXPECT_EQ(files.periods, "-1 1\n0 0 0\n5 30 12\n23 0 0\n24 0 0\n-1 2\n0 0 5\n24 0 0\n");
    EXPECT_EQ(files.coordinates.substr(0, 27), "1 2 1\n2 4 1\n3 6 1\n4 -40 90\n");
    EXPECT_EQ(files.coordinates.substr(files.coordinates.size() - 10), "60 -40 90\n");
    EXPECT_EQ(files.names, "1 Náměstí\n3 三宮\n");
}

TEST(NetworkFiles, TheWrittenDirectoryLoadsAsTheProgramLoadsIt) {
    const TempDataDir dir;
    std::filesystem::remove(dir.base() / "data");
    const std::filesystem::path base = dir.base() / "new" / "city";
    writeNetworkDirectory(base, networkFiles(twoLines()));
    Network network;
    loadLineFiles(network, base);
    EXPECT_EQ(network.segments(1)[2].stopB, 3);
    EXPECT_EQ(network.rideMinutes(2, 3), 4);
    EXPECT_EQ(network.periods(1)[2].start, 330);
    EXPECT_EQ(readStopCoordinates(base)[60].x, -40);
    EXPECT_EQ(contentOf(base / "data" / "zastavky.txt"), "1 Náměstí\n3 三宮\n");
    EXPECT_TRUE(std::filesystem::is_empty(base / "vysledky"));
    // Nothing but the four files: no temporary file is left beside them.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(base / "data"), {}), 4);
}

TEST(NetworkFiles, AnExistingDataDirectoryIsRefusedWithoutForce) {
    const TempDataDir dir;
    const auto error = runTimeErrorOf([&] { refuseExistingData(dir.base(), false); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->errorNumber(), EXIT_DATA_EXISTS);
    EXPECT_FALSE(runTimeErrorOf([&] { refuseExistingData(dir.base(), true); }));
    EXPECT_FALSE(runTimeErrorOf([&] { refuseExistingData(dir.base() / "elsewhere", false); }));
}

TEST(NetworkFiles, AFailedWriteLeavesTheOldFilesAndNoTemporaryOne) {
    const TempDataDir dir;
    dir.write("sourad.txt", "old");
    // A directory where linky.txt goes: its rename, the first, fails.
    std::filesystem::create_directory(dir.dataFile("linky.txt"));
    const auto error =
        runTimeErrorOf([&] { writeNetworkDirectory(dir.base(), networkFiles(twoLines())); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->errorNumber(), EISDIR);
    EXPECT_EQ(std::string(error->what())
                  .rfind((dir.dataFile("linky.txt").string() + ": nelze zapsat"), 0),
              0U)
        << error->what();
    EXPECT_EQ(contentOf(dir.dataFile("sourad.txt")), "old");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.base() / "data"), {}), 2);
}

}  // namespace
}  // namespace jizdoplan
