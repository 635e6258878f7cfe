#include "shell/program_flow.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "core/run_time_error.hpp"
#include "present/results_file.hpp"
#include "support/temp_data_dir.hpp"
#include "ui/cp852.hpp"
#include "ui/scripted_device.hpp"

namespace jizdoplan {
namespace {

// Line 1 runs 1 - 2 - 3 every 10 minutes all day; stop 60 has no line. Stops lie 10 units
// apart, so no walk fits an allowance under 40 minutes at 1.5 m/s.
void writeSmallCity(const fixtures::TempDataDir& dir) {
    dir.write("linky.txt", "0 1\r\n1 2 3\r\n2 3 4\r\n");
    dir.write("interval.txt", "-1 1\r\n0 0 10\r\n24 0 0\r\n");
    std::string coordinates;
    for (int stop = 1; stop <= 60; ++stop) {
        coordinates += std::to_string(stop) + " " + std::to_string((stop % 10) * 10) + " " +
                       std::to_string((stop / 10) * 10) + "\r\n";
    }
    dir.write("sourad.txt", coordinates);
}

std::string fileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Finds a row of the screen that starts with the given UTF-8 text.
int rowStartingWith(const Screen& screen, const std::string& text) {
    for (int y = 1; y <= screen.height; ++y) {
        if (rowText(screen, y).rfind(text, 0) == 0) {
            return y;
        }
    }
    return 0;
}

TEST(ProgramFlow, WholeSessionWithARouteAndWithoutOne) {
    fixtures::TempDataDir dir;
    writeSmallCity(dir);
    std::filesystem::create_directory(dir.base() / "vysledky");

    ScriptedDevice device(80, 25);
    device.type("x");                         // the title
    device.type("1");                         // 80 x 25
    device.type("1\r3\r1,5\r0\r8\r0\r");      // from 1 to 3 at 8:00, no walking
    device.type(" ");                         // after the total
    device.type("a");                         // save: the file does not exist yet
    device.type("a");                         // search again
    device.type("1\r60\r1,5\r0\r8\r0\r");     // stop 60 has no line: no route
    device.type(" ");                         // the notice
    device.type("n");                         // stop
    ProgramContext context(device);
    EXPECT_EQ(runProgram(context, dir.base()), 0);
    EXPECT_EQ(device.keysLeft(), 0u);

    // The saved record is the first query's route: a wait of 10, two segments of line 1.
    Query first{1, 3, 1.5, 0, 480};
    Route route;
    route.legs = {{}, {1, 3, 493, 497}, {1, 2, 490, 493}, {0, 1, 0, 480}};
    route.legCount = 3;
    route.totalMinutes = 17;
    EXPECT_EQ(fileBytes(dir.base() / "vysledky" / "vysledky.txt"), routeRecord(route, first));

    // The farewell on the start-up screen, which is 80 x 25 again.
    const Screen& screen = context.console.screen();
    EXPECT_EQ(screen.height, 25);
    EXPECT_EQ(rowStartingWith(screen, "Jizdoplan v 1.0"), 1);
    EXPECT_EQ(rowStartingWith(screen, "Vilem Zakos  01/2001"), 2);
}

TEST(ProgramFlow, EveryFormIsShownInTheChosenMode) {
    fixtures::TempDataDir dir;
    writeSmallCity(dir);

    ScriptedDevice device(80, 50);
    device.type("x2");
    device.type("1\r60\r1,5\r0\r8\r0\r a");
    device.type("1\r60\r1,5\r0\r8\r0\r n");
    ProgramContext context(device);
    EXPECT_EQ(runProgram(context, dir.base()), 0);
    EXPECT_EQ(context.chosenTextMode, MODE_80X50);
    // The start-up mode of a 50-row terminal is restored for the farewell.
    EXPECT_EQ(context.console.modeInForce(), MODE_80X50);
    EXPECT_EQ(context.console.screen().height, 50);
}

TEST(ProgramFlow, MissingLineFileStopsWithItsErrno) {
    fixtures::TempDataDir dir;
    writeSmallCity(dir);
    std::filesystem::remove(dir.dataFile("linky.txt"));

    ScriptedDevice device(80, 25);
    device.type("x1");
    ProgramContext context(device);
    try {
        runProgram(context, dir.base());
        FAIL() << "no error";
    } catch (const RunTimeError& error) {
        EXPECT_EQ(error.errorNumber(), ENOENT);
        EXPECT_NE(std::string(error.what()).find("linky.txt"), std::string::npos);
    }
}

}  // namespace
}  // namespace jizdoplan
