#include "present/results_writer.hpp"

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/run_time_error.hpp"
#include "results_dir.hpp"
#include "support/child_process.hpp"

namespace jizdoplan {
namespace {

namespace fs = std::filesystem;
using fixtures::fileContent;

// A record as long as a real one, told apart by its number; every line ends with CR LF.
std::string numberedRecord(int number) {
    return "record " + std::to_string(number) + "\r\n" + std::string(500, '-') + "\r\n\r\n";
}

// The records of a file that holds only whole numbered records, in file order; a byte
// that belongs to no whole record fails the test.
std::vector<std::string> wholeRecords(const std::string& content) {
    std::vector<std::string> records;
    std::size_t at = 0;
    while (at < content.size()) {
        const std::size_t end = content.find("\r\n\r\n", at);
        if (end == std::string::npos) {
            ADD_FAILURE() << "part of a record at byte " << at;
            break;
        }
        records.push_back(content.substr(at, end + 4 - at));
        at = end + 4;
    }
    return records;
}

class ResultsWriter : public ::testing::Test {
protected:
    ResultsWriter() { fs::create_directory(base / "vysledky"); }

    // Starts one child per writer, held at a barrier until all are there so that they write
    // at the same moment, each with its own file-size limit (0: none). Returns each child's
    // exit code: 0 when it wrote, else the error number it stopped with.
    struct Writer {
        ResultsWrite how;
        std::string record;
        rlim_t fileSizeLimit = 0;
    };
    std::vector<int> writeTogether(const std::vector<Writer>& writers) const {
        int barrier[2];
        if (::pipe(barrier) != 0) {
            throw std::runtime_error("no pipe");
        }
        std::vector<pid_t> children;
        for (const Writer& writer : writers) {
            const pid_t pid = ::fork();
            if (pid == 0) {
                ::close(barrier[1]);
                int code = 0;
                try {
                    if (writer.fileSizeLimit != 0) {
                        fixtures::limitFileSize(writer.fileSizeLimit);
                    }
                    char released = 0;
                    static_cast<void>(::read(barrier[0], &released, 1));  // end of file: go
                    writeResultsRecord(results, writer.how, writer.record);
                } catch (const RunTimeError& error) {
                    code = error.errorNumber();
                }
                ::_exit(code);
            }
            children.push_back(pid);
        }
        ::close(barrier[0]);
        ::close(barrier[1]);
        std::vector<int> codes;
        for (const pid_t pid : children) {
            int status = 0;
            ::waitpid(pid, &status, 0);
            codes.push_back(WIFEXITED(status) ? WEXITSTATUS(status) : -1);
        }
        return codes;
    }

