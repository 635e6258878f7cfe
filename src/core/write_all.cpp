/*
 * Drops from the front of the view what each write took, so the next call resumes at the first
 * unsent byte; empty input makes no call.
 */
#include "core/write_all.hpp"

#include <unistd.h>

#include <cerrno>

namespace jizdoplan {

int writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}

}  // namespace jizdoplan
