/*
 * Turns small made-up networks into the texts of the data files, writes them to disk and reads
 * them back, both as raw text and through the program's own loaders. Data flows from twoLines()
 * through networkFiles() to writeNetworkDirectory(), and what then stands in the directory is
 * compared. The other half makes the write fail by real means: a directory in a file's place, an
 * immutable file, a full file system. After such a failure the old files must be there unchanged,
 * with nothing new beside them. The last two means need rights that a plain user may lack, so
 * those tests skip themselves without them.
 */
#include "tools/import/network_files.hpp"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>

#include "network/line_files.hpp"
#include "network/network.hpp"
#include "network/network_directory.hpp"
#include "network/run_time_error_of.hpp"
#include "network/stop_coordinates.hpp"
#include "support/temp_data_dir.hpp"
#include "tools/import/import_failure.hpp"

namespace jizdoplan {
namespace {

using fixtures::runTimeErrorOf;
using fixtures::TempDataDir;

// Two lines sharing stop 2; stops 4..60 stand together away from them.
ImportedNetwork twoLines() {
    ImportedNetwork network;
    // The first three numbers of a segment, its two stops and its minutes, are what the text of
    // the lines holds; the last two do not appear there.
    network.segments = {{{1, 2, 3, 180, 2}, {2, 3, 4, 240, 2}}, {{4, 2, 0, 30, 1}}};
    // Starts are minutes after midnight: 330 becomes "5 30" in the file and 1380 becomes "23 0".
    network.periods = {{{0, 0}, {330, 12}, {1380, 0}}, {{0, 5}}};
    for (int stop = 1; stop <= MAX_STOPS; ++stop) {
        network.coords[static_cast<std::size_t>(stop)] =
            stop <= 3 ? StopCoord{static_cast<std::int16_t>(stop * 2), 1} : StopCoord{-40, 90};
    }
    // Names count from 0 while coordinates are indexed by stop number, so names[0] is stop 1's and
    // names[2] is stop 3's; stop 2 stays nameless.
    network.names = std::vector<std::string>(MAX_STOPS);
    network.names[0] = "Náměstí";
    network.names[2] = "三宮";
    return network;
}

// The names in the directory, sorted, blank-separated.
std::string entriesOf(const std::filesystem::path& dir) {
    // A directory is iterated in no fixed order; the set sorts the names so that the result can be
    // compared with one string.
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        names.insert(entry.path().filename().string());
    }
    std::string text;
    for (const std::string& name : names) {
        text += (text.empty() ? "" : " ") + name;
    }
    return text;
}

std::string contentOf(const std::filesystem::path& path) {
    // A file that cannot be opened reads as an empty string, so a missing file shows up as a
    // failed comparison and not as an exception.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(NetworkFiles, TextsAreTheDataFilesRecordsOneALine) {
    const NetworkFiles files = networkFiles(twoLines());
    // A row "0 n" opens line n, and its segments follow.
    EXPECT_EQ(files.lines, "0 1\n1 2 3\n2 3 4\n0 2\n4 2 0\n");
    // Here "-1 n" opens a line, and each line's day is closed by a "24 0 0" that the imported
    // periods do not contain.
    EXPECT_EQ(files.periods, "-1 1\n0 0 0\n5 30 12\n23 0 0\n24 0 0\n-1 2\n0 0 5\n24 0 0\n");
    // The first 27 characters are the rows of stops 1 to 4 (6 + 6 + 6 + 9), the last 10 that of
    // stop 60, so both ends of the text are checked without spelling out the middle.
    EXPECT_EQ(files.coordinates.substr(0, 27), "1 2 1\n2 4 1\n3 6 1\n4 -40 90\n");
    EXPECT_EQ(files.coordinates.substr(files.coordinates.size() - 10), "60 -40 90\n");
    // A stop with an empty name gets no row: stop 2 is skipped and stop 3 keeps its number.
    EXPECT_EQ(files.names, "1 Náměstí\n3 三宮\n");
}

TEST(NetworkFiles, TheWrittenDirectoryLoadsAsTheProgramLoadsIt) {
    const TempDataDir dir;
    std::filesystem::remove(dir.base() / "data");
    // Neither "new" nor "city" exists yet, so the write has to make the whole path.
    const std::filesystem::path base = dir.base() / "new" / "city";
    writeNetworkDirectory(base, networkFiles(twoLines()));
    Network network;
    loadLineFiles(network, base);
    // The loaded network counts segments and periods from 1, unlike the imported vectors: [2] is
    // the second segment, 2 to 3, and below it the second period.
    EXPECT_EQ(network.segments(1)[2].stopB, 3);
    EXPECT_EQ(network.rideMinutes(2, 3), 4);
    EXPECT_EQ(network.periods(1)[2].start, 330);
    EXPECT_EQ(readStopCoordinates(base, network.limits())[60].x, -40);
    EXPECT_EQ(contentOf(base / "data" / "zastavky.txt"), "1 Náměstí\n3 三宮\n");
    EXPECT_TRUE(std::filesystem::is_empty(base / "vysledky"));
    // Nothing but the four files: no temporary file is left beside them.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(base / "data"), {}), 4);
}

TEST(NetworkFiles, AnExistingDataDirectoryIsRefusedWithoutForce) {
    const TempDataDir dir;
    // The fixture's data directory is empty, yet its mere presence is enough for the refusal.
    const auto error = runTimeErrorOf([&] { refuseExistingData(dir.base(), false); });
    ASSERT_TRUE(error);
    // The error number carries the program's exit code here, not an errno of the system.
    EXPECT_EQ(error->errorNumber(), EXIT_DATA_EXISTS);
    EXPECT_FALSE(runTimeErrorOf([&] { refuseExistingData(dir.base(), true); }));
    EXPECT_FALSE(runTimeErrorOf([&] { refuseExistingData(dir.base() / "elsewhere", false); }));
}

TEST(NetworkFiles, AFailedWriteLeavesTheOldFilesAndNoTemporaryOne) {
    const TempDataDir dir;
    // Had the write gone on past the failure, this file would hold the new coordinates.
    dir.write("sourad.txt", "old");
    // A directory where linky.txt goes: its rename, the first, fails.
    std::filesystem::create_directory(dir.dataFile("linky.txt"));
    const auto error =
        runTimeErrorOf([&] { writeNetworkDirectory(dir.base(), networkFiles(twoLines())); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->errorNumber(), EISDIR);
    // Finding the text at position 0 means that the message starts with the path of the file at
    // fault; what follows it is left open.
    EXPECT_EQ(std::string(error->what())
                  .rfind((dir.dataFile("linky.txt").string() + ": nelze zapsat"), 0),
              0U)
        << error->what();
    EXPECT_EQ(contentOf(dir.dataFile("sourad.txt")), "old");
    // The two entries are sourad.txt and the directory named linky.txt, both put there by the
    // test.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.base() / "data"), {}), 2);
    EXPECT_EQ(entriesOf(dir.base()), "data");  // nothing new beside it either
}

// An old network of four files, each "old <name>", and another file that stays.
void writeOldNetwork(const std::filesystem::path& base) {
    std::filesystem::create_directories(base / "data");
    for (const char* name :
         {"linky.txt", "interval.txt", "sourad.txt", "zastavky.txt", "poznamka.txt"}) {
        // The stream is a temporary, so the file is flushed and closed at the end of the
        // statement, before anything reads it.
        std::ofstream(base / "data" / name) << "old " << name;
    }
}

// Whether the old network is there as it was, its files untouched.
void expectOldNetwork(const std::filesystem::path& base) {
    for (const char* name :
         {"linky.txt", "interval.txt", "sourad.txt", "zastavky.txt", "poznamka.txt"}) {
        EXPECT_EQ(contentOf(base / "data" / name), std::string("old ") + name);
    }
    // The full listing also catches an extra file, which the comparison of contents above would
    // miss.
    EXPECT_EQ(entriesOf(base / "data"),
              "interval.txt linky.txt poznamka.txt sourad.txt zastavky.txt");
}

TEST(NetworkFiles, ANewNetworkTakesThePlaceOfTheOldWholeAndTheOldOnesOtherFilesStay) {
    const TempDataDir dir;
    writeOldNetwork(dir.base());
    // A subdirectory has to survive the replacement as well as a plain file.
    std::filesystem::create_directory(dir.base() / "data" / "archiv");
    writeNetworkDirectory(dir.base(), networkFiles(twoLines()));
    EXPECT_EQ(contentOf(dir.dataFile("linky.txt")), networkFiles(twoLines()).lines);
    EXPECT_EQ(contentOf(dir.dataFile("poznamka.txt")), "old poznamka.txt");
    EXPECT_EQ(entriesOf(dir.base() / "data"),
              "archiv interval.txt linky.txt poznamka.txt sourad.txt zastavky.txt");
    // Besides the results directory nothing is added: neither the old data under another name nor
    // a half-made new one.
    EXPECT_EQ(entriesOf(dir.base()), "data vysledky");
}

// The two lines as a declared network of their four stops, in metres, with line names.
ImportedNetwork twoDeclaredLines() {
    ImportedNetwork network = twoLines();
    network.limits = declaredLimits(4, 2);
    // Index 0 is a filler, so four stops take five entries. The values 900000 and 1000000 do not
    // fit in 16 bits and would come back changed if any step narrowed them.
    network.coords = {{}, {0, 10}, {250, 10}, {900000, 0}, {40, 1000000}};
    // Cuts the sixty names to the four declared stops; the names of stops 1 and 3 remain.
    network.names.resize(4);
    network.lineNames = {"12", ""};
    return network;
}

TEST(NetworkFiles, ADeclaredNetworkLoadsWithItsSizesAndANetworkWithoutOneLeavesNoneBehind) {
    const TempDataDir dir;
    writeNetworkDirectory(dir.base(), networkFiles(twoDeclaredLines()));
    EXPECT_EQ(contentOf(dir.dataFile("sit.txt")), "4 2\n");
    EXPECT_EQ(contentOf(dir.dataFile("nazvy_linek.txt")), "1 12\n");
    const NetworkData data = readNetworkDirectory(dir.base());
    EXPECT_EQ(data.limits(), declaredLimits(4, 2));
    EXPECT_EQ(data.lines.rideMinutes(2, 3), 4);
    EXPECT_EQ(data.lineNames.of(1), "12");
    EXPECT_EQ(data.stopNames.of(3), "三宮");
    const StopCoordinates coords = readStopCoordinates(dir.base(), data.limits());
    EXPECT_EQ(coords, (StopCoordinates{{}, {0, 10}, {250, 10}, {900000, 0}, {40, 1000000}}));
    // The original format written over it: the old declaration and line names go with it,
    // or the new files would be read at the old sizes.
    writeNetworkDirectory(dir.base(), networkFiles(twoLines()));
    EXPECT_EQ(entriesOf(dir.base() / "data"), "interval.txt linky.txt sourad.txt zastavky.txt");
    // Without sit.txt in the directory the reader falls back to the original sizes.
    EXPECT_EQ(readNetworkDirectory(dir.base()).limits(), ORIGINAL_LIMITS);
}

// Sets or clears a file's immutable attribute; false where the file system or the user
// may not.
bool setImmutable(const std::filesystem::path& path, bool on) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    int flags = 0;
    // The flags are read first so that setting them back changes one bit and keeps the file's
    // other attributes; after a failed open no ioctl is tried.
    bool done = fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (done) {
        flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    if (fd >= 0) {
        ::close(fd);
    }
    return done;
}

TEST(NetworkFiles, AnImmutableFileLeavesTheOldNetworkAsItWas) {
    const TempDataDir dir;
    writeOldNetwork(dir.base());
    const std::filesystem::path last = dir.dataFile("zastavky.txt");
    if (!setImmutable(last, true)) {
        GTEST_SKIP() << "the immutable attribute cannot be set here (it takes root and a file "
                        "system that keeps it)";
    }
    const auto error =
        runTimeErrorOf([&] { writeNetworkDirectory(dir.base(), networkFiles(twoLines())); });
    // Cleared before the first ASSERT, which would leave the test at once and the file immutable,
    // so that the temporary directory could not be removed.
    setImmutable(last, false);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->errorNumber(), EPERM);
    EXPECT_EQ(std::string(error->what()), last.string() + ": nelze zapsat: operace není povolena");
    expectOldNetwork(dir.base());
    EXPECT_EQ(entriesOf(dir.base()), "data");
}

// A small file system of its own, mounted for the test and filled to the last byte.
class FullFileSystem {
public:
    // create_directories returns true just when it made a directory, so a path that already exists
    // counts as not mounted and nothing is mounted over it.
    explicit FullFileSystem(const std::filesystem::path& at)
        : at_(at),
          mounted_(std::filesystem::create_directories(at) &&
                   ::mount("tmpfs", at.c_str(), "tmpfs", 0, "size=256k") == 0) {}
    // The lazy detach succeeds even if something still holds a file open there.
    ~FullFileSystem() {
        if (mounted_) {
            ::umount2(at_.c_str(), MNT_DETACH);
        }
    }
    // A copy would unmount the same path a second time.
    FullFileSystem(const FullFileSystem&) = delete;
    FullFileSystem& operator=(const FullFileSystem&) = delete;
    FullFileSystem(FullFileSystem&&) = delete;
    FullFileSystem& operator=(FullFileSystem&&) = delete;

