/*
 * Loads data files whole into strings, testing kind and size by path before the open and by
 * descriptor after it. The path readers meet in readWholeFile, where they differ just in the hint
 * for a missing file. It hands the open descriptor to readDataStream, which also serves streams
 * and counts the bytes that really arrive. A failed open, fstat or read ends in a RunTimeError
 * with its errno, too many bytes in one with ERR_BAD_DATA.
 */
#include "network/data_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "core/file_descriptor.hpp"
#include "core/file_kind.hpp"
#include "core/missing_directory_hint.hpp"
#include "core/run_time_error.hpp"
#include "core/shown_bytes.hpp"
#include "core/system_error_text.hpp"

namespace jizdoplan {

namespace {

[[noreturn]] void failIo(const std::string& name, const char* action, int error,
                         const std::string& hint = "") {
    throw RunTimeError(
        error, shownName(name) + ": nelze " + action + ": " + systemErrorText(error) + hint);
}

[[noreturn]] void refuseSize(const std::string& name, std::uintmax_t size) {
    throw RunTimeError(ERR_BAD_DATA, shownName(name) + ": soubor má " + std::to_string(size) +
                                         " bajtů, datový soubor smí mít nejvýše " +
                                         std::to_string(MAX_DATA_FILE_BYTES) + " (16 MiB)");
}

// Read until its end, the size not known before.
[[noreturn]] void refuseStreamSize(const std::string& name) {
    throw RunTimeError(ERR_BAD_DATA, shownName(name) + ": vstup smí mít nejvýše " +
                                         std::to_string(MAX_DATA_FILE_BYTES) + " bajtů (16 MiB)");
}

// The size limit is for regular files: st_size of a directory is not compared, so a directory is
// not refused for its size.
void refuseUnusable(const std::string& name, const struct stat& status) {
    refuseSpecialFile(name, status);
    if (S_ISREG(status.st_mode) &&
        static_cast<std::uintmax_t>(status.st_size) > MAX_DATA_FILE_BYTES) {
        refuseSize(name, static_cast<std::uintmax_t>(status.st_size));
    }
}

// A data file lies in the program's directory layout, so a missing directory most likely
// means the wrong directory, which the hint explains; an input file named by the user does not.
std::string readWholeFile(const std::filesystem::path& path, bool inProgramDirectory) {
    const std::string name = path.string();
    checkDataFile(path);
    // Not blocking: a FIFO put in the file's place after the test above cannot hang the open.
    const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (file.get() < 0) {
        // Copied at once, since the calls that build the hint and the message may overwrite errno.
        const int error = errno;
        failIo(name, "otevřít", error,
               error == ENOENT && inProgramDirectory ? missingDirectoryHint(path) : "");
    }
    struct stat status {};
    if (::fstat(file.get(), &status) != 0) {
        failIo(name, "číst", errno);
    }
    // By now the path may name another file than the one checkDataFile measured, so the file
    // really opened is tested again.
    refuseUnusable(name, status);

    return readDataStream(file.get(), name);
}

}  // namespace

std::filesystem::path dataFilePath(const std::filesystem::path& baseDir, const char* name) {
    return baseDir / "data" / name;
}

void checkDataFile(const std::filesystem::path& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) == 0) {
        refuseUnusable(path.string(), status);
    }
}

std::string readDataFile(const std::filesystem::path& path) { return readWholeFile(path, true); }

std::string readInputFile(const std::filesystem::path& path) { return readWholeFile(path, false); }

DataText readDataText(const std::filesystem::path& path) {
    return DataText{path.string(), readDataFile(path)};
}

std::optional<DataText> readOptionalDataText(const std::filesystem::path& path) {
    struct stat status {};
    // Only ENOENT counts as left out, and a missing directory on the way gives it too. After
    // another failure of stat, readDataText goes on to the open, which reports what it meets.
    if (::stat(path.c_str(), &status) != 0 && errno == ENOENT) {
        return std::nullopt;
    }
    return readDataText(path);
}

std::string readDataStream(int fd, const std::string& name) {
    std::string bytes;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            failIo(name, "číst", errno);
        }
        if (got == 0) {
            return bytes;
        }
        bytes.append(buffer, static_cast<std::size_t>(got));
        // Tested after each append, so at most one buffer beyond the limit is held: exactly
        // 16777216 bytes pass, one more is refused.
        if (bytes.size() > MAX_DATA_FILE_BYTES) {  // a stream, or a file grown since measured
            refuseStreamSize(name);
        }
    }
}

}  // namespace jizdoplan
