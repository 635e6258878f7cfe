/*
 * Checks the reader of sit.txt, which declares a network's size as two numbers, stops and then
 * lines. Most tests pass bytes under a fixed name, so positions and wording can be compared
 * without a disk; the last one uses a real directory. The result is a whole NetworkLimits, in
 * which everything but the two counts is fixed by the declared format. A missing file gives the
 * original limits, but an empty one is an error.
 */
#include "network/network_size_file.hpp"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <string>

#include "core/run_time_error.hpp"
#include "run_time_error_of.hpp"
#include "support/temp_data_dir.hpp"

namespace jizdoplan {
namespace {

using fixtures::runTimeErrorOf;
using fixtures::TempDataDir;
using namespace std::string_literals;

const std::string NAME = "data/sit.txt";

NetworkLimits limitsOf(const std::string& bytes) {
    return readNetworkLimits(DataText{NAME, bytes});
}

TEST(NetworkSizeFile, TwoNumbersDeclareTheStopsAndLines) {
    // Any run of blanks and line ends separates the numbers, so they may stand on different lines.
    // Leading zeros do not make a number octal: "+0710" is 710. After byte 26 nothing is read, so
    // " junk 7" is neither a bad word nor a third number.
    const struct {
        const char* name;
        std::string bytes;
        int stops;
        int lines;
    } cases[] = {
        {"one line", "3000 300\n", 3000, 300},
        {"the smallest", "1 1", 1, 1},
        {"the largest", "9999 999", 9999, 999},
        {"the original sizes, declared", "60 4", 60, 4},
        {"blanks and line ends around", "\r\n\t 12\r\n\r\n 4 \r\n", 12, 4},
        {"signs and zeros", "+0710 045", 710, 45},
        {"byte 26 ends the data", "200 20\x1A junk 7"s, 200, 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // "60 4" still has to give declared limits, although its counts are those of the original
        // format.
        EXPECT_EQ(limitsOf(c.bytes), declaredLimits(c.stops, c.lines));
    }
    // The file says nothing of these three; they come with every declaration.
    const NetworkLimits declared = limitsOf("3000 300");
    EXPECT_EQ(declared.segments, 255);
    EXPECT_EQ(declared.periods, 48);
    EXPECT_EQ(declared.coordinates, CoordinateUnit::METRES);
}

// Every fault of the declaration is bad data, a word that is no number among them.
TEST(NetworkSizeFile, AnythingElseIsBadDataAtItsPlace) {
    // When a number is missing, the position is where the data ended: "100\n" gives 2:1. A value
    // that fits 32 bits is measured against the allowed count, so 70000 is outside 1..9999, while
    // 99999999999 already fails as a number and the message names the 32-bit range. There are no
    // comments in this format, so "#" is simply a bad word.
    const struct {
        const char* name;
        std::string bytes;
        std::string message;  // after the file's name
    } cases[] = {
        {"empty", "", ":1:1: záznam 1: chybí počet zastávek a linek"},
        {"separators only", " \r\n", ":2:1: záznam 1: chybí počet zastávek a linek"},
        {"Ctrl-Z first", "\x1A 100 10", ":1:1: záznam 1: chybí počet zastávek a linek"},
        {"no lines", "100\n", ":2:1: záznam 1: za počtem zastávek chybí počet linek"},
        {"no stops", "0 10", ":1:1: záznam 1: počet zastávek 0 je mimo 1..9999"},
        {"stops negative", "-5 10", ":1:1: záznam 1: počet zastávek -5 je mimo 1..9999"},
        {"10000 stops", "10000 10", ":1:1: záznam 1: počet zastávek 10000 je mimo 1..9999"},
        {"stops beyond 16 bits", "70000 10",
         ":1:1: záznam 1: počet zastávek 70000 je mimo 1..9999"},
        {"stops beyond 32 bits", "99999999999 10",
         ":1:1: záznam 1: číslo 99999999999 je mimo rozsah -2147483648..2147483647"},
        {"no line", "100 0", ":1:5: záznam 1: počet linek 0 je mimo 1..999"},
        {"1000 lines", "100 1000", ":1:5: záznam 1: počet linek 1000 je mimo 1..999"},
        {"a third number", "100 10\n7\n",
         ":2:1: záznam 1: číslo 7 je navíc: soubor uvádí jen počet zastávek a počet linek"},
        {"a word after", "100 10 linek", ":1:8: záznam 1: \"linek\" není platné celé číslo"},
        {"a word first", "N=100 L=10", ":1:1: záznam 1: \"N=100\" není platné celé číslo"},
        {"a comment", "# síť\n100 10", ":1:1: záznam 1: \"#\" není platné celé číslo"},
        {"a decimal", "100 1.5", ":1:5: záznam 1: \"1.5\" není platné celé číslo"},
        {"a byte that is no text", "100 10 \xFF",
         ":1:8: záznam 1: \"\\xFF\" není platné celé číslo"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto error = runTimeErrorOf([&] { limitsOf(c.bytes); });
        ASSERT_TRUE(error);
        EXPECT_EQ(error->errorNumber(), ERR_BAD_DATA);
        EXPECT_EQ(error->what(), NAME + c.message);
    }
}

TEST(NetworkSizeFile, FromTheDiskOptionalAndReadAsEveryDataFile) {
    const TempDataDir dir;
    // No sit.txt has been written yet, and its absence is not an error.
    EXPECT_EQ(readNetworkLimits(dir.base()), ORIGINAL_LIMITS);

    const auto path = dir.write("sit.txt", "400 60\r\n");
    EXPECT_EQ(readNetworkLimits(dir.base()), declaredLimits(400, 60));

    dir.write("sit.txt", "400 60 1");
    auto error = runTimeErrorOf([&] { readNetworkLimits(dir.base()); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->what(), path.string() +
                                 ":1:8: záznam 1: číslo 1 je navíc: soubor uvádí "
                                 "jen počet zastávek a počet linek");

    // mkfifo and create_directory both fail on a taken name, so each step clears the path first.
    std::filesystem::remove(path);
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    error = runTimeErrorOf([&] { readNetworkLimits(dir.base()); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->errorNumber(), ERR_NOT_REGULAR_FILE);

    std::filesystem::remove(path);
    std::filesystem::create_directory(path);
    error = runTimeErrorOf([&] { readNetworkLimits(dir.base()); });
    ASSERT_TRUE(error);
    // A directory is reported with the system's own EISDIR and not as ERR_NOT_REGULAR_FILE, which
    // the FIFO gave.
    EXPECT_EQ(error->errorNumber(), EISDIR);
}

}  // namespace
}  // namespace jizdoplan