    bool mounted() const { return mounted_; }
    void fill() const {
        const int fd = ::open((at_ / "fill").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        const std::string block(4096, 'x');
        // Whole blocks first for speed, then single bytes until not even one fits; a write that
        // fails returns -1 and ends the loop.
        while (::write(fd, block.data(), block.size()) > 0) {
        }
        while (::write(fd, block.data(), 1) > 0) {
        }
        ::close(fd);
    }

private:
    std::filesystem::path at_;
    bool mounted_ = false;
};

TEST(NetworkFiles, AFullFileSystemLeavesTheOldNetworkOrNoneAndNothingNew) {
    const TempDataDir dir;
    // Declared after dir and so destroyed before it: the file system is unmounted before the
    // temporary directory is deleted.
    const FullFileSystem disk(dir.base() / "disk");
    if (!disk.mounted()) {
        GTEST_SKIP() << "no small file system can be mounted here (it takes root)";
    }
    const std::filesystem::path old = dir.base() / "disk" / "old";
    // Has to come before fill(), while there is still room for the old files.
    writeOldNetwork(old);
    disk.fill();
    const auto replacing =
        runTimeErrorOf([&] { writeNetworkDirectory(old, networkFiles(twoLines())); });
    ASSERT_TRUE(replacing);
    EXPECT_EQ(replacing->errorNumber(), ENOSPC) << replacing->what();
    expectOldNetwork(old);
    EXPECT_EQ(entriesOf(old), "data");
    // A new directory is not left behind empty, to block the next run.
    const std::filesystem::path fresh = dir.base() / "disk" / "new" / "city";
    const auto writing =
        runTimeErrorOf([&] { writeNetworkDirectory(fresh, networkFiles(twoLines())); });
    ASSERT_TRUE(writing);
    EXPECT_EQ(writing->errorNumber(), ENOSPC) << writing->what();
    // The parent "new" must be gone too, not just "city" within it.
    EXPECT_EQ(entriesOf(dir.base() / "disk"), "fill old");
}

}  // namespace
}  // namespace jizdoplan
