#include "tools/query/query_input.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "core/run_time_error.hpp"

namespace jizdoplan {

namespace {

constexpr std::size_t MAX_INPUT_BYTES = 16 * 1024 * 1024;

[[noreturn]] void fail(const std::string& name, const char* what, int error) {
    throw RunTimeError(error, name + ": " + what + ": " + std::strerror(error));
}

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    int get() const { return fd_; }

private:
    int fd_;
};

const char* kindOf(mode_t mode) {
    if (S_ISDIR(mode)) {
        return "adresář";
    }
    if (S_ISFIFO(mode)) {
        return "roura (FIFO)";
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return "zařízení";
    }
    return "soubor, který není obyčejný";
}

// Reads up to one byte more than the limit, so that a longer input is told apart.
std::string readAll(int fd, const std::string& name) {
    std::string bytes;
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            fail(name, "nelze číst", errno);
        }
        if (got == 0) {
            return bytes;
        }
        bytes.append(buffer, static_cast<std::size_t>(got));
        if (bytes.size() > MAX_INPUT_BYTES) {
            throw RunTimeError(ERR_BAD_DATA,
                               name + ": je delší než 16 MiB, dotazy tolik nezaberou");
        }
    }
}

}  // namespace

std::string readQueryInput(const std::string& name) {
    if (name == "-") {
        return readAll(STDIN_FILENO, "standardní vstup");
    }
    // Without blocking, so that a FIFO is refused rather than waited on.
    const FileDescriptor file(::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (file.get() < 0) {
        fail(name, "nelze otevřít", errno);
    }
    struct stat status {};
    if (::fstat(file.get(), &status) != 0) {
        fail(name, "nelze zjistit druh souboru", errno);
    }
    if (!S_ISREG(status.st_mode)) {
        throw RunTimeError(ERR_BAD_DATA,
                           name + ": je " + kindOf(status.st_mode) + ", ne soubor s dotazy");
    }
    if (static_cast<std::uint64_t>(status.st_size) > MAX_INPUT_BYTES) {
        throw RunTimeError(ERR_BAD_DATA, name + ": je delší než 16 MiB, dotazy tolik nezaberou");
    }
    return readAll(file.get(), name);
}

}  // namespace jizdoplan
