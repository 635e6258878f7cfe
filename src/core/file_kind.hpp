#pragma once

#include <sys/stat.h>

#include <filesystem>
#include <string>

namespace jizdoplan {

// The files that the program opens by name are regular files. A FIFO would block the open
// until a writer comes, and a device such as /dev/zero never ends, so either is refused
// before it is opened, with ERR_NOT_REGULAR_FILE and one line naming the file and what it
// is: a FIFO, a device or a socket, symbolic links followed. A path that names nothing, or a
// directory, passes: the open that follows reports it with its errno.
void refuseSpecialFile(const std::filesystem::path& path);
// The same test on what stat or fstat found for the file of that name.
void refuseSpecialFile(const std::string& name, const struct stat& status);

}  // namespace jizdoplan
