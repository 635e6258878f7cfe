/*
 * Opens timetable feeds that each have something wrong, from a folder on disk or from zip bytes in
 * memory, and compares the whole Czech message, mostly with its error number. The folder and zip
 * helpers only differ in how they construct the feed; both hand that step to one function, which
 * also reads the feed and turns the error into a string. The table of archive error texts and the
 * opening of a bare path are tested without these helpers.
 */
#include "tools/import/feed_files.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "network/run_time_error_of.hpp"
#include "tools/gtfs_folder.hpp"
#include "tools/import/gtfs_feed.hpp"
#include "tools/import/zip_error_text.hpp"
#include "tools/zip_archive.hpp"

namespace jizdoplan {
namespace {

using fixtures::GtfsFolder;
using fixtures::runTimeErrorOf;
using fixtures::withClaimedSize;
using fixtures::withDataSpoilt;
using fixtures::zipArchive;
using fixtures::ZipStorage;

// How reading the feed ends: "none", or the error number and the message.
template <typename Open>
std::string refusalOf(Open open) {
    // Opening happens inside the guarded call, so an error from the constructor is caught like one
    // from reading. The opened feed lives until readGtfsFeed returns.
    const auto error = runTimeErrorOf([&] { readGtfsFeed(*open()); });
    return error ? std::to_string(error->errorNumber()) + " " + error->what() : "none";
}

// The limit can be lowered so that a small archive is enough to exceed it.
std::string zipRefusal(std::string zip, std::uintmax_t limit = MAX_FEED_FILE_BYTES) {
    return refusalOf([&] { return std::make_unique<FeedFiles>(ZipBytes{zip}, limit); });
}

std::string folderRefusal(const GtfsFolder& folder) {
    return refusalOf([&] { return std::make_unique<FeedFiles>(folder.dir().string()); });
}

// 1048576 bytes, so 300 * MIB is the 314572800 in the messages below, above the limit of 256 *
// 1048576 = 268435456.
constexpr std::uintmax_t MIB = 1U << 20U;
const std::string STOPS = "stop_id,stop_name\nA,Alfa\n";

TEST(FeedFiles, AFileLargerThanTheLimitIsRefusedBeforeItIsReadOrWhileItIs) {
    GtfsFolder folder;
    // The file has to exist first, because resize_file changes a file's size but does not create
    // one.
    folder.write("stops.txt", "");
    std::filesystem::resize_file(folder.dir() / "stops.txt", 300 * MIB);  // sparse
    EXPECT_EQ(folderRefusal(folder),
              "65 stops.txt: soubor má 314572800 bajtů, soubor jízdního řádu smí mít nejvýše "
              "268435456 bajtů (256 MiB)");
    // The size in the archive's directory, then what the reading yields when it says less.
    EXPECT_EQ(zipRefusal(withClaimedSize(zipArchive({{"stops.txt", STOPS}}), 300 * MIB)),
              "65 stops.txt: soubor má 314572800 bajtů, soubor jízdního řádu smí mít nejvýše "
              "268435456 bajtů (256 MiB)");
    // 8 + 5000 + 1 = 5009 bytes, while the archive claims 10. The claim passes the limit of 1000,
    // so the refusal can come only from counting what the reading yields.
    const std::string inflating = "stop_id\n" + std::string(5000, 'A') + "\n";
    EXPECT_EQ(zipRefusal(withClaimedSize(zipArchive({{"stops.txt", inflating}}), 10), 1000),
              "65 stops.txt: soubor má víc bajtů, než kolik se o něm uvádí, soubor jízdního "
              "řádu smí mít nejvýše 1000 bajtů");
}

TEST(FeedFiles, ADirectoryOrALinkThatLeadsNowhereIsRefusedWhereAFileShouldBe) {
    const struct {
        const char* name;
        void (*make)(const std::filesystem::path& file);
        const char* refusal;  // after the folder's path, or the whole message
    } cases[] = {
        {"directory", [](const auto& file) { std::filesystem::create_directory(file); },
         "/stops.txt: nelze číst: je to adresář"},
        {"link to a directory",
         [](const auto& file) {
             // The link's target is relative and resolved from the link's own folder, so sub has
             // to be made beside it.
             std::filesystem::create_directory(file.parent_path() / "sub");
             std::filesystem::create_directory_symlink("sub", file);
         },
         "/stops.txt: nelze číst: je to adresář"},
        {"dangling link",
         [](const auto& file) { std::filesystem::create_symlink("nikde.txt", file); },
         "stops.txt: soubor v jízdním řádu je odkaz na „nikde.txt“, který neexistuje"},
        {"link loop", [](const auto& file) { std::filesystem::create_symlink("stops.txt", file); },
         "stops.txt: soubor v jízdním řádu je odkaz, který se zacyklí"},
    };
    for (const auto& c : cases) {
        // A new folder for each case, as they all create the same name, stops.txt.
        GtfsFolder folder;
        c.make(folder.dir() / "stops.txt");
        const std::string refusal = folderRefusal(folder);
        // The case's name picks the expected form: with "directory" in it, error 21 and the
        // folder's full path before the text; otherwise error 65 and the text as the whole
        // message. A new case has to be named accordingly.
        const bool directory = std::string(c.name).find("directory") != std::string::npos;
        EXPECT_EQ(refusal, directory ? "21 " + folder.dir().string() + c.refusal
                                     : std::string("65 ") + c.refusal)
            << c.name;
    }
}

TEST(FeedFiles, TheZipReadersErrorsAreCzech) {
    // Bytes in memory have no path, so the messages carry this text in its place.
    const std::string memory = "(jízdní řád v paměti)";
    EXPECT_EQ(zipRefusal("not a zip archive at all"),
              "65 " + memory + ": nelze číst archiv zip (soubor není archiv zip)");
    // Stored without compression, the spoilt data can still be unpacked, and it is the checksum
    // that gives it away.
    EXPECT_EQ(zipRefusal(withDataSpoilt(zipArchive({{"stops.txt", STOPS}}, ZipStorage::STORED))),
              "65 " + memory + "/stops.txt: nelze rozbalit (kontrolní součet CRC nesouhlasí)");
    EXPECT_EQ(zipRefusal(zipArchive({{"stops.txt", STOPS}}, ZipStorage::ENCRYPTED)),
              "65 " + memory +
                  "/stops.txt: nelze rozbalit (archiv je zašifrovaný a heslo nebylo zadáno)");
    // Each libzip code in this range needs a text of its own; the phrase searched for marks the
    // general text that gives just a number. Code 0, which means no error, is left out.
    for (int code = ZIP_ER_MULTIDISK; code <= ZIP_ER_CANCELLED; ++code) {
        EXPECT_EQ(zipErrorText(code, 0).find("chyba archivu č."), std::string::npos) << code;
    }
}

TEST(FeedFiles, AMissingFileSaysWhereTheFeedsFilesAreInstead) {
    // Both entries lie under gtfs/, so the root has no stops.txt, and the message can name the
    // folder that holds the files.
    EXPECT_EQ(
        zipRefusal(zipArchive({{"gtfs/stops.txt", STOPS}, {"gtfs/routes.txt", "route_id\n"}})),
        "65 stops.txt: soubor v jízdním řádu chybí (soubory jsou v archivu ve složce "
        "„gtfs/“, jízdní řád je musí mít v kořeni archivu)");
}

TEST(FeedFiles, APathIsShownEscapedInEveryMessage) {
    // The path holds an escape sequence that would set a terminal's title, and a line break. Shown
    // as \x and two hex digits, these bytes leave the message on one line and have no effect on
    // the terminal. The path does not exist, so constructing FeedFiles is enough to get the error.
    const std::string path = "/nonexistent/\x1B]0;title\x07\n/feed.zip";
    const auto error = runTimeErrorOf([&] { FeedFiles files(path); });
    ASSERT_TRUE(error);
    EXPECT_EQ(std::string(error->what()),
              "/nonexistent/\\x1B]0;title\\x07\\x0A/feed.zip: nelze číst: soubor nebo adresář "
              "neexistuje");
}

}  // namespace
}  // namespace jizdoplan
