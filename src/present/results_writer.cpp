#include "present/results_writer.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "core/file_descriptor.hpp"
#include "core/file_kind.hpp"
#include "core/missing_directory_hint.hpp"
#include "core/run_time_error.hpp"
#include "core/system_error_text.hpp"
#include "core/write_all.hpp"

namespace jizdoplan {

namespace {

[[noreturn]] void failOn(const std::filesystem::path& file, int error) {
    const std::string hint = error == ENOENT ? missingDirectoryHint(file) : "";
    throw RunTimeError(error, file.string() + ": nelze zapsat: " + systemErrorText(error) + hint);
}

// A file-size limit (ulimit -f) must fail the write with EFBIG, as a full disk fails it with
// ENOSPC, instead of killing the program halfway through a record with SIGXFSZ.
class FileSizeSignalIgnored {
public:
    FileSizeSignalIgnored() {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        ::sigaction(SIGXFSZ, &ignore, &previous_);
    }
    ~FileSizeSignalIgnored() { ::sigaction(SIGXFSZ, &previous_, nullptr); }
    FileSizeSignalIgnored(const FileSizeSignalIgnored&) = delete;
    FileSizeSignalIgnored& operator=(const FileSizeSignalIgnored&) = delete;
    FileSizeSignalIgnored(FileSizeSignalIgnored&&) = delete;
    FileSizeSignalIgnored& operator=(FileSizeSignalIgnored&&) = delete;

private:
    struct sigaction previous_ {};
};

// The record, flushed, in a temporary file beside the results file, then renamed over it.
void replaceWhole(const std::filesystem::path& file, int directory, std::string_view record) {
    // One name per process; one left by a copy that died with this number is stale. Built by
    // appending: "." + a string sets off a false -Wrestrict warning of GCC 12 at -O3.
    const std::filesystem::path temporary =
        file.parent_path() / std::string(".")
                                 .append(file.filename().string())
                                 .append(".")
                                 .append(std::to_string(::getpid()));
    ::unlink(temporary.c_str());
    FileDescriptor out(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
    if (out.get() < 0) {
        failOn(file, errno);
    }
    int error = writeAll(out.get(), record);
    if (error == 0 && ::fsync(out.get()) != 0) {
        error = errno;
    }
    if (out.close() != 0 && error == 0) {
        error = errno;
    }
    if (error == 0 && ::rename(temporary.c_str(), file.c_str()) != 0) {
        error = errno;
    }
    if (error != 0) {
        ::unlink(temporary.c_str());
        failOn(file, error);
    }
    ::fsync(directory);  // the rename itself on the disk; the record is safe either way
}

void appendTo(const std::filesystem::path& file, std::string_view record) {
    // Not blocking: a FIFO put in the file's place cannot hang the open.
    FileDescriptor out(::open(file.c_str(), O_WRONLY | O_APPEND | O_NONBLOCK | O_CLOEXEC));
    if (out.get() < 0) {
        failOn(file, errno);
    }
    struct stat status {};
    if (::fstat(out.get(), &status) != 0) {
        failOn(file, errno);
    }
    refuseSpecialFile(file.string(), status);
    const off_t recordStart = ::lseek(out.get(), 0, SEEK_END);
    if (recordStart < 0) {
        failOn(file, errno);
    }
    int error = writeAll(out.get(), record);
    if (error != 0) {
        // No other copy writes while the lock is held, so this cuts off only our own bytes.
        static_cast<void>(::ftruncate(out.get(), recordStart));
    }
    if (out.close() != 0 && error == 0) {
        error = errno;
    }
    if (error != 0) {
        failOn(file, error);
    }
}

}  // namespace

void writeResultsRecord(const std::filesystem::path& file, ResultsWrite how,
                        std::string_view record) {
    const FileSizeSignalIgnored fileSizeSignalIgnored;
    const FileDescriptor directory(
        ::open(file.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (directory.get() < 0) {
        failOn(file, errno);
    }
    while (::flock(directory.get(), LOCK_EX) != 0) {
        if (errno != EINTR) {
            failOn(file, errno);
        }
    }
    refuseSpecialFile(file);
    // What the file is now, under the lock, decides between creating and appending.
    struct stat status {};
    const bool present = ::stat(file.c_str(), &status) == 0 && !S_ISDIR(status.st_mode);
    if (how == ResultsWrite::append && !present) {
        how = ResultsWrite::create;
    } else if (how == ResultsWrite::create && present) {
        how = ResultsWrite::append;
    }
    if (how == ResultsWrite::append) {
        appendTo(file, record);
    } else {
        replaceWhole(file, directory.get(), record);
    }
}  // closing the directory releases the lock

}  // namespace jizdoplan
