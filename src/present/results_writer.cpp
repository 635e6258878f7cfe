#include "present/results_writer.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string>

#include "core/file_descriptor.hpp"
#include "core/file_kind.hpp"
#include "core/links_followed.hpp"
#include "core/missing_directory_hint.hpp"
#include "core/run_time_error.hpp"
#include "core/shown_bytes.hpp"
#include "core/system_error_text.hpp"
#include "core/write_all.hpp"
#include "present/replacement_file.hpp"

namespace jizdoplan {

namespace {

constexpr std::size_t BUFFER_BYTES = 65536;

[[noreturn]] void failOn(const std::filesystem::path& file, int error) {
    const std::string hint = error == ENOENT ? missingDirectoryHint(file) : "";
    throw RunTimeError(
        error, shownName(file.string()) + ": nelze zapsat: " + systemErrorText(error) + hint);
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

// The whole content of an open file.
int readAll(int fd, std::string& content) {
    char buffer[BUFFER_BYTES];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got == 0) {
            return 0;
        }
        if (got > 0) {
            content.append(buffer, static_cast<std::size_t>(got));
        } else if (errno != EINTR) {
            return errno;
        }
    }
}

// The file named `file`, which is `target` once its links are followed: its name in the
// reports and in its temporary files.
struct NamedFile {
    std::filesystem::path file;
    std::filesystem::path target;

    std::string name() const { return file.filename().string(); }
};

// A results file whose links go round cannot be written, as an append would find.
NamedFile named(const std::filesystem::path& file) {
    const std::optional<std::filesystem::path> target = throughLinks(file);
    if (!target) {
        failOn(file, ELOOP);
    }
    return {file, *target};
}

void create(const NamedFile& results, std::string_view record) {
    ReplacementFile fresh(results.target, results.name());
    int error = fresh.write(record, nullptr);
    if (error == 0) {
        error = fresh.commit();
    }
    if (error != 0) {
        failOn(results.file, error);
    }
}

// The record as the whole new content of the file, and the file it replaces as the backup;
// both are written before either is renamed into place, so that a failure leaves the file
// and the backup as they were. A file that an append may not write is not replaced either.
void rewrite(const NamedFile& results, const NamedFile& backup, std::string_view record) {
    FileDescriptor old(::open(results.file.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC));
    struct stat status {};
    if (old.get() < 0 || ::fstat(old.get(), &status) != 0) {
        failOn(results.file, errno);
    }
    refuseSpecialFile(results.file.string(), status);
    std::string oldContent;
    if (const int error = readAll(old.get(), oldContent)) {
        failOn(results.file, error);
    }
    ReplacementFile fresh(results.target, results.name());
    ReplacementFile kept(backup.target, backup.name());
    if (const int error = fresh.write(record, &status)) {
        failOn(results.file, error);
    }
    if (const int error = kept.write(oldContent, &status)) {
        failOn(backup.file, error);
    }
    if (const int error = fresh.commit()) {
        failOn(results.file, error);
    }
    if (const int error = kept.commit()) {
        // The old content back in place of the new.
        ReplacementFile restored(results.target, results.name());
        if (restored.write(oldContent, &status) == 0) {
            static_cast<void>(restored.commit());
        }
        failOn(backup.file, error);
    }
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

std::filesystem::path backupOf(const std::filesystem::path& file) {
    return file.parent_path() / (file.filename().string() + "~");
}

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
    const NamedFile results = named(file);
    // A backup name whose links go round is replaced by the backup itself.
    const NamedFile backup = {backupOf(file),
                              throughLinks(backupOf(file)).value_or(backupOf(file))};
    removeStaleTemporaries(results.target.parent_path(), results.name());
    removeStaleTemporaries(backup.target.parent_path(), backup.name());
    // What the file is now, under the lock, decides between creating and appending.
    struct stat status {};
    const bool present = ::stat(file.c_str(), &status) == 0 && !S_ISDIR(status.st_mode);
    if (how != ResultsWrite::create && !present) {
        how = ResultsWrite::create;
    } else if (how == ResultsWrite::create && present) {
        how = ResultsWrite::append;
    }
    switch (how) {
        case ResultsWrite::append:
            appendTo(file, record);
            break;
        case ResultsWrite::rewrite:
            rewrite(results, backup, record);
            break;
        case ResultsWrite::create:
            create(results, record);
            break;
    }
}  // closing the directory releases the lock

}  // namespace jizdoplan
