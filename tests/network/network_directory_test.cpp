/*
 * Reads whole directories into one NetworkData and checks that its parts agree on the limits.
 * sit.txt is read first: when present it sets the numbers of stops and lines, when absent the
 * original limits hold, and the files read after it are checked against the result. The name files
 * are optional, linky.txt is not. A directory with several faults reports the one in the file that
 * is read earliest.
 */
#include "network/network_directory.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "run_time_error_of.hpp"
#include "support/temp_data_dir.hpp"

namespace jizdoplan {
namespace {

using fixtures::runTimeErrorOf;
using fixtures::TempDataDir;

// One line with one headway: -1 and the line number open it, "0 0 12" starts a period at 0:00 with
// headway 12, and "24 0 0" closes the day.
const std::string ALL_DAY = "-1 1\n0 0 12\n24 0 0\n";

TEST(NetworkDirectory, WithoutADeclarationTheOriginalFormat) {
    const TempDataDir dir;
    dir.write("linky.txt", "0 1\n1 60 3\n");
    dir.write("interval.txt", ALL_DAY);
    dir.write("zastavky.txt", "60 Konečná\n");
    const NetworkData data = readNetworkDirectory(dir.base());
    EXPECT_EQ(data.limits(), ORIGINAL_LIMITS);
    EXPECT_EQ(data.lines.rideMinutes(1, 60), 3);
    EXPECT_EQ(data.stopNames.of(60), "Konečná");
    EXPECT_EQ(data.lineNames.of(1), "");
}

TEST(NetworkDirectory, ADeclaredNetworkIsReadAtItsLimits) {
    const TempDataDir dir;
    dir.write("sit.txt", "710 45\n");
    dir.write("linky.txt", "0 45\n700 710 2\n1 700 255\n");
    dir.write("interval.txt", "-1 45\n0 0 7\n24 0 0\n");
    dir.write("zastavky.txt", "710 Bory\n");
    dir.write("nazvy_linek.txt", "45 N7\n");
    const NetworkData data = readNetworkDirectory(dir.base());
    EXPECT_EQ(data.limits(), declaredLimits(710, 45));
    EXPECT_TRUE(data.lines.serves(710, 45));
    EXPECT_EQ(data.lines.rideMinutes(1, 700), 255);
    // Slots count from 1, so [1] is the period that starts at 0:00.
    EXPECT_EQ(data.lines.periods(45)[1].headway, 7);
    EXPECT_EQ(data.stopNames.of(710), "Bory");
    EXPECT_EQ(data.lineNames.of(45), "N7");
}

// Each file is read only once the one before it has been, so the first fault is reported.
TEST(NetworkDirectory, ReadsTheFilesInOrderAtTheDeclaredLimits) {
    // Several rows hold two faults, and the expected file shows which was met first. In the first
    // row sit.txt is cut short and linky.txt is missing, and sit.txt is reported; in the fifth
    // both name files go beyond the limits, and the stops come before the lines.
    const struct {
        const char* name;
        const char* sit;  // nullptr: no such file, as for the names
        const char* linky;
        const char* names;
        const char* lineNames;
        int errorNumber;
        const char* file;
        std::string message;  // after the file's path
    } cases[] = {
        {"a bad declaration before the missing lines", "100", nullptr, nullptr, nullptr,
         ERR_BAD_DATA, "sit.txt", ":1:4: záznam 1: za počtem zastávek chybí počet linek"},
        {"no lines", "100 10", nullptr, nullptr, nullptr, ENOENT, "linky.txt",
         ": nelze otevřít: soubor nebo adresář neexistuje"},
        {"a stop of the original format's size only", nullptr, "0 1 1 61 2", nullptr, nullptr,
         ERR_BAD_DATA, "linky.txt", ":1:7: záznam 2: číslo zastávky 61 je mimo 1..60"},
        {"beyond the declared stops", "100 10", "0 1 1 101 2", nullptr, nullptr, ERR_BAD_DATA,
         "linky.txt", ":1:7: záznam 2: číslo zastávky 101 je mimo 1..100"},
        {"a stop's name beyond them", "100 10", "0 1 1 100 2", "101 Za", "11 N", ERR_BAD_DATA,
         "zastavky.txt", ":1:1: číslo zastávky 101 je mimo 1..100"},
        {"a line's name beyond them", "100 10", "0 1 1 100 2", "100 Bory", "11 N", ERR_BAD_DATA,
         "nazvy_linek.txt", ":1:1: číslo linky 11 je mimo 1..10"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TempDataDir dir;
        // Present and valid in every case, so that it is never the cause of the error.
        dir.write("interval.txt", ALL_DAY);
        const std::pair<const char*, const char*> files[] = {{"sit.txt", c.sit},
                                                             {"linky.txt", c.linky},
                                                             {"zastavky.txt", c.names},
                                                             {"nazvy_linek.txt", c.lineNames}};
        for (const auto& [file, content] : files) {
            if (content != nullptr) {
                dir.write(file, content);
            }
        }
        const auto error = runTimeErrorOf([&] { readNetworkDirectory(dir.base()); });
        ASSERT_TRUE(error);
        EXPECT_EQ(error->errorNumber(), c.errorNumber);
        // The path is built from the name and not kept from a write, because in the "no lines"
        // case the reported file was never created.
        EXPECT_EQ(error->what(), dir.dataFile(c.file).string() + c.message);
    }
}

}  // namespace
}  // namespace jizdoplan
