/*
 * Checks the reader of sourad.txt, whose records hold a stop number, x and y. Coordinates are
 * 16-bit numbers of either sign in the original format and whole metres from 0 to 1000000 in a
 * declared network. A later record for a stop replaces an earlier one, and at the end every stop
 * must have been listed. A fault in a record is reported with its place, while missing stops are
 * reported for the file as a whole.
 */
#include "network/stop_coordinates.hpp"

#include <gtest/gtest.h>

#include <string>

#include "run_time_error_of.hpp"
#include "support/temp_data_dir.hpp"

namespace jizdoplan {
namespace {

using fixtures::runTimeErrorOf;
using fixtures::TempDataDir;

// The name that the reports give the bytes.
const std::string NAME = "data/sourad.txt";

// Every stop listed once, all at 0, 0.
std::string everyStopAtZero() {
    std::string text;
    for (int stop = 1; stop <= MAX_STOPS; ++stop) {
        text += std::to_string(stop) + " 0 0\n";
    }
    return text;
}

// Distances cannot tell x from y or east from west; the map can.
TEST(StopCoordinates, EachStopGetsItsOwnXAndYFromItsLastRecord) {
    // Stop 7 gets three records: 1 1 here, 7 -14 in the loop and -30 45 at the end. Only the last
    // may remain.
    std::string file = "7 1 1\n";
    for (int stop = 1; stop <= MAX_STOPS; ++stop) {
        file += std::to_string(stop) + " " + std::to_string(stop) + " " +
                std::to_string(-2 * stop) + "\n";
    }
    // Without a line end the record is still complete, because all three of its numbers are there.
    file += "7 -30 45";

    const StopCoordinates coords = readStopCoordinates(DataText{NAME, file}, ORIGINAL_LIMITS);
    EXPECT_EQ(coords[1].x, 1);
    EXPECT_EQ(coords[1].y, -2);
    EXPECT_EQ(coords[60].x, 60);
    EXPECT_EQ(coords[60].y, -120);
    EXPECT_EQ(coords[7].x, -30);
    EXPECT_EQ(coords[7].y, 45);
}

TEST(StopCoordinates, FileWithoutAllStopsOrWithStrangeStopIsBadData) {
    // Two missing stops bring out the plural of the message; the case after it drops only stop 1,
    // by cutting the first line off the full list, and expects the singular.
    std::string without59And60;
    for (int stop = 1; stop <= 58; ++stop) {
        without59And60 += std::to_string(stop) + " 1 1\n";
    }
    // In "7\x1A 5 5" byte 26 ends the data right after the stop number, so the record counts as
    // cut short in column 2 and the two fives are never read.
    const struct {
        const char* name;
        std::string bytes;
        std::string message;  // after the file's name
    } cases[] = {
        {"stops missing", without59And60, ": chybí souřadnice zastávek 59, 60"},
        {"one stop missing", everyStopAtZero().substr(std::string("1 0 0\n").size()),
         ": chybí souřadnice zastávky 1"},
        {"empty file", "", ":1:1: záznam 1: soubor neobsahuje žádný záznam"},
        {"separators only", "\r\n \t", ":2:3: záznam 1: soubor neobsahuje žádný záznam"},
        // Read with its missing values as 0, the record would move the stop to y = 0.
        {"last record cut short", everyStopAtZero() + "7 5",
         ":61:4: záznam 61: záznam zkrácený koncem dat"},
        {"lone stop number at the end", everyStopAtZero() + "7\x1A 5 5",
         ":61:2: záznam 61: záznam zkrácený koncem dat"},
        {"stop 61", everyStopAtZero() + "61 0 0\n",
         ":61:1: záznam 61: číslo zastávky 61 je mimo 1..60"},
        {"stop -1", "1 0 0\n  -1 0 0\n", ":2:3: záznam 2: číslo zastávky -1 je mimo 1..60"},
        {"coordinate outside 16 bits", "1 0 32768\n",
         ":1:5: záznam 1: číslo 32768 je mimo rozsah -32768..32767"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto error = runTimeErrorOf([&] {
            readStopCoordinates(DataText{NAME, c.bytes}, ORIGINAL_LIMITS);
        });
        ASSERT_TRUE(error);
        EXPECT_EQ(error->errorNumber(), ERR_BAD_DATA);
        EXPECT_EQ(error->what(), NAME + c.message);
    }
}

// From the disk the file is data/sourad.txt below the directory, named by its path.
TEST(StopCoordinates, FromTheDiskTheReportsNameThePath) {
    // Here the message starts with the path that write returned, where the other tests see NAME.
    const TempDataDir dir;
    const auto path = dir.write("sourad.txt", everyStopAtZero() + "61 0 0\n");
    const auto error = runTimeErrorOf([&] { readStopCoordinates(dir.base(), ORIGINAL_LIMITS); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->what(), path.string() + ":61:1: záznam 61: číslo zastávky 61 je mimo 1..60");
}

// A declared network of 100 stops and 5 lines, its coordinates in metres.
const NetworkLimits DECLARED = declaredLimits(100, 5);

std::string declaredStops(int from, int to) {
    std::string text;
    for (int stop = from; stop <= to; ++stop) {
        // Stop 100 lands at exactly 1000000, the highest x allowed. From stop 4 on, x no longer
        // fits 16 bits, so values stored too narrowly would show.
        text += std::to_string(stop) + " " + std::to_string(stop * 10'000) + " 0\n";
    }
    return text;
}

TEST(StopCoordinatesInMetres, EveryDeclaredStopHasItsWholeMetres) {
    // Stop 8 ends at 0 0 because byte 26 cuts off the last record, which would have made it 1 1.
    const StopCoordinates coords = readStopCoordinates(
        DataText{NAME, declaredStops(1, 100) + "7 1000000 999999\n8 0 0\x1A 8 1 1"}, DECLARED);
    // Indexed by stop number: 1..100 are in use and element 0 is spare.
    ASSERT_EQ(coords.size(), 101U);
    EXPECT_EQ(coords[100], (StopCoord{1'000'000, 0}));
    EXPECT_EQ(coords[7], (StopCoord{1'000'000, 999'999}));
    EXPECT_EQ(coords[8], (StopCoord{0, 0}));
    EXPECT_EQ(coords[42].x, 420'000);
}

TEST(StopCoordinatesInMetres, BoundsOfTheDeclaredNetworkAreBadData) {
    const std::string all = declaredStops(1, 100);
    // Some rows hold a single record and lack the other 99 stops, yet the record's own fault is
    // reported, since missing stops are looked for only after the records are read. In the last
    // row only stop 1 is present, so 99 are missing: 2 to 61 are named, which makes 60, and the
    // remaining 39 are counted.
    const struct {
        const char* name;
        std::string bytes;
        std::string message;  // after the file's name
    } cases[] = {
        {"stop 101", all + "101 0 0", ":101:1: záznam 101: číslo zastávky 101 je mimo 1..100"},
        {"stop 0", "0 5 5", ":1:1: záznam 1: číslo zastávky 0 je mimo 1..100"},
        {"x negative", all + "5 -1 0", ":101:3: záznam 101: souřadnice x -1 je mimo 0..1000000"},
        {"y beyond a million metres", "5 0 1000001",
         ":1:5: záznam 1: souřadnice y 1000001 je mimo 0..1000000"},
        {"beyond 32 bits", "5 0 4294967296",
         ":1:5: záznam 1: číslo 4294967296 je mimo rozsah -2147483648..2147483647"},
        {"cut short", all + "5 70000", ":101:8: záznam 101: záznam zkrácený koncem dat"},
        {"a stop missing", declaredStops(1, 99), ": chybí souřadnice zastávky 100"},
        // The first 60 are named, the rest counted.
        {"many stops missing", declaredStops(1, 1),
         ": chybí souřadnice zastávek 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, "
         "18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, "
         "40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61 "
         "a 39 dalších"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto error = runTimeErrorOf([&] {
            readStopCoordinates(DataText{NAME, c.bytes}, DECLARED);
        });
        ASSERT_TRUE(error);
        EXPECT_EQ(error->errorNumber(), ERR_BAD_DATA);
        EXPECT_EQ(error->what(), NAME + c.message);
    }
}

}  // namespace
}  // namespace jizdoplan
