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
        {"created", ResultsWrite::create, false, false},
    };
    const std::string record = numberedRecord(1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(results);
        if (c.filePresent) {
            std::ofstream(results, std::ios::binary) << oldRecords;
        }
        writeResultsRecord(results, c.how, record);
        EXPECT_EQ(fileContent(results), c.appended ? oldRecords + record : record);
        EXPECT_EQ(std::distance(fs::directory_iterator(base / "vysledky"), {}), 1)
            << "a temporary file left";
    }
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

}  // namespace
}  // namespace jizdoplan
