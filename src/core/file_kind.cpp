/*
 * Refuses pipes, devices and sockets by throwing RunTimeError, judging by the mode bits from stat
 * and so without opening the file.
 */
#include "core/file_kind.hpp"

#include "core/run_time_error.hpp"
#include "core/shown_bytes.hpp"

namespace jizdoplan {

namespace {

const char* specialKind(mode_t mode) {
    if (S_ISFIFO(mode)) {
        return "roura (FIFO)";
    }
    if (S_ISCHR(mode)) {
        return "znakové zařízení";
    }
    if (S_ISBLK(mode)) {
        return "blokové zařízení";
    }
    if (S_ISSOCK(mode)) {
        return "soket";
    }
    // Regular files and directories both end here and are let through.
    return nullptr;
}

}  // namespace

void refuseSpecialFile(const std::string& name, const struct stat& status) {
    if (const char* kind = specialKind(status.st_mode)) {
        throw RunTimeError(ERR_NOT_REGULAR_FILE, shownName(name) + ": není obyčejný soubor, ale " +
                                                     kind + "; program ho neotevře");
    }
}

void refuseSpecialFile(const std::filesystem::path& path) {
    struct stat status {};
    // stat follows symbolic links, so a link to a FIFO is refused too; when it fails, as for a
    // missing file, nothing is thrown.
    if (::stat(path.c_str(), &status) == 0) {
        refuseSpecialFile(path.string(), status);
    }
}

}  // namespace jizdoplan
