/*
 * Checks readStopNames, which turns zastavky.txt in the data folder into names looked up by stop
 * number. The file is optional, so its absence gives empty names, while bad content stops with a
 * RunTimeError that gives path, row and column. Accepted content goes through namesOf; the failure
 * tests write the file themselves because they need its path.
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

// The directory object ends with this call, so callers query the names after it is gone.
StopNames namesOf(const std::string& content) {
    const TempDataDir dir;
    dir.write("zastavky.txt", content);
    return readStopNames(dir.base());
}

TEST(NamesFile, NoFileGivesNoNames) {
    const TempDataDir dir;
    const StopNames names = readStopNames(dir.base());
    for (int stop = 1; stop <= 60; ++stop) {
        EXPECT_EQ(names.of(stop), "") << stop;
    }
}

// A # opens a comment only as the first visible character of a row, so the one inside the name of
// stop 60 belongs to the name. 07 means stop 7, and the last row needs no line end. Numbers
// outside 1..60 get an empty name, not an error.
TEST(NamesFile, EachLineNamesOneStopTrimmedAndCommentsAndBlankLinesSayNothing) {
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
    EXPECT_EQ(names.of(30), "123456789012345678901234567890");
    EXPECT_EQ(names.of(0), "");
    EXPECT_EQ(names.of(61), "");
}

// Columns count characters, not bytes: in "4 Ná" the á takes two bytes, yet the bad byte after it
// is in column 5. A name that is too long is reported at its 31st character, here column 2 + 31 =
// 33. A second record for a stop is refused even if it repeats the same name. Unlike in the line
// files, byte 26 does not end the data but counts as a control character.
TEST(NamesFile, BadContentIsRejectedWithItsLineAndColumn) {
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
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.content);
        const TempDataDir dir;
        const fs::path path = dir.write("zastavky.txt", c.content);
        const auto error = runTimeErrorOf([&] { readStopNames(dir.base()); });
        ASSERT_TRUE(error);
        EXPECT_EQ(error->errorNumber(), ERR_BAD_DATA);
        EXPECT_EQ(error->what(), path.string() + ":" + c.where + ": " + c.what);
    }
}

// As the other data files: never opened when it would hang or fill the memory.
TEST(NamesFile, FifoDeviceAndOversizedFileAreRefused) {
    const TempDataDir dir;
    const fs::path path = dir.dataFile("zastavky.txt");
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    auto error = runTimeErrorOf([&] { readStopNames(dir.base()); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->errorNumber(), ERR_NOT_REGULAR_FILE);

    // The FIFO has to go first, as create_symlink fails on a path that exists.
    fs::remove(path);
    fs::create_symlink("/dev/zero", path);
    error = runTimeErrorOf([&] { readStopNames(dir.base()); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->errorNumber(), ERR_NOT_REGULAR_FILE);

    // fs::remove deletes the link itself and not its target. With the link still there, the write
    // below would go to /dev/zero.
    fs::remove(path);
    dir.write("zastavky.txt", "");
    // Resizing gives the file a length one byte over the limit without the test building that much
    // content in memory.
    fs::resize_file(path, MAX_DATA_FILE_BYTES + 1);
    error = runTimeErrorOf([&] { readStopNames(dir.base()); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->errorNumber(), ERR_BAD_DATA);
}

}  // namespace
}  // namespace jizdoplan
