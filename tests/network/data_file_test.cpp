#include "network/data_file.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "run_time_error_of.hpp"
#include "support/child_process.hpp"
#include "support/temp_data_dir.hpp"

namespace jizdoplan {
namespace {

namespace fs = std::filesystem;
using fixtures::runTimeErrorOf;
using fixtures::TempDataDir;

// A file of this many bytes that takes no room on the disk: all zero bytes, which the data
// reader takes as separators.
fs::path sparseFile(const TempDataDir& dir, std::uintmax_t bytes) {
    fs::path path = dir.write("linky.txt", "");
    fs::resize_file(path, bytes);
    return path;
}

struct RefusedCase {
    const char* what;
    fs::path (*make)(const TempDataDir& dir);
    int errorNumber;
    std::string message;  // after the path
};

// Each is refused before its content is read: a FIFO without a writer would block the
// open, /dev/zero would fill the memory, a huge file would take minutes.
const RefusedCase REFUSED[] = {
    {"a FIFO",
     [](const TempDataDir& dir) {
         fs::path path = dir.dataFile("linky.txt");
         EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0);
         return path;
     },
     ERR_NOT_REGULAR_FILE, ": není obyčejný soubor, ale roura (FIFO); program ho neotevře"},
    {"/dev/zero through a symbolic link",
     [](const TempDataDir& dir) {
         fs::path path = dir.dataFile("linky.txt");
         fs::create_symlink("/dev/zero", path);
         return path;
     },
     ERR_NOT_REGULAR_FILE, ": není obyčejný soubor, ale znakové zařízení; program ho neotevře"},
    {"a device", [](const TempDataDir&) { return fs::path("/dev/null"); }, ERR_NOT_REGULAR_FILE,
     ": není obyčejný soubor, ale znakové zařízení; program ho neotevře"},
    {"one byte above 16 MiB",
     [](const TempDataDir& dir) { return sparseFile(dir, MAX_DATA_FILE_BYTES + 1); }, ERR_BAD_DATA,
     ": soubor má 16777217 bajtů, datový soubor smí mít nejvýše 16777216 (16 MiB)"},
    {"3 GB", [](const TempDataDir& dir) { return sparseFile(dir, 3'000'000'000); }, ERR_BAD_DATA,
     ": soubor má 3000000000 bajtů, datový soubor smí mít nejvýše 16777216 (16 MiB)"},
};

TEST(DataFile, FileThatIsNoRegularFileOrTooLargeIsRefusedUnread) {
    for (const RefusedCase& c : REFUSED) {
        SCOPED_TRACE(c.what);
        const TempDataDir dir;
        const fs::path path = c.make(dir);
        for (const bool opened : {false, true}) {
            SCOPED_TRACE(opened ? "readDataFile" : "checkDataFile");
            const auto error = runTimeErrorOf([&] {
                if (opened) {
                    readDataFile(path);
                } else {
                    checkDataFile(path);
                }
            });
            ASSERT_TRUE(error);
            EXPECT_EQ(error->errorNumber(), c.errorNumber);
            EXPECT_EQ(error->what(), path.string() + c.message);
        }
    }
}

TEST(DataFile, FileAtTheLimitIsReadWhole) {
    const TempDataDir dir;
    const fs::path path = sparseFile(dir, MAX_DATA_FILE_BYTES);
    EXPECT_EQ(readDataFile(path), std::string(MAX_DATA_FILE_BYTES, '\0'));
}

// The loader's own open reports these; the test before drawing lets them through.
TEST(DataFile, CheckPassesMissingFileAndDirectoryThatReadingReports) {
    const TempDataDir dir;
    const struct {
        fs::path path;
        int errorNumber;
        std::string message;
    } cases[] = {
        {dir.dataFile("none.txt"), ENOENT, ": nelze otevřít: soubor nebo adresář neexistuje"},
        {dir.base() / "data", EISDIR, ": nelze číst: je to adresář"},
        // Most likely started in the wrong directory.
        {dir.base() / "elsewhere" / "linky.txt", ENOENT,
         ": nelze otevřít: soubor nebo adresář neexistuje (adresář " +
             (dir.base() / "elsewhere").string() +
             " neexistuje; program "
             "pracuje v adresáři s podadresáři data a vysledky, na ukázkovém městě např.: cp -r "
             "/usr/share/jizdoplan/example ~/jizdoplan && jizdoplan ~/jizdoplan)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_FALSE(runTimeErrorOf([&] { checkDataFile(c.path); }));
        const auto error = runTimeErrorOf([&] { readDataFile(c.path); });
        ASSERT_TRUE(error);
        EXPECT_EQ(error->errorNumber(), c.errorNumber);
        EXPECT_EQ(error->what(), c.path.string() + c.message);
    }
}

// An optional file that is not there is left out; one whose name is a link that leads
// nowhere was meant to be read, and is reported, not taken for none.
TEST(DataFile, OptionalFileLeftOutOnlyWhereItsNameIsNotThere) {
    const TempDataDir dir;
    EXPECT_FALSE(readOptionalDataText(dir.dataFile("sit.txt")));
    fs::create_symlink(dir.dataFile("nowhere.txt"), dir.dataFile("sit.txt"));
    const auto error = runTimeErrorOf([&] { (void)readOptionalDataText(dir.dataFile("sit.txt")); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->errorNumber(), ENOENT);
    EXPECT_EQ(error->what(),
              dir.dataFile("sit.txt").string() + ": nelze otevřít: soubor nebo adresář neexistuje");
}

// A directory named with bytes a terminal obeys reaches the report escaped, in the file's
// name and in the hint alike; a file that the user names gets no hint on where the program
// works.
TEST(DataFile, ReportsShowNamesEscapedAndTheHintOnlyForDataFiles) {
    const TempDataDir dir;
    const fs::path missing = dir.base() / "x\x1b[2J" / "linky.txt";
    const std::string shown = (dir.base() / "x\\x1B[2J").string();
    const auto data = runTimeErrorOf([&] { readDataFile(missing); });
    ASSERT_TRUE(data);
    EXPECT_TRUE(std::string(data->what())
                    .starts_with(shown +
                                 "/linky.txt: nelze otevřít: soubor nebo adresář neexistuje "
                                 "(adresář " +
                                 shown + " neexistuje; program pracuje"))
        << data->what();
    const auto input = runTimeErrorOf([&] { readInputFile(missing); });
    ASSERT_TRUE(input);
    EXPECT_EQ(input->errorNumber(), ENOENT);
    EXPECT_EQ(input->what(), shown + "/linky.txt: nelze otevřít: soubor nebo adresář neexistuje");
}

// Root reads anything, so a child running as root gives up root first.
TEST(DataFile, FileThatMayNotBeReadStopsWithEacces) {
    const struct {
        const char* what;
        bool fileLocked;  // else the data directory may not be searched
    } cases[] = {{"file without read permission", true},
                 {"data directory without permission", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDataDir dir;
        const auto path = dir.write("linky.txt", "0 1\n1 2 3\n");
        fs::permissions(dir.base(),
                        fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
        fs::permissions(c.fileLocked ? path : dir.base() / "data", fs::perms::none);
        const auto outcome = fixtures::runInChild([&] {
            fixtures::becomeOrdinaryUser();
            readDataFile(path);
        });
        fs::permissions(dir.base() / "data", fs::perms::owner_all);
        EXPECT_TRUE(outcome.finished);
        EXPECT_EQ(outcome.errorNumber, EACCES);
        EXPECT_EQ(outcome.report, path.string() + ": nelze otevřít: přístup odepřen");
    }
}

}  // namespace
}  // namespace jizdoplan
