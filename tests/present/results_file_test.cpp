/*
 * Checks the text of a saved route byte for byte, and the dialogue that saves it as
 * vysledky/vysledky.txt under a base directory. The record tests compare with literals; the
 * SaveRoute tests then take routeRecord() itself as the expected content, so a wrong layout shows
 * up in the former and a wrong save in the latter. Keys are queued on a scripted device before
 * saveRoute() runs, and afterwards the file, the screen rows and the keys left over are examined.
 * Saves that need a file-size limit or another user run in a child process, which keeps those
 * settings out of the remaining tests.
 */
#include "present/results_file.hpp"
#include "present/results_record.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cmath>
#include <fstream>
#include <iterator>
#include <string>

#include "core/cp852.hpp"
#include "core/run_time_error.hpp"
#include "results_dir.hpp"
#include "search/travel_mode.hpp"
#include "support/child_process.hpp"
#include "support/screen_rows.hpp"
#include "support/scripted_device.hpp"
#include "test_journey.hpp"

namespace jizdoplan {
namespace {

namespace fs = std::filesystem;
using fixtures::fileContent;
using namespace std::string_literals;

// The expected texts follow the double as stored, not the decimal as typed: 1.005 lies just below
// the half and its next neighbour just above, so they part into 1.00 and 1.01. Scaling in double
// before rounding would fail here, since 2.675 * 100 comes out as exactly 267.5 and would give
// 2.68.
TEST(SpeedText, TwoDecimalsWithHalvesRoundedUpFromTheExactValue) {
    struct Case {
        double speed;
        const char* text;
    } cases[] = {
        {0.8, "0.80"},
        {12.0, "12.00"},
        {1.5, "1.50"},
        {2.125, "2.13"},  // an exact half, which round-half-even would give as 2.12
        {0.125, "0.13"},
        {1.005, "1.00"},  // held as 1.00499999999999989...
        {std::nextafter(1.005, 2.0), "1.01"},
        {2.675, "2.67"},  // held as 2.67499999999999982...
        {0.005, "0.01"},  // held as 0.00500000000000000010...
        {9.9951, "10.00"},
        {29.999, "30.00"},
        {-1.5, "-1.50"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(speedText(c.speed), c.text) << c.speed;
    }
}

// The route of a traveller from stop 3 to stop 7 leaving at 07:30: a walk to stop 5, four
// minutes' wait, line 2 to stop 7.
Journey walkAndRide() { return journeyOf(3, 450, {{5, 5, 450, 456}, {2, 7, 460, 468}}, 18); }

// In order: the boarding stop, the destination, the walking speed in m/s, the longest walk in
// minutes, and the start in minutes after midnight (450 = 7 * 60 + 30, 07:30). Stops and start
// must agree with walkAndRide(), as the two are passed together.
Query walkAndRideQuery() { return Query{3, 7, 1.5, 10, 450}; }

// Lets the expected text be written as UTF-8 literals while the comparison is made on CP852 bytes.
// The last line gets its CR LF too, so a record's closing blank line has to be listed as a line of
// its own.
std::string cp852Lines(std::initializer_list<const char*> lines) {
    std::string text;
    for (const char* line : lines) {
        text += utf8ToCp852(line);
        text += "\r\n";
    }
    return text;
}

// The parentheses matter: with braces, 70 and '-' would be taken as a list of two characters.
const std::string RULE(70, '-');

TEST(RouteRecord, IsTheQueryAsEnteredTheLegsAndTheTotalInCp852WithCrLf) {
    EXPECT_EQ(routeRecord(walkAndRide(), walkAndRideQuery()),
              cp852Lines({
                  "Nástupní zastávka: 3       Výstupní zastávka: 7",
                  "Rychlost chůze: 1.50 m/s    Maximálně pěšky: 10 minut",
                  "",
                  "Ze zastávky číslo 3:",
                  "                Pěšky        do zast.   5, odchod 07:30, příchod 07:36",
                  "Čekání   4 min. Linkou č.  2 do zast.   7, odjezd 07:40, příjezd 07:48",
                  "",
                  "Celkový čas cesty:  0 hod 18 min.",
                  RULE.c_str(),
                  "",
              }));
}

// With start and destination the same there are no legs, so the two leg lines of the record above
// drop out of its ten, and both blank lines around them stay.
TEST(RouteRecord, OfARouteOfOneEntryHasEightLines) {
    EXPECT_EQ(routeRecord(journeyOf(4, 600, {}), Query{4, 4, 12.0, 0, 600}),
              cp852Lines({
                  "Nástupní zastávka: 4       Výstupní zastávka: 4",
                  "Rychlost chůze: 12.00 m/s    Maximálně pěšky: 0 minut",
                  "",
                  "Ze zastávky číslo 4:",
                  "",
                  "Celkový čas cesty:  0 hod  0 min.",
                  RULE.c_str(),
                  "",
              }));
}

// A larger network's route with named lines: the legs as the listing shows them, in the
// columns that the whole route needs; the rest of the record as ever.
TEST(RouteRecord, OfALargerNetworkShowsNamedLinesInColumnsWidenedForTheRoute) {
    LineNames lines;
    lines.name(2, "2A");
    // Three characters but four bytes in UTF-8: the field has to be measured in characters, or
    // this row would be padded one column short.
    lines.name(123, "Ž12");
    // The longest entry sets the width for all rows: 9999 widens the stop field from three to
    // four, and the three-character name widens the line field from two to three. The walk gets
    // the extra blank as well. The waits are 454 - 450 = 4 and 475 - 470 = 5; the walk starts at
    // 460, just as the ride before it ends.
    const Journey route = journeyOf(
        1234, 450, {{2, 9999, 454, 460}, {MODE_WALK, 7, 460, 470}, {123, 60, 475, 490}}, 40);
    EXPECT_EQ(routeRecord(route, Query{1234, 60, 1.5, 10, 450}, lines),
              cp852Lines({
                  "Nástupní zastávka: 1234       Výstupní zastávka: 60",
                  "Rychlost chůze: 1.50 m/s    Maximálně pěšky: 10 minut",
                  "",
                  "Ze zastávky číslo 1234:",
                  "Čekání   4 min. Linkou č.  2A do zast. 9999, odjezd 07:34, příjezd 07:40",
                  "                Pěšky         do zast.    7, odchod 07:40, příchod 07:50",
                  "Čekání   5 min. Linkou č. Ž12 do zast.   60, odjezd 07:55, příjezd 08:10",
                  "",
                  "Celkový čas cesty:  0 hod 40 min.",
                  RULE.c_str(),
                  "",
              }));
    // Without the names the numbers fill the same widened fields.
    EXPECT_NE(routeRecord(route, Query{1234, 60, 1.5, 10, 450})
                  .find(utf8ToCp852("Čekání   5 min. Linkou č. 123 do zast.   60,")),
              std::string::npos);
}

// Replaces what the file held. The stream is a temporary, so the content is flushed and closed by
// the end of the statement. A missing directory is not created and raises no error here, so
// callers create it first.
void writeFile(const fs::path& file, const std::string& content) {
    std::ofstream(file, std::ios::binary) << content;
}

// A fresh base directory for each test, removed afterwards; the results file below it.
class SaveRoute : public ::testing::Test {
protected:
    // The keys are queued first because saveRoute() reads its answers while it runs. An error it
    // throws passes through to the caller.
    void save(const std::string& keys) {
        device.type(keys);
        saveRoute(console, walkAndRide(), walkAndRideQuery(), base);
    }

    // On a blank row find_last_not_of() returns npos, and npos + 1 wraps to 0, so the result is an
    // empty string.
    std::string rowStart(int y) const {
        std::string text = rowText(console.screen(), y);
        return text.substr(0, text.find_last_not_of(' ') + 1);
    }

    const std::string record = routeRecord(walkAndRide(), walkAndRideQuery());
    const std::string oldRecords = "old record\r\n\r\nanother\r\n\r\n";
    // Members are initialised in the order of declaration: base and results are taken from dir,
    // and console from device, so dir and device must stay ahead of them.
    const fixtures::ResultsDir dir;
    const fs::path& base = dir.base();
    const fs::path results = dir.file();
    ScriptedDevice device{80, 25};
    Console console{device};
};

TEST_F(SaveRoute, AnsweringNoShowsOnlyTheQuestionAndTouchesNothing) {
    // The s suffix keeps the zero byte inside the string; as a plain C string the keys would end
    // after "x1". The "x" and "1" are passed over, and the capital N is the answer.
    save("x1\0AN"s);  // with no directory: nothing is created; F7 (0, "A") is no answer
    EXPECT_FALSE(fs::exists(base / "vysledky"));
    fs::create_directory(base / "vysledky");
    writeFile(results, oldRecords);
    save("n");
    EXPECT_EQ(fileContent(results), oldRecords);
    // The screen is not cleared between the two saves, so the second question stands two rows
    // below the first, each after a blank row.
    EXPECT_EQ(rowStart(1), "");
    EXPECT_EQ(rowStart(2), "Zapsat tuto cesu do souboru? (A/N)");
    EXPECT_EQ(rowStart(3), "");
    EXPECT_EQ(rowStart(4), "Zapsat tuto cesu do souboru? (A/N)");
    EXPECT_EQ(rowStart(5), "");
    EXPECT_EQ(device.keysLeft(), 0U);
}

// The listing's last wait takes one key: of F7, its 0; the "A" after it saves nothing.
TEST_F(SaveRoute, TheScanCodeOfAKeyThatEndedTheListingIsNoAnswer) {
    fs::create_directory(base / "vysledky");
    device.type("\0A"s);
    // Takes only the first half of F7, leaving its "A" waiting on the device.
    ASSERT_EQ(console.readKey(), 0);
    // The device now holds "A" and then "n". Taking the "A" for a yes would create the file in the
    // directory made above.
    save("n");
    EXPECT_FALSE(fs::exists(results));
    EXPECT_EQ(device.keysLeft(), 0U);
}

TEST_F(SaveRoute, CreatesAnAbsentFileWithoutTheSecondQuestion) {
    fs::create_directory(base / "vysledky");
    writeFile(base / "vysledky.txt", oldRecords);  // beside the directory, not the results file
    save("?a");
    EXPECT_EQ(fileContent(results), record);
    EXPECT_EQ(fileContent(base / "vysledky.txt"), oldRecords);
    EXPECT_EQ(rowStart(2), "Zapsat tuto cesu do souboru? (A/N)");
    EXPECT_EQ(rowStart(3), "");
    EXPECT_EQ(rowStart(4), "Cesta zapsána do souboru VYSLEDKY.TXT v adresáři VYSLEDKY.");
    // The cursor is left at the row below the message, ready for further output.
    EXPECT_EQ(console.whereY(), 5);
    EXPECT_EQ(device.keysLeft(), 0U);
}

TEST_F(SaveRoute, WritesTheLinesByTheirNames) {
    fs::create_directory(base / "vysledky");
    const Query query{1234, 60, 1.5, 10, 450};
    device.type("a");
    saveRoute(console, largerNetworkRoute(), query, base, largerNetworkLineNames());
    EXPECT_EQ(fileContent(results),
              routeRecord(largerNetworkRoute(), query, largerNetworkLineNames()));
    // The comparison above would hold even if routeRecord() ignored the names, as both sides come
    // from it; this one proves that a name reaches the file.
    EXPECT_NE(fileContent(results).find(utf8ToCp852("Linkou č.  N7 do zast. 1234")),
              std::string::npos);
}

TEST_F(SaveRoute, ExistingFileIsAppendedToOrWrittenAnew) {
    // The first answer agrees to save, the second chooses between appending (A) and writing anew
    // (N). In "a2N" the 2 is passed over while the second question waits; the last case puts keys
    // without a character before both answers.
    struct Case {
        std::string keys;
        bool appended;
    } cases[] = {
        {"AA", true},
        {"aa", true},
        {"a2N", false},
        {"An", false},
        // A key without a character is no answer, whatever its scan code reads as (F7 is 0
        // and "A", the cursor keys 0 and a capital).
        {"a\0An"s, false},
        {"\0A\0Pa\0H\0Aa"s, true},
    };
    fs::create_directory(base / "vysledky");
    for (const Case& c : cases) {
        writeFile(results, oldRecords);
        // The rows checked below are counted from the top, so each case needs an empty screen.
        console.clearWindow();
        save(c.keys);
        EXPECT_EQ(fileContent(results), c.appended ? oldRecords + record : record) << c.keys;
        EXPECT_EQ(rowStart(3),
                  "Soubor výsledků již existuje, chcete k němu toto hledání připojit? (A/N)");
        EXPECT_EQ(rowStart(4), "   - pokud zvolíte nepřipojit, bude přepsán!");
        EXPECT_EQ(rowStart(5), "");
        EXPECT_EQ(rowStart(6), "Cesta zapsána do souboru VYSLEDKY.TXT v adresáři VYSLEDKY.");
        EXPECT_EQ(device.keysLeft(), 0U) << c.keys;
    }
}

TEST_F(SaveRoute, FailureToOpenOrWriteStopsWithTheErrno) {
    struct Case {
        const char* what;
        // A plain function pointer accepts only lambdas without captures, which is why base is
        // handed over as an argument.
        void (*prepare)(const fs::path& base);
        int error;
        std::string report;  // after the results file's path
    } cases[] = {
        {"no directory", [](const fs::path&) {}, ENOENT,
         ": nelze zapsat: soubor nebo adresář neexistuje (adresář " + (base / "vysledky").string() +
             " neexistuje; program pracuje v adresáři s podadresáři data a vysledky, na "
             "ukázkovém městě např.: cp -r /usr/share/jizdoplan/example ~/jizdoplan && "
             "jizdoplan ~/jizdoplan)"},
        {"a directory in place of the file",
         [](const fs::path& base) { fs::create_directories(base / "vysledky" / "vysledky.txt"); },
         EISDIR, ": nelze zapsat: je to adresář"},
        // A FIFO would block the open; /dev/zero or a disk would take any number of records.
        {"a device",
         [](const fs::path& base) {
             fs::create_directory(base / "vysledky");
             // /dev/full can be opened but refuses writes with ENOSPC, so a save that missed the
             // file type would fail with a different error number.
             fs::create_symlink("/dev/full", base / "vysledky" / "vysledky.txt");
         },
         ERR_NOT_REGULAR_FILE, ": není obyčejný soubor, ale znakové zařízení; program ho neotevře"},
        {"a FIFO",
         [](const fs::path& base) {
             fs::create_directory(base / "vysledky");
             // A failed ASSERT returns only from this lambda; the test itself goes on to the save.
             ASSERT_EQ(::mkfifo((base / "vysledky" / "vysledky.txt").c_str(), 0600), 0);
         },
         ERR_NOT_REGULAR_FILE, ": není obyčejný soubor, ale roura (FIFO); program ho neotevře"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Also clears the link and the FIFO of the case before; remove_all() deletes a link
        // itself, not what it points to.
        fs::remove_all(base / "vysledky");
        c.prepare(base);
        device.type("a");
        try {
            saveRoute(console, walkAndRide(), walkAndRideQuery(), base);
            ADD_FAILURE() << "no error";
        } catch (const RunTimeError& error) {
            EXPECT_EQ(error.errorNumber(), c.error);
            EXPECT_EQ(std::string(error.what()), results.string() + c.report);
        }
        EXPECT_EQ(device.keysLeft(), 0U);  // no second question: not a regular file
        if (c.error == ENOENT) {
            EXPECT_FALSE(fs::exists(base / "vysledky")) << "the directory is never created";
        }
    }
}

// A write that fails once part of the record is out (here at a file-size limit, as on a full
// disk): the error report, the file as it was before the record began, no empty file where
// there was none, and no temporary file left.
TEST_F(SaveRoute, WriteThatFailsHalfwayLeavesTheFileAsItWas) {
    // The limit is on the size of the file, not on the bytes of one write. Appending therefore
    // starts from the 25 bytes of oldRecords: a limit of 35 lets 10 bytes of the record out before
    // the failure.
    struct Case {
        const char* what;
        bool filePresent;
        const char* keys;
        std::size_t limit;
    } cases[] = {
        {"appended", true, "aa", oldRecords.size() + 10},
        {"written anew", true, "an", 10},
        {"written anew, nothing may be written", true, "an", 0},
        {"created", false, "a", 10},
    };
    // A record of 10 bytes or fewer would fit within the limits, and the saves would succeed.
    ASSERT_GT(record.size(), 10U);
    fs::create_directory(base / "vysledky");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(results);
        if (c.filePresent) {
            writeFile(results, oldRecords);
        }
        // The limit and the typed keys stay with the child, so the parent can still write the
        // files of the next case.
        const auto outcome = fixtures::runInChild([&] {
            fixtures::limitFileSize(c.limit);
            save(c.keys);
        });
        // Exceeding the limit raises SIGXFSZ, whose default action ends the process; EFBIG is seen
        // only where that signal does not kill.
        EXPECT_TRUE(outcome.finished) << "the limit must not kill the program";
        EXPECT_EQ(outcome.errorNumber, EFBIG);
        EXPECT_EQ(outcome.report,
                  results.string() + ": nelze zapsat: soubor by byl větší, než je dovoleno");
        EXPECT_EQ(fs::exists(results), c.filePresent);
        if (c.filePresent) {
            EXPECT_EQ(fileContent(results), oldRecords);
        }
        // Counting the entries catches leftovers of whatever name, a backup included.
        EXPECT_EQ(std::distance(fs::directory_iterator(base / "vysledky"), {}),
                  c.filePresent ? 1 : 0);
    }
}

// Root writes anywhere, so a child running as root gives up root first.
TEST_F(SaveRoute, ReadOnlyDirectoryStopsWithEaccesAndKeepsTheFile) {
    struct Case {
        const char* what;
        bool filePresent;
        const char* keys;
    } cases[] = {
        {"no file yet", false, "a"}, {"appended", true, "aa"}, {"written anew", true, "an"}};
    // The child may run as a user other than the directory's owner and must still be able to pass
    // through base to reach the results.
    fs::permissions(base, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);
    // Hides the fixture's member of the same name for the rest of the test.
    const fs::path dir = base / "vysledky";
    fs::create_directory(dir);
    for (const Case& c : cases) {
        // The case before took the write permission away, and removing or creating a file needs it
        // on the directory.
        fs::permissions(dir, fs::perms::all);
        fs::remove(results);
        if (c.filePresent) {
            writeFile(results, oldRecords);
            fs::permissions(results,
                            fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        }
        // Leaves 0555: the directory can be listed and entered, but no entry can be created,
        // renamed or removed. It has to come after the file is in place.
        fs::permissions(dir, fs::perms::all & ~(fs::perms::owner_write | fs::perms::group_write |
                                                fs::perms::others_write));
        const auto outcome = fixtures::runInChild([&] {
            fixtures::becomeOrdinaryUser();
            save(c.keys);
        });
        EXPECT_TRUE(outcome.finished) << c.what;
        EXPECT_EQ(outcome.errorNumber, EACCES) << c.what;
        EXPECT_EQ(outcome.report, results.string() + ": nelze zapsat: přístup odepřen") << c.what;
        EXPECT_EQ(fs::exists(results), c.filePresent) << c.what;
        if (c.filePresent) {
            EXPECT_EQ(fileContent(results), oldRecords) << c.what;
        }
    }
    // Gives the write permission back so that the fixture can remove the directory's contents when
    // the tests do not run as root.
    fs::permissions(dir, fs::perms::all);
}

}  // namespace
}  // namespace jizdoplan
