/*
 * Pins down how the optional name files are read: zastavky.txt for stops and nazvy_linek.txt for
 * lines. A test supplies the bytes either through a fresh temporary data directory or as a
 * DataText that carries its own name, reads them with a set of limits, and then asks for names by
 * number. The limits decide which numbers are in range, so the same line can be good in one
 * network and an error in another. Bad content comes back as a RunTimeError, whose number and
 * whole message are compared, position included.
 */
#include "network/names_file.hpp"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/run_time_error.hpp"
#include "network/data_file.hpp"
#include "run_time_error_of.hpp"
#include "support/temp_data_dir.hpp"

namespace jizdoplan {
namespace {

namespace fs = std::filesystem;
using fixtures::runTimeErrorOf;
using fixtures::TempDataDir;

// The directory object ends with this call, so the lookups in the tests run after it is gone and
// the returned names must not depend on the file.
StopNames namesOf(const std::string& content) {
    const TempDataDir dir;
    dir.write("zastavky.txt", content);
    return readStopNames(dir.base(), ORIGINAL_LIMITS);
}

TEST(NamesFile, NoFileGivesNoNames) {
    const TempDataDir dir;
    const StopNames names = readStopNames(dir.base(), ORIGINAL_LIMITS);
    // Goes through the whole original range, since a missing file has to read as empty names and
    // not as an error.
    for (int stop = 1; stop <= 60; ++stop) {
        EXPECT_EQ(names.of(stop), "") << stop;
    }
}

TEST(NamesFile, EachLineNamesOneStopTrimmedAndCommentsAndBlankLinesSayNothing) {
    // The content mixes what the reader has to tolerate: "07" is stop 7, blanks and tabs around a
    // name are dropped along with a CR, and the last line has no line end. A # opens a comment
    // only as the first thing on a line, so stop 2 stays unnamed while stop 60 keeps its #.
    const StopNames names = namesOf(
        "# Jména zastávek\n"
        "1 Sídliště Západ\n"
        "\n"
        "  \t\n"
        "  # 2 Nic\n"
        "07\t  Náměstí Míru  \t\r\n"
        "60 Zahrádky # i s mřížkou\n"
        "12 東京駅\n"
        "30 123456789012345678901234567890");
    EXPECT_EQ(names.of(1), "Sídliště Západ");
    EXPECT_EQ(names.of(2), "");
    EXPECT_EQ(names.of(7), "Náměstí Míru");
    EXPECT_EQ(names.of(60), "Zahrádky # i s mřížkou");
    EXPECT_EQ(names.of(12), "東京駅");
    // Exactly 30 characters, the longest name accepted; the next test has one of 31 refused.
    EXPECT_EQ(names.of(30), "123456789012345678901234567890");
    // A lookup outside 1..60 gives an empty name, while the same number written in the file is an
    // error.
    EXPECT_EQ(names.of(0), "");
    EXPECT_EQ(names.of(61), "");
}

TEST(NamesFile, BadContentIsRejectedWithItsLineAndColumn) {
    // A tab or an accented letter takes one column. The name of stop 9 starts in column 3 and has
    // 31 characters, so the thirtieth stands in column 32 and the report points at 33. In the
    // second row of stop 8 six characters come before the CR, hence column 7.
    const struct {
        const char* content;
        const char* where;  // line:column, the column counted in characters
        const char* what;
    } cases[] = {
        {"0 Nula\n", "1:1", "číslo zastávky 0 je mimo 1..60"},
        {"1 A\n  61 Za koncem\n", "2:3", "číslo zastávky 61 je mimo 1..60"},
        {"99999999999999999999 B\n", "1:1", "číslo zastávky 99999999999999999999 je mimo 1..60"},
        {"5 Pošta\n6 Škola\n5 Pošta\n", "3:1", "zastávka 5 už má jméno z řádku 1"},
        {"8\n", "1:2", "zastávka 8 má prázdné jméno"},
        {"8   \t \r\n", "1:7", "zastávka 8 má prázdné jméno"},
        {"9 Žluťoučký kůň úpěl ďábelské ódy\n", "1:33", "jméno zastávky 9 má víc než 30 znaků"},
        {"Nádraží 3\n", "1:1", "řádek nezačíná číslem zastávky"},
        {"-3 Mínus\n", "1:1", "řádek nezačíná číslem zastávky"},
        {"3Nádraží\n", "1:2", "za číslem zastávky chybí mezera"},
        {"4 Ná\xC3(ší\n", "1:5", "bajt 0xC3 není znak v kódování UTF-8"},
        {"4 Ná\xE2\x82\n", "1:5", "bajt 0xE2 není znak v kódování UTF-8"},
        {"4 \xC0\xAF\n", "1:3", "bajt 0xC0 není znak v kódování UTF-8"},      // overlong "/"
        {"4 \xED\xA0\x80\n", "1:3", "bajt 0xED není znak v kódování UTF-8"},  // a surrogate
        {"4 Nádraží \x96 sever\n", "1:11",
         "bajt 0x96 není znak v kódování UTF-8"},  // code page 1250
        {"4 Ná\x1B[31mdraží\n", "1:5", "řídicí znak s kódem 27"},
        {"4 Nádraží\x7F\n", "1:10", "řídicí znak s kódem 127"},
        {"4 Nádraží\xC2\x9B\n", "1:10", "řídicí znak s kódem 155"},
        {"4 Ná\rdraží\n", "1:5", "řídicí znak s kódem 13"},
        {"4 Horní\tDolní\n", "1:8", "tabulátor ve jménu zastávky 4"},
        {"4 Nádraží\x1A\n", "1:10", "řídicí znak s kódem 26"},
        // A name that would turn the text around it, or that XML cannot hold in a map.
        {"4 Ná\u202Edraží\n", "1:5", "řídicí znak směru textu U+202E"},
        {"4 \u202ANádraží\n", "1:3", "řídicí znak směru textu U+202A"},
        {"4 Nádraží\u2066 \u2069\n", "1:10", "řídicí znak směru textu U+2066"},
        {"4 Nádraží \uFFFE\n", "1:11", "nepovolený znak U+FFFE"},
        {"4 Nádraží\uFFFF\n", "1:10", "nepovolený znak U+FFFF"},
        // A byte-order mark only opens the file; the columns count from after it.
        {"\xEF\xBB\xBF"
         "0 Nula\n",
         "1:1", "číslo zastávky 0 je mimo 1..60"},
        {"1 A\n\xEF\xBB\xBF"
         "2 B\n",
         "2:1", "řádek nezačíná číslem zastávky"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.content);
        const TempDataDir dir;
        const fs::path path = dir.write("zastavky.txt", c.content);
        const auto error = runTimeErrorOf([&] { readStopNames(dir.base(), ORIGINAL_LIMITS); });
        // This has to be an ASSERT, because the lines below dereference the optional, which is
        // empty when the read did not throw. It leaves the whole test, so the cases after a
        // failing one do not run.
        ASSERT_TRUE(error);
        EXPECT_EQ(error->errorNumber(), ERR_BAD_DATA);
        EXPECT_EQ(error->what(), path.string() + ":" + c.where + ": " + c.what);
    }
}

TEST(NamesFile, AByteOrderMarkBeforeTheFirstLineSaysNothing) {
    // The mark has a literal of its own because a hex escape takes in every hex digit that
    // follows: joined to the "1", the last byte would be read as \xBF1.
    const StopNames names = namesOf(
        "\xEF\xBB\xBF"
        "1 Sídliště Západ\r\n2 Nádraží\r\n");
    EXPECT_EQ(names.of(1), "Sídliště Západ");
    EXPECT_EQ(names.of(2), "Nádraží");
    // A mark with nothing after it counts as an empty file, not as a line without a number.
    EXPECT_EQ(namesOf("\xEF\xBB\xBF").of(1), "");
    // The # still comes first on its line once the mark is skipped, so the line is a comment.
    EXPECT_EQ(namesOf("\xEF\xBB\xBF# jména\n3 C").of(3), "C");
}

// The report shows the path as every report shows a name: a directory's name may hold
// bytes that a terminal would take for a command.
TEST(NamesFile, TheReportShowsTheFileNameEscaped) {
    const auto error = runTimeErrorOf([] {
        // DataText passes the name and the bytes directly, so no such directory has to exist.
        readStopNames(DataText{"esc\x1B[2Jdir/data/zastavky.txt", "61 A\n"}, ORIGINAL_LIMITS);
    });
    ASSERT_TRUE(error);
    // The doubled backslash puts the four characters \x1B into the expected text, where the name
    // held the single byte 27.
    EXPECT_EQ(error->what(), std::string("esc\\x1B[2Jdir/data/zastavky.txt:1:1: číslo zastávky "
                                         "61 je mimo 1..60"));
}

TEST(NamesFile, ADeclaredNetworkNamesItsStops) {
    const NetworkLimits limits = declaredLimits(9999, 1);
    // Stop 61 is refused under ORIGINAL_LIMITS; here the range is 1..9999 and both its ends are
    // tried, 9999 here and 10000 below.
    const StopNames names =
        readStopNames(DataText{"data/zastavky.txt", "61 Dál\n9999 Konečná\n"}, limits);
    EXPECT_EQ(names.of(61), "Dál");
    EXPECT_EQ(names.of(9999), "Konečná");
    const auto error = runTimeErrorOf([&] {
        readStopNames(DataText{"data/zastavky.txt", "1 A\n10000 B\n"}, limits);
    });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->errorNumber(), ERR_BAD_DATA);
    EXPECT_EQ(error->what(), std::string("data/zastavky.txt:2:1: číslo zastávky 10000 je mimo "
                                         "1..9999"));
}

// As the other data files: never opened when it would hang or fill the memory.
TEST(NamesFile, FifoDeviceAndOversizedFileAreRefused) {
    const TempDataDir dir;
    const fs::path path = dir.dataFile("zastavky.txt");
    // Opening a FIFO for plain reading waits until a writer appears, and none ever does here.
    // mkfifo fails on an existing name, so dataFile may only name the path.
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    auto error = runTimeErrorOf([&] { readStopNames(dir.base(), ORIGINAL_LIMITS); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->errorNumber(), ERR_NOT_REGULAR_FILE);

    fs::remove(path);
    // The link leads to a device that never runs out of bytes; the refusal shows that the target's
    // type counts, not the link's.
    fs::create_symlink("/dev/zero", path);
    error = runTimeErrorOf([&] { readStopNames(dir.base(), ORIGINAL_LIMITS); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->errorNumber(), ERR_NOT_REGULAR_FILE);

    // The link has to go first, or the resize below would follow it to the device.
    fs::remove(path);
    dir.write("zastavky.txt", "");
    // Grows the file to one byte over the limit without the test writing the bytes. It is a
    // regular file, so the fault is bad data and not the file type.
    fs::resize_file(path, MAX_DATA_FILE_BYTES + 1);
    error = runTimeErrorOf([&] { readStopNames(dir.base(), ORIGINAL_LIMITS); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->errorNumber(), ERR_BAD_DATA);
}

TEST(LineNamesFile, NamesTheLinesOfEitherFormat) {
    const TempDataDir dir;
    EXPECT_EQ(readLineNames(dir.base(), ORIGINAL_LIMITS).of(1), "");  // no file, no names
    dir.write("nazvy_linek.txt", "\xEF\xBB\xBF# linky\n1 2A\n 4\tN7 \n");
    const LineNames original = readLineNames(dir.base(), ORIGINAL_LIMITS);
    EXPECT_EQ(original.of(1), "2A");
    EXPECT_EQ(original.of(2), "");
    EXPECT_EQ(original.of(4), "N7");

    dir.write("nazvy_linek.txt", "12 4\n31 N7\n999 Noční okružní\n");
    const LineNames declared = readLineNames(dir.base(), declaredLimits(710, 999));
    EXPECT_EQ(declared.of(12), "4");
    EXPECT_EQ(declared.of(31), "N7");
    EXPECT_EQ(declared.of(999), "Noční okružní");
}

TEST(LineNamesFile, BadContentIsRejectedInTheWordsOfLines) {
    // The same rules as for stops, with the range 1..4 and the messages speaking of lines. "N7 3"
    // fails in column 1 because the number must come first, "3N7" in column 2 because a blank must
    // follow it.
    const struct {
        const char* content;
        const char* where;
        const char* what;
    } cases[] = {
        {"5 X\n", "1:1", "číslo linky 5 je mimo 1..4"},
        {"0 X\n", "1:1", "číslo linky 0 je mimo 1..4"},
        {"2 A\n2 B\n", "2:1", "linka 2 už má jméno z řádku 1"},
        {"3 \n", "1:3", "linka 3 má prázdné jméno"},
        {"1 Linka s velmi dlouhým jménem, jež nic neříká\n", "1:33",
         "jméno linky 1 má víc než 30 znaků"},
        {"N7 3\n", "1:1", "řádek nezačíná číslem linky"},
        {"3N7\n", "1:2", "za číslem linky chybí mezera"},
        {"4 N\t7\n", "1:4", "tabulátor ve jménu linky 4"},
        {"4 N\u202E7\n", "1:4", "řídicí znak směru textu U+202E"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.content);
        const TempDataDir dir;
        const fs::path path = dir.write("nazvy_linek.txt", c.content);
        const auto error = runTimeErrorOf([&] { readLineNames(dir.base(), ORIGINAL_LIMITS); });
        ASSERT_TRUE(error);
        EXPECT_EQ(error->errorNumber(), ERR_BAD_DATA);
        EXPECT_EQ(error->what(), path.string() + ":" + c.where + ": " + c.what);
    }
}

}  // namespace
}  // namespace jizdoplan
