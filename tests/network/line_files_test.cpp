/*
 * Loads segment and period files, from strings or from a data folder, and checks what reaches the
 * network and how bad data is refused. The segments file gives each line a header "0 line"
 * followed by records of two stops and ride minutes; the periods file gives "-1 line" followed by
 * hour, minute and headway. Segments load first, because a line that has them must also have
 * periods that start at 0:00 and end with a 24:00 record. Bounds come from the network's limits,
 * so the same loader is tried with the default ones, with small ones and with the largest declared
 * ones. A refusal is one message with the file, mostly the line, column and record, and the fault.
 */
#include "network/line_files.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "run_time_error_of.hpp"
#include "support/temp_data_dir.hpp"

namespace jizdoplan {
namespace {

using fixtures::runTimeErrorOf;
using fixtures::TempDataDir;
using namespace std::string_literals;

// Periods that the lookup accepts, for the lines these fixtures give segments.
const std::string ALL_DAY = "-1 1\n0 0 12\n24 0 0\n-1 2\n0 0 0\n24 0 0\n";

// The files' contents, named in the reports as the program's data folder names them.
void loadContents(Network& network, const std::string& linky, const std::string& interval) {
    loadLineFiles(network, DataText{"data/linky.txt", linky},
                  DataText{"data/interval.txt", interval});
}

// Gives each test an empty network of the default limits. An error thrown by load fails the test,
// so these tests need no check of their own that loading succeeded.
class LineFiles : public ::testing::Test {
protected:
    void load(const std::string& linky, const std::string& interval) {
        loadContents(network_, linky, interval);
    }

