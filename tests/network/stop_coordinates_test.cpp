#include "network/stop_coordinates.hpp"

#include <gtest/gtest.h>

#include <string>

#include "support/temp_data_dir.hpp"

namespace jizdoplan {
namespace {

using fixtures::TempDataDir;

// Distances cannot tell x from y or east from west; the map can.
TEST(StopCoordinates, EachStopGetsItsOwnXAndYFromItsLastRecord) {
    TempDataDir dir;
    std::string file = "7 1 1\n";
    for (int stop = 1; stop <= MAX_STOPS; ++stop) {
        file += std::to_string(stop) + " " + std::to_string(stop) + " " +
                std::to_string(-2 * stop) + "\n";
    }
    file += "7 -30 45";
    dir.write("sourad.txt", file);

    const StopCoordinates coords = readStopCoordinates(dir.base());
    EXPECT_EQ(coords[1].x, 1);
    EXPECT_EQ(coords[1].y, -2);
    EXPECT_EQ(coords[60].x, 60);
    EXPECT_EQ(coords[60].y, -120);
    EXPECT_EQ(coords[7].x, -30);
    EXPECT_EQ(coords[7].y, 45);
}

}  // namespace
}  // namespace jizdoplan
