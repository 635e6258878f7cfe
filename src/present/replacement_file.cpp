#include "present/replacement_file.hpp"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <string>

#include "core/file_descriptor.hpp"
#include "core/write_all.hpp"

namespace jizdoplan {

namespace {

// Root may give the file to anyone; anyone else may set only a group of their own, so the
// group is tried alone when the owner cannot be set. The bits come last, as a change of
// owner clears the set-user-ID bit.
int takeModeAndOwner(int fd, const struct stat& replaced) {
    if (::fchown(fd, replaced.st_uid, replaced.st_gid) != 0) {
        static_cast<void>(::fchown(fd, static_cast<uid_t>(-1), replaced.st_gid));
    }
    return ::fchmod(fd, replaced.st_mode & 07777) == 0 ? 0 : errno;
}

}  // namespace

ReplacementFile::ReplacementFile(const std::filesystem::path& target, const std::string& name)
    : target_(target),
      // Built by appending: "." + a string sets off a false -Wrestrict warning of GCC 12 at -O3.
      temporary_(target.parent_path() /
                 std::string(".").append(name).append(".").append(std::to_string(::getpid()))) {}

ReplacementFile::~ReplacementFile() {
    if (created_ && !committed_) {
        ::unlink(temporary_.c_str());
    }
}

int ReplacementFile::write(std::string_view content, const struct stat* replaced) {
    ::unlink(temporary_.c_str());  // one left by a copy that died with this number
    // Readable by nobody else until it has the replaced file's bits.
    FileDescriptor out(::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                              replaced != nullptr ? 0600 : 0666));
    if (out.get() < 0) {
        return errno;
    }
    created_ = true;
    int error = replaced != nullptr ? takeModeAndOwner(out.get(), *replaced) : 0;
    if (error == 0) {
        error = writeAll(out.get(), content);
    }
    if (error == 0 && ::fsync(out.get()) != 0) {
        error = errno;
    }
    if (out.close() != 0 && error == 0) {
        error = errno;
    }
    return error;
}

int ReplacementFile::commit() {
    if (::rename(temporary_.c_str(), target_.c_str()) != 0) {
        return errno;
    }
    committed_ = true;
    // The rename itself on the disk; the content is safe either way.
    const FileDescriptor directory(
        ::open(target_.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (directory.get() >= 0) {
        ::fsync(directory.get());
    }
    return 0;
}

void removeStaleTemporaries(const std::filesystem::path& dir, const std::string& name) {
    const std::string prefix = std::string(".").append(name).append(".");
    std::error_code error;
    for (std::filesystem::directory_iterator entry(dir, error), end; !error && entry != end;
         entry.increment(error)) {
        const std::string entryName = entry->path().filename().string();
        if (entryName.rfind(prefix, 0) != 0) {
            continue;
        }
        const char* const first = entryName.data() + prefix.size();
        const char* const last = entryName.data() + entryName.size();
        pid_t pid = 0;
        const auto [parsedTo, status] = std::from_chars(first, last, pid);
        if (status == std::errc() && parsedTo == last && pid > 0 && ::kill(pid, 0) != 0 &&
            errno == ESRCH) {
            ::unlink(entry->path().c_str());
        }
    }
}

}  // namespace jizdoplan