    Network network_;
};

// One record fills the line's next segment slot, marks both of its stops as served by the line,
// and stores the ride time for both directions.
TEST_F(LineFiles, SegmentRecordMakesItsFiveWritesInFileOrder) {
    load("0 2\n7 12 3\n12 15 4\n", ALL_DAY);
    EXPECT_EQ(network_.segments(2)[1].stopA, 7);
    EXPECT_EQ(network_.segments(2)[1].stopB, 12);
    EXPECT_EQ(network_.segments(2)[2].stopA, 12);
    EXPECT_EQ(network_.segments(2)[2].stopB, 15);
    // The slot after the last segment stays 0, which is how a reader of the array knows where the
    // line ends.
    EXPECT_EQ(network_.segments(2)[3].stopA, 0);
    EXPECT_TRUE(network_.serves(7, 2) && network_.serves(12, 2) && network_.serves(15, 2));
    EXPECT_FALSE(network_.serves(7, 1) || network_.serves(8, 2));
    EXPECT_EQ(network_.rideMinutes(7, 12), 3);
    EXPECT_EQ(network_.rideMinutes(12, 7), 3);
    EXPECT_EQ(network_.rideMinutes(15, 12), 4);
    // Ride times are kept per segment and not added up along the line: 7 to 15 takes 3 + 4 minutes
    // by way of 12, yet the pair itself reads 0.
    EXPECT_EQ(network_.rideMinutes(7, 15), 0);
}

TEST_F(LineFiles, LastRecordForAPairWinsWhicheverLine) {
    load("0 1\n5 6 4\n0 2\n6 5 2\n", ALL_DAY);
    EXPECT_EQ(network_.rideMinutes(5, 6), 2);
    EXPECT_EQ(network_.rideMinutes(6, 5), 2);
}

TEST_F(LineFiles, PeriodRecordsStoreStartAndHeadwayPerLine) {
    load("0 1\n1 2 3\n", "-1 1\n0 0 0\n5 0 10\n23 0 0\n24 0 0\n-1 3\n0 0 5\n6 30 7\n");
    // Starts are minutes after midnight, hour * 60 + minute: 5:00 is 300, 23:00 is 1380 and 24:00
    // is 1440. The fifth pair is the unused slot after the end-of-day record.
    const std::vector<std::pair<int, int>> expected = {
        {0, 0}, {300, 10}, {1380, 0}, {1440, 0}, {0, 0}};
    for (std::size_t k = 1; k <= expected.size(); ++k) {
        EXPECT_EQ(network_.periods(1)[k].start, expected[k - 1].first) << "slot " << k;
        EXPECT_EQ(network_.periods(1)[k].headway, expected[k - 1].second) << "slot " << k;
    }
    EXPECT_EQ(network_.periods(3)[2].start, 390);  // a line without segments keeps its periods
}

TEST_F(LineFiles, ValidDataLoads) {
    struct ValidCase {
        const char* name;
        std::string linky;
        std::string interval;
    };
    std::string fullLine = "0 1\n";
    std::string tenPeriods = "-1 1\n0 0 0\n";
    for (int k = 1; k <= MAX_SEGMENTS; ++k) {
        fullLine += std::to_string(k) + " " + std::to_string(k + 1) + " 2\n";
    }
    // With 0:00 before these eight and 24:00 after them the line has exactly 10 periods; the
    // end-of-day record takes one of the slots.
    for (int hour = 1; hour <= 8; ++hour) {
        tenPeriods += std::to_string(hour) + " 0 10\n";
    }
    tenPeriods += "24 0 0\n";
    // Records are told apart by their values, not by line breaks, so a whole file may stand on one
    // line. Period starts may repeat but not go back, and a negative headway is let through only
    // for a line without segments.
    const std::vector<ValidCase> cases = {
        {"empty files", "", ""},
        {"separators only", " \r\n\t\n", "\n\n"},
        {"ride minutes 0 and 255", "0 1 1 2 0 2 3 255", ALL_DAY},
        {"a segment from a stop to itself", "0 1 4 4 1", ALL_DAY},
        {"records split across lines, tabs, CR LF", "0\r\n1\t1\r\n2\r\n\t3\r\n",
         "-1\n1 0\n0\n12 24\n0 0"},
        {"trailing byte 26 followed by anything", "0 1 1 2 3\x1A junk 7a", ALL_DAY + "\x1A" + "x"},
        {"a line without segments and without periods", "0 1 1 2 3\n0 4\n", ALL_DAY},
        {"negative headway on a line without segments", "0 1 1 2 3", ALL_DAY + "-1 3 0 0 -5"},
        {"21 segments and 10 periods", fullLine, tenPeriods},
        {"periods sharing a start", "0 1 1 2 3", "-1 1 0 0 0 0 0 6 12 0 5 24 0 0 24 0 0"},
        {"the longest headway", "0 1 1 2 3", "-1 1 0 0 30000 24 0 0"},
    };
    for (const ValidCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new network for each case, so that nothing loaded by an earlier one can hide or cause
        // a fault.
        Network network;
        const auto error = runTimeErrorOf([&] { loadContents(network, c.linky, c.interval); });
        // The message is evaluated only when the check fails, that is, when there is an error to
        // take it from.
        EXPECT_FALSE(error) << error->what();
    }
}

// Headers count as records too. A bad number is reported at its own place, a missing one just past
// the last token, and a fault of the whole record, such as its order or headway, at the record's
// first value. A line left without periods has no place to show, so only the file is named.
TEST(LineFilesRejection, BadDataStopsWithOneLineNamingFileRecordAndFault) {
    struct RejectCase {
        const char* name;
        std::string linky;
        std::string interval;
        const char* file;     // the file the message names
        std::string message;  // after the file's path
    };
    const std::string oneSegment = "0 1\n1 2 3\n";
    std::string longLine = "0 1\n";
    for (int k = 1; k <= MAX_SEGMENTS + 1; ++k) {
        longLine += std::to_string(k) + " " + std::to_string(k + 1) + " 2\n";
    }
    std::string elevenPeriods = "-1 1\n";
    // Hours 0 to 10 make eleven periods, and the eleventh is record 12. There is no 24:00 record
    // either, but the full line is reported first, as soon as the record that does not fit is
    // read.
    for (int hour = 0; hour <= 10; ++hour) {
        elevenPeriods += std::to_string(hour) + " 0 10\n";
    }
    const std::vector<RejectCase> cases = {
        {"segment before the first header", "5 6 1", ALL_DAY, "linky.txt",
         ":1:1: záznam 1: záznam úseku před první hlavičkou linky"},
        {"line number above 4", "0 5", ALL_DAY, "linky.txt",
         ":1:3: záznam 1: číslo linky 5 je mimo 1..4"},
        {"line number negative", "0 1 1 2 3\n0 -1", ALL_DAY, "linky.txt",
         ":2:3: záznam 3: číslo linky -1 je mimo 1..4"},
        {"header cut short", "0", ALL_DAY, "linky.txt",
         ":1:2: záznam 1: záznam zkrácený koncem dat"},
        {"first stop above 60", "0 1\n61 2 3", ALL_DAY, "linky.txt",
         ":2:1: záznam 2: číslo zastávky 61 je mimo 1..60"},
        {"first stop negative", "0 1\n-3 2 3", ALL_DAY, "linky.txt",
         ":2:1: záznam 2: číslo zastávky -3 je mimo 1..60"},
        {"second stop 0", "0 1\n1 0 3", ALL_DAY, "linky.txt",
         ":2:3: záznam 2: číslo zastávky 0 je mimo 1..60"},
        {"ride minutes 256", "0 1\n1 2 256", ALL_DAY, "linky.txt",
         ":2:5: záznam 2: doba jízdy 256 minut je mimo 0..255"},
        {"ride minutes negative", "0 1\n1 2 -1", ALL_DAY, "linky.txt",
         ":2:5: záznam 2: doba jízdy -1 minut je mimo 0..255"},
        {"segment cut short", "0 1\n1 2", ALL_DAY, "linky.txt",
         ":2:4: záznam 2: záznam zkrácený koncem dat"},
        {"segment cut short by byte 26", "0 1\n1 2\x1A 3", ALL_DAY, "linky.txt",
         ":2:4: záznam 2: záznam zkrácený koncem dat"},
        {"22 segments", longLine, ALL_DAY, "linky.txt",
         ":23:1: záznam 23: linka 1 má víc než 21 úseků"},
        {"number outside 16 bits", "0 1\n1 2 40000", ALL_DAY, "linky.txt",
         ":2:5: záznam 2: číslo 40000 je mimo rozsah -32768..32767"},
        {"period before the first header", oneSegment, "0 0 5", "interval.txt",
         ":1:1: záznam 1: záznam období před první hlavičkou linky"},
        {"period line number", oneSegment, "-1 9", "interval.txt",
         ":1:4: záznam 1: číslo linky 9 je mimo 1..4"},
        {"period cut short", oneSegment, "-1 1\n0 0", "interval.txt",
         ":2:4: záznam 2: záznam zkrácený koncem dat"},
        {"11 periods", oneSegment, elevenPeriods, "interval.txt",
         ":12:1: záznam 12: linka 1 má víc než 10 období (včetně záznamu konce dne)"},
        {"period number outside 16 bits", oneSegment, "-1 1\n0 0 -32769", "interval.txt",
         ":2:5: záznam 2: číslo -32769 je mimo rozsah -32768..32767"},
        {"no periods for a line with segments", oneSegment, "-1 2 0 0 5 24 0 0", "interval.txt",
         ": linka 1 má úseky, ale žádná období"},
        {"first period after 0:00", oneSegment, "-1 1\n0 30 5\n24 0 0", "interval.txt",
         ":2:1: záznam 2: první období linky 1 začíná v 0:30, ne v 0:00"},
        {"periods out of order", oneSegment, "-1 1\n0 0 5\n6 0 5\n5 0 5\n24 0 0", "interval.txt",
         ":4:1: záznam 4: období linky 1 začíná v 5:00, dřív než předchozí v 6:00"},
        // Starting a line's slots again would overwrite its first block and count neither
        // block against the capacity.
        {"a line's header twice", "0 1\n1 2 3\n0 2\n2 3 1\n  0 1\n8 9 1\n", ALL_DAY, "linky.txt",
         ":5:3: záznam 5: linka 1 má druhou hlavičku (první je záznam 1 na 1:1)"},
        {"a line's period header twice", oneSegment, "-1 1\n0 0 5\n24 0 0\n-1 1\n0 0 9\n",
         "interval.txt", ":4:1: záznam 4: linka 1 má druhou hlavičku (první je záznam 1 na 1:1)"},
        {"an empty block's header twice", oneSegment, "-1 1 -1 1 0 0 5 24 0 0", "interval.txt",
         ":1:6: záznam 2: linka 1 má druhou hlavičku (první je záznam 1 na 1:1)"},
        // Read as hour * 60 + minute, these would pass for 5:39 and, in 16 bits, 0:00.
        {"minute above 59", oneSegment, "-1 1\n0 0 5\n4 99 5\n24 0 0", "interval.txt",
         ":3:3: záznam 3: minuta 99 je mimo 0..59"},
        {"hour above 24", oneSegment, "-1 1\n0 0 5\n1092 16 5\n24 0 0", "interval.txt",
         ":3:1: záznam 3: hodina 1092 je mimo 0..24"},
        {"negative minute", oneSegment, "-1 1\n0 0 5\n5 -1 5\n24 0 0", "interval.txt",
         ":3:3: záznam 3: minuta -1 je mimo 0..59"},
        {"negative hour", oneSegment, "-1 1\n0 0 5\n-2 0 5\n24 0 0", "interval.txt",
         ":3:1: záznam 3: hodina -2 je mimo 0..24"},
        {"bad clock on a line without segments", oneSegment, ALL_DAY + "-1 3\n0 60 5\n",
         "interval.txt", ":8:3: záznam 8: minuta 60 je mimo 0..59"},
        {"no end-of-day record", oneSegment, "-1 1\n0 0 5\n23 0 0", "interval.txt",
         ":3:1: záznam 3: linka 1 nemá záznam konce dne 24:00 (její poslední období začíná v "
         "23:00)"},
        {"negative headway", oneSegment, "-1 1\n0 0 -5\n24 0 0", "interval.txt",
         ":2:1: záznam 2: záporný interval -5 u linky 1"},
        // 32767 would let a wait of a whole day and one headway carry a time past 65535,
        // and the search would list a route arriving before it left.
        {"headway the 16-bit times cannot hold", oneSegment, "-1 1\n0 0 10\n5 0 30001\n24 0 0",
         "interval.txt", ":3:1: záznam 3: interval 30001 u linky 1 je delší než 30000 minut"},
    };
    for (const RejectCase& c : cases) {
        SCOPED_TRACE(c.name);
        Network network;
        const auto error = runTimeErrorOf([&] { loadContents(network, c.linky, c.interval); });
        // Ends the test when nothing was thrown, since the lines below read the error.
        ASSERT_TRUE(error);
        EXPECT_EQ(error->errorNumber(), ERR_BAD_DATA);
        // The "data/" comes from the names that loadContents gives the two texts; no file is
        // opened here.
        EXPECT_EQ(error->what(), "data/"s + c.file + c.message);
    }
}

// Files loaded into a network of given limits: loaded when the message is empty, else
// refused as bad data with it.
struct BoundCase {
    const char* name;
    std::string linky;
    std::string interval;
    // Not looked at when the message is empty.
    const char* file;     // the file the message names
    std::string message;  // after the file's path; empty when the files load
};

// Each case in a network of the limits; `loaded` looks at the network of each that loads.
template <typename Loaded>
void expectBounds(const NetworkLimits& limits, const std::vector<BoundCase>& cases, Loaded loaded) {
    for (const BoundCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The limits are fixed when the network is made, and the loader takes its bounds from
        // there.
        Network network(limits);
        const auto error = runTimeErrorOf([&] { loadContents(network, c.linky, c.interval); });
        if (c.message.empty()) {
            // A failed ASSERT returns from this helper, so the remaining cases of the table are
            // then not run.
            ASSERT_FALSE(error) << error->what();
            loaded(network);
            // There is no error to compare in a case that loads.
            continue;
        }
        ASSERT_TRUE(error);
        EXPECT_EQ(error->errorNumber(), ERR_BAD_DATA);
        EXPECT_EQ(error->what(), "data/"s + c.file + c.message);
    }
}

// Every bound is the network's: here 30 stops, 2 lines, 3 segments and 3 periods a line.
TEST(LineFilesRejection, TheBoundsAreTheNetworksLimits) {
    const std::string oneSegment = "0 2\n1 30 3\n";
    const std::string allDay = "-1 2\n0 0 5\n24 0 0\n";
    expectBounds(
        NetworkLimits{30, 2, 3, 3, CoordinateUnit::MAP_UNITS},
        {
            {"at every bound", "0 2\n1 30 3\n30 29 255\n29 1 0\n0 1",
             allDay + "-1 1 0 0 5 5 0 6 24 0 0", "", ""},
            {"line 3", "0 3", allDay, "linky.txt", ":1:3: záznam 1: číslo linky 3 je mimo 1..2"},
            {"stop 31", "0 1\n31 1 3", allDay, "linky.txt",
             ":2:1: záznam 2: číslo zastávky 31 je mimo 1..30"},
            {"4 segments", "0 1\n1 2 1\n2 3 1\n3 4 1\n4 5 1", allDay, "linky.txt",
             ":5:1: záznam 5: linka 1 má víc než 3 úseků"},
            {"period line 3", oneSegment, allDay + "-1 3", "interval.txt",
             ":4:4: záznam 4: číslo linky 3 je mimo 1..2"},
            {"4 periods", oneSegment, "-1 2\n0 0 5\n5 0 6\n6 0 7\n24 0 0", "interval.txt",
             ":5:1: záznam 5: linka 2 má víc než 3 období (včetně záznamu konce dne)"},
        },
        [](const Network& network) { EXPECT_EQ(network.rideMinutes(30, 29), 255); });
}

// A declared network of the largest size: 9,999 stops, 999 lines, 255 segments and 48
// periods a line, every other rule as in the original format.
TEST(LineFilesDeclared, TheLargestNetworkLoadsAtItsBoundsAndNotBeyond) {
    std::string fullLine = "0 999\n";
    std::string tooLong = "0 1\n";
    // Runs down from the highest stop: k = 1 gives 9998-9999, k = 255 gives 9744-9745. The segment
    // for k = 256 goes only into the file that is too long, where the header makes it record 257.
    for (int k = 1; k <= 256; ++k) {
        const std::string segment =
            std::to_string(9999 - k) + " " + std::to_string(10000 - k) + " 1\n";
        fullLine += k <= 255 ? segment : "";
        tooLong += segment;
    }
    std::string fullDay = "-1 999\n";
    // Half-hour steps: k = 0 is 0:00, k = 1 is 0:30 and k = 46 is 23:00. These 47 periods leave
    // one slot for the end of day.
    for (int k = 0; k < 47; ++k) {
        fullDay += std::to_string(k / 2) + " " + std::to_string(k % 2 * 30) + " 5\n";
    }
    const std::string closedDay = fullDay + "24 0 0\n";
    const std::string oneSegment = "0 999\n1 9999 3\n";
    // Only the first case loads, so the lambda at the end looks at that network alone.
    expectBounds(
        declaredLimits(MOST_DECLARED_STOPS, MOST_DECLARED_LINES),
        {
            {"255 segments and 48 periods", fullLine + "0 1\n1 9999 255\n",
             closedDay + "-1 1 0 0 1 24 0 0", "", ""},
            {"line 1000", "0 1000", closedDay, "linky.txt",
             ":1:3: záznam 1: číslo linky 1000 je mimo 1..999"},
            {"stop 10000", "0 1\n1 10000 3", closedDay, "linky.txt",
             ":2:3: záznam 2: číslo zastávky 10000 je mimo 1..9999"},
            {"stop 0", "0 1\n1 0 3", closedDay, "linky.txt",
             ":2:3: záznam 2: číslo zastávky 0 je mimo 1..9999"},
            {"256 segments", tooLong, closedDay, "linky.txt",
             ":257:1: záznam 257: linka 1 má víc než 255 úseků"},
            {"ride minutes 256", "0 1\n1 2 256", closedDay, "linky.txt",
             ":2:5: záznam 2: doba jízdy 256 minut je mimo 0..255"},
            {"period line 1000", oneSegment, closedDay + "-1 1000", "interval.txt",
             ":50:4: záznam 50: číslo linky 1000 je mimo 1..999"},
            {"49 periods", oneSegment, fullDay + "23 59 5\n24 0 0\n", "interval.txt",
             ":50:1: záznam 50: linka 999 má víc než 48 období (včetně záznamu konce dne)"},
            {"no end of day", oneSegment, fullDay, "interval.txt",
             ":48:1: záznam 48: linka 999 nemá záznam konce dne 24:00 (její poslední období "
             "začíná v 23:00)"},
            {"a headway the times cannot hold", oneSegment, "-1 999\n0 0 30001\n24 0 0",
             "interval.txt", ":2:1: záznam 2: interval 30001 u linky 999 je delší než 30000 minut"},
            {"a number beyond 16 bits", "0 1\n1 40000 3", closedDay, "linky.txt",
             ":2:3: záznam 2: číslo 40000 je mimo rozsah -32768..32767"},
        },
        [](const Network& network) {
            // Slots count from 1, so index 255 is the last segment, the one written for k = 255.
            EXPECT_EQ(network.segments(999)[255], (Segment{9744, 9745}));
            // The 48th and last slot holds the 24:00 record, after the 47 half-hour periods.
            EXPECT_EQ(network.periods(999)[48], (Period{END_OF_DAY, 0}));
            EXPECT_EQ(network.rideMinutes(9999, 1), 255);
        });
}

// From the disk each file is read only once the one before it has loaded, and the reports
// name each by its path.
TEST(LineFilesFromDisk, ReadsTheDataFolderInOrderNamingEachFileByItsPath) {
    // Must outlive the table below, which keeps only pointers to its characters.
    const std::string oneSegment = "0 1\n1 2 3\n";
    const struct {
        const char* name;
        // An empty string is different from nullptr: the file is then written with no content,
        // which loads without error.
        const char* linky;     // nullptr: no such file
        const char* interval;  // nullptr: no such file
        int errorNumber;       // 0: loads
        const char* file;      // the file the message names
        std::string message;   // after the file's path
    } cases[] = {
        {"both files valid", oneSegment.c_str(), ALL_DAY.c_str(), 0, "", ""},
        {"no segments file", nullptr, "", ENOENT, "linky.txt",
         ": nelze otevřít: soubor nebo adresář neexistuje"},
        {"no periods file", "", nullptr, ENOENT, "interval.txt",
         ": nelze otevřít: soubor nebo adresář neexistuje"},
        {"bad segments before a missing periods file", "0 9", nullptr, ERR_BAD_DATA, "linky.txt",
         ":1:3: záznam 1: číslo linky 9 je mimo 1..4"},
        {"bad period", oneSegment.c_str(), "0 0 5", ERR_BAD_DATA, "interval.txt",
         ":1:1: záznam 1: záznam období před první hlavičkou linky"},
        {"no periods for a line with segments", oneSegment.c_str(), "-1 2 0 0 5 24 0 0",
         ERR_BAD_DATA, "interval.txt", ": linka 1 má úseky, ale žádná období"},
    };
    // Each case gets a folder of its own, so a file left out here cannot be found from an earlier
    // case.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDataDir dir;
        if (c.linky != nullptr) {
            dir.write("linky.txt", c.linky);
        }
        if (c.interval != nullptr) {
            dir.write("interval.txt", c.interval);
        }
        Network network;
        // Given the base directory, not the data folder: the loader itself looks for both files in
        // the folder below it.
        const auto error = runTimeErrorOf([&] { loadLineFiles(network, dir.base()); });
        if (c.errorNumber == 0) {
            EXPECT_FALSE(error) << error->what();
            // Shows that the segments file was really read from the disk, not merely that nothing
            // was thrown.
            EXPECT_EQ(network.rideMinutes(1, 2), 3);
            continue;
        }
        ASSERT_TRUE(error);
        EXPECT_EQ(error->errorNumber(), c.errorNumber);
        // Here the message starts with the full path of the file in the temporary folder, where
        // the tests on strings expect the short name they passed in.
        EXPECT_EQ(error->what(), dir.dataFile(c.file).string() + c.message);
    }
}

}  // namespace
}  // namespace jizdoplan