    const std::string oldRecords = numberedRecord(0);
    const fixtures::ResultsDir dir;
    const fs::path& base = dir.base();
    const fs::path results = dir.file();
    const fs::path backup = backupOf(results);
};

// What the file holds once the copy's choice meets the file as it is at the moment of writing.
TEST_F(ResultsWriter, ChoiceMeetsTheFileAsItIsWhenWritten) {
    const struct {
        const char* what;
        ResultsWrite how;
        bool filePresent;
        bool appended;
    } cases[] = {
        {"created meanwhile by another copy: appended", ResultsWrite::create, true, true},
        {"appended", ResultsWrite::append, true, true},
        {"removed meanwhile: created", ResultsWrite::append, false, false},
        {"written anew", ResultsWrite::rewrite, true, false},
        {"removed meanwhile, to be written anew: created", ResultsWrite::rewrite, false, false},
        {"created", ResultsWrite::create, false, false},
    };
    const std::string record = numberedRecord(1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(results);
        fs::remove(backup);
        if (c.filePresent) {
            std::ofstream(results, std::ios::binary) << oldRecords;
        }
        writeResultsRecord(results, c.how, record);
        EXPECT_EQ(fileContent(results), c.appended ? oldRecords + record : record);
        // Only a file written anew leaves a backup, of what it replaced.
        const bool backedUp = c.how == ResultsWrite::rewrite && c.filePresent;
        EXPECT_EQ(fs::exists(backup), backedUp);
        if (backedUp) {
            EXPECT_EQ(fileContent(backup), oldRecords);
        }
        EXPECT_EQ(std::distance(fs::directory_iterator(base / "vysledky"), {}), backedUp ? 2 : 1)
            << "a temporary file left";
    }
}

// One backup: the next file written anew replaces it, an append leaves it alone.
TEST_F(ResultsWriter, WritingAnewKeepsTheReplacedFileAsTheOneBackup) {
    std::ofstream(results, std::ios::binary) << oldRecords;
    writeResultsRecord(results, ResultsWrite::rewrite, numberedRecord(1));
    writeResultsRecord(results, ResultsWrite::append, numberedRecord(2));
    EXPECT_EQ(fileContent(backup), oldRecords);
    writeResultsRecord(results, ResultsWrite::rewrite, numberedRecord(3));
    EXPECT_EQ(fileContent(results), numberedRecord(3));
    EXPECT_EQ(fileContent(backup), numberedRecord(1) + numberedRecord(2));
    EXPECT_EQ(std::distance(fs::directory_iterator(base / "vysledky"), {}), 2);
}

// Writing anew that fails at any step leaves the file and the backup as they were, and no
// temporary file: when the new file cannot be written, when the backup cannot be written
// (a file-size limit between the two sizes), and when the backup cannot take its place
// (a directory of its name), which puts the old file back after the new one took its place.
TEST_F(ResultsWriter, WritingAnewThatFailsLeavesTheFileAndTheBackupAsTheyWere) {
    const std::string bigOld = numberedRecord(0) + numberedRecord(0);
    const std::string record = numberedRecord(1);
    const std::string oldBackup = "the backup before\r\n\r\n";
    const struct {
        const char* what;
        rlim_t fileSizeLimit;  // 0: none
        bool backupIsDirectory;
        int error;
        fs::path named;
    } cases[] = {
        {"the new file", record.size() / 2, false, EFBIG, results},
        {"the backup", record.size() + 1, false, EFBIG, backup},
        {"the backup's rename", 0, true, EISDIR, backup},
    };
    ASSERT_GT(bigOld.size(), record.size() + 1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(backup);
        std::ofstream(results, std::ios::binary | std::ios::trunc) << bigOld;
        if (c.backupIsDirectory) {
            fs::create_directories(backup / "inside");
        } else {
            std::ofstream(backup, std::ios::binary) << oldBackup;
        }
        const auto outcome = fixtures::runInChild([&] {
            if (c.fileSizeLimit != 0) {
                fixtures::limitFileSize(c.fileSizeLimit);
            }
            writeResultsRecord(results, ResultsWrite::rewrite, record);
        });
        EXPECT_TRUE(outcome.finished);
        EXPECT_EQ(outcome.errorNumber, c.error);
        EXPECT_EQ(outcome.report.substr(0, outcome.report.find(':')), c.named.string());
        EXPECT_EQ(fileContent(results), bigOld);
        if (c.backupIsDirectory) {
            EXPECT_TRUE(fs::is_directory(backup / "inside"));
        } else {
            EXPECT_EQ(fileContent(backup), oldBackup);
        }
        EXPECT_EQ(std::distance(fs::directory_iterator(base / "vysledky"), {}), 2)
            << "a temporary file left";
    }
}

struct stat statusOf(const fs::path& file) {
    struct stat status {};
    EXPECT_EQ(::stat(file.c_str(), &status), 0) << file;
    return status;
}

// A results file of that mode and, when not -1, that owner and group, written anew under
// the usual umask; then the new file and the backup must both have the old file's bits,
// owner and group.
void expectWritingAnewKeeps(const fs::path& results, mode_t mode, uid_t owner, gid_t group) {
    const std::string oldRecords = numberedRecord(0);
    fs::remove(results);
    fs::remove(backupOf(results));
    std::ofstream(results, std::ios::binary) << oldRecords;
    ASSERT_EQ(::chmod(results.c_str(), mode), 0);
    ASSERT_EQ(::chown(results.c_str(), owner, group), 0);
    const struct stat before = statusOf(results);
    const mode_t umaskBefore = ::umask(022);
    writeResultsRecord(results, ResultsWrite::rewrite, numberedRecord(1));
    ::umask(umaskBefore);
    EXPECT_EQ(fileContent(results), numberedRecord(1));
    EXPECT_EQ(fileContent(backupOf(results)), oldRecords);
    for (const fs::path& file : {results, backupOf(results)}) {
        SCOPED_TRACE(file.filename().string());
        const struct stat after = statusOf(file);
        EXPECT_EQ(after.st_mode & 07777, mode);
        EXPECT_EQ(after.st_uid, before.st_uid);
        EXPECT_EQ(after.st_gid, before.st_gid);
    }
}

// What the traveller set on the file stays: its permission bits, so that none of the saved
// routes becomes readable by others.
TEST_F(ResultsWriter, WritingAnewKeepsThePermissions) {
    for (const mode_t mode : {0600U, 0640U, 0660U, 0604U}) {
        SCOPED_TRACE(mode);
        expectWritingAnewKeeps(results, mode, static_cast<uid_t>(-1), static_cast<gid_t>(-1));
    }
}

// Root, writing anew another user's file, gives it back to that user and group.
TEST_F(ResultsWriter, WritingAnewAsRootKeepsTheOwnerAndTheGroup) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "only root may give a file to another user";
    }
    expectWritingAnewKeeps(results, 0600, 4321, 8765);
}

// A file that an append may not write, writing anew may not replace either, even where the
// directory would let it: both refuse with the same report and keep the file. Root writes
// anything, so a child running as root gives up root first.
TEST_F(ResultsWriter, AFileThatMayNotBeWrittenIsNeitherAppendedToNorWrittenAnew) {
    fs::permissions(base, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);
    fs::permissions(base / "vysledky", fs::perms::all);
    std::ofstream(results, std::ios::binary) << oldRecords;
    fs::permissions(results,
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    for (const ResultsWrite how : {ResultsWrite::append, ResultsWrite::rewrite}) {
        const auto outcome = fixtures::runInChild([&] {
            fixtures::becomeOrdinaryUser();
            writeResultsRecord(results, how, numberedRecord(1));
        });
        EXPECT_TRUE(outcome.finished);
        EXPECT_EQ(outcome.errorNumber, EACCES);
        EXPECT_EQ(outcome.report, results.string() + ": nelze zapsat: přístup odepřen");
        EXPECT_EQ(fileContent(results), oldRecords);
        EXPECT_EQ(std::distance(fs::directory_iterator(base / "vysledky"), {}), 1)
            << "a backup or a temporary file left";
    }
}

// A results file that is a symbolic link is written through it, in either answer and when
// it is yet to be created; the backup is a file of its own beside the link.
TEST_F(ResultsWriter, AResultsFileThatIsALinkIsWrittenThroughIt) {
    const fs::path elsewhere = base / "elsewhere";
    fs::create_directory(elsewhere);
    const fs::path target = elsewhere / "routes.txt";
    const std::string record = numberedRecord(1);
    const struct {
        const char* what;
        fs::path link;
        ResultsWrite how;
        bool targetPresent;
    } cases[] = {
        {"appended, relative link", "../elsewhere/routes.txt", ResultsWrite::append, true},
        {"written anew, relative link", "../elsewhere/routes.txt", ResultsWrite::rewrite, true},
        {"written anew, absolute link", target, ResultsWrite::rewrite, true},
        {"created through the link", "../elsewhere/routes.txt", ResultsWrite::create, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(results);
        fs::remove(backup);
        fs::remove(target);
        if (c.targetPresent) {
            std::ofstream(target, std::ios::binary) << oldRecords;
        }
        fs::create_symlink(c.link, results);
        writeResultsRecord(results, c.how, record);
        ASSERT_TRUE(fs::is_symlink(results));
        EXPECT_EQ(fs::read_symlink(results), c.link);
        EXPECT_EQ(fileContent(target),
                  c.how == ResultsWrite::append ? oldRecords + record : record);
        EXPECT_EQ(fs::exists(backup), c.how == ResultsWrite::rewrite);
        if (c.how == ResultsWrite::rewrite) {
            EXPECT_FALSE(fs::is_symlink(backup));
            EXPECT_EQ(fileContent(backup), oldRecords);
        }
        EXPECT_EQ(std::distance(fs::directory_iterator(elsewhere), {}), 1)
            << "a temporary file left";
    }
}

// A process that has ended: its number is free.
pid_t endedProcess() {
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::_exit(0);
    }
    ::waitpid(pid, nullptr, 0);
    return pid;
}

// A copy killed while it wrote anew leaves its temporary files; the next save, whatever it
// does, removes those whose process no longer runs, and nothing else.
TEST_F(ResultsWriter, ASaveRemovesTheTemporaryFilesOfCopiesThatNoLongerRun) {
    int hold[2];
    ASSERT_EQ(::pipe(hold), 0);
    const pid_t running = ::fork();
    if (running == 0) {
        ::close(hold[1]);
        char released = 0;
        static_cast<void>(::read(hold[0], &released, 1));
        ::_exit(0);
    }
    ::close(hold[0]);
    const pid_t ended = endedProcess();
    const fs::path dir = base / "vysledky";
    const std::vector<fs::path> stale = {
        dir / (".vysledky.txt." + std::to_string(ended)),
        dir / (".vysledky.txt~." + std::to_string(ended)),
    };
    const std::vector<fs::path> kept = {
        dir / (".vysledky.txt." + std::to_string(running)),  // a copy writing now
        dir / ".vysledky.txt.notes",
        dir / ("vysledky.txt." + std::to_string(ended)),
    };
    for (const ResultsWrite how : {ResultsWrite::append, ResultsWrite::rewrite}) {
        std::ofstream(results, std::ios::binary) << oldRecords;
        for (const std::vector<fs::path>* files : {&stale, &kept}) {
            for (const fs::path& file : *files) {
                std::ofstream(file, std::ios::binary) << "part of a record";
            }
        }
        writeResultsRecord(results, how, numberedRecord(1));
        for (const fs::path& file : stale) {
            EXPECT_FALSE(fs::exists(file)) << file;
        }
        for (const fs::path& file : kept) {
            EXPECT_TRUE(fs::exists(file)) << file;
        }
    }
    ::close(hold[1]);
    ::waitpid(running, nullptr, 0);
}

// Copies that save at the same moment take turns: every record is there, whole. Run many
// times, as a race shows itself only now and then.
TEST_F(ResultsWriter, CopiesSavingAtTheSameMomentLoseNoRecord) {
    constexpr int ROUNDS = 150;
    constexpr int COPIES = 4;
    const struct {
        const char* what;
        ResultsWrite how;
        bool filePresent;
    } cases[] = {
        {"all found no file", ResultsWrite::create, false},
        {"all append", ResultsWrite::append, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (int round = 0; round < ROUNDS; ++round) {
            fs::remove(results);
            std::vector<std::string> expected;
            if (c.filePresent) {
                std::ofstream(results, std::ios::binary) << oldRecords;
                expected.push_back(oldRecords);
            }
            std::vector<Writer> writers;
            for (int copy = 1; copy <= COPIES; ++copy) {
                writers.push_back({c.how, numberedRecord(copy)});
                expected.push_back(numberedRecord(copy));
            }
            ASSERT_EQ(writeTogether(writers), std::vector<int>(COPIES, 0)) << "round " << round;
            std::vector<std::string> found = wholeRecords(fileContent(results));
            std::sort(found.begin(), found.end());
            std::sort(expected.begin(), expected.end());
            ASSERT_EQ(found, expected) << "round " << round;
        }
    }
}

// Appends that fail at a file-size limit while others succeed: each failed one is cut back
// to where its own record began, never into a record that another copy wrote.
TEST_F(ResultsWriter, FailedAppendCutsOffOnlyItsOwnRecord) {
    constexpr int ROUNDS = 60;
    const rlim_t limit = oldRecords.size() + numberedRecord(1).size() / 2;
    for (int round = 0; round < ROUNDS; ++round) {
        std::ofstream(results, std::ios::binary | std::ios::trunc) << oldRecords;
        std::vector<Writer> writers;
        std::vector<std::string> expected = {oldRecords};
        for (int copy = 1; copy <= 6; ++copy) {
            const bool fails = copy % 2 == 0;
            writers.push_back({ResultsWrite::append, numberedRecord(copy), fails ? limit : 0});
            if (!fails) {
                expected.push_back(numberedRecord(copy));
            }
        }
        EXPECT_EQ(writeTogether(writers), (std::vector<int>{0, EFBIG, 0, EFBIG, 0, EFBIG}))
            << "round " << round;
        std::vector<std::string> found = wholeRecords(fileContent(results));
        ASSERT_FALSE(found.empty());
        EXPECT_EQ(found.front(), oldRecords);
        std::sort(found.begin(), found.end());
        std::sort(expected.begin(), expected.end());
        ASSERT_EQ(found, expected) << "round " << round;
    }
}

// A directory named with bytes a terminal obeys reaches the report escaped, as every refused
// name does.
TEST_F(ResultsWriter, AFailedSaveNamesTheFileEscaped) {
    const fs::path file = base / "x\x1b[2J" / "vysledky" / "vysledky.txt";
    try {
        writeResultsRecord(file, ResultsWrite::create, numberedRecord(1));
        FAIL() << "written into a missing directory";
    } catch (const RunTimeError& error) {
        EXPECT_EQ(error.errorNumber(), ENOENT);
        const std::string report = error.what();
        EXPECT_EQ(report.find('\x1b'), std::string::npos) << report;
        EXPECT_TRUE(report.starts_with((base / "x\\x1B[2J" / "vysledky" / "vysledky.txt").string() +
                                       ": nelze zapsat: "))
            << report;
    }
}

}  // namespace
}  // namespace jizdoplan
