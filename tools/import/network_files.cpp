/*
 * Turns an imported network into the texts of its data files and puts them on the disk as a
 * directory that replaces the old one as a whole. networkFiles does the formatting;
 * writeNetworkDirectory fills a staging directory beside data/, links the old directory's other
 * files into it, syncs it and swaps the two. Until the swap, an Undo object owns what was made and
 * removes it when an exception leaves the function. Steps that can refuse the work therefore come
 * before the swap, and those after it only tidy up and report what stayed.
 */
#include "tools/import/network_files.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <linux/fs.h>
#include <sys/ioctl.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>

#include "core/file_descriptor.hpp"
#include "core/links_followed.hpp"
#include "core/shown_bytes.hpp"
#include "core/system_error_text.hpp"
#include "core/write_all.hpp"
#include "network/data_file.hpp"
#include "network/line_files.hpp"
#include "tools/import/import_failure.hpp"

namespace jizdoplan {

namespace {

// The errno becomes the number of the thrown error, so callers must pass a saved value when
// another call could have changed errno in between.
[[noreturn]] void failOn(const std::filesystem::path& path, const char* what, int error) {
    throw RunTimeError(error,
                       shownName(path.string()) + ": " + what + ": " + systemErrorText(error));
}

// The files that make a network, which a new one replaces: an old declaration or old line
// names do not stay with a network that has none.
bool isNetworkFile(const std::string& name) {
    return std::find(DATA_FILE_NAMES.begin(), DATA_FILE_NAMES.end(), name) != DATA_FILE_NAMES.end();
}

std::string lineEnded(std::string text) {
    text += '\n';
    return text;
}

// The names "n name" a line, those that are not empty.
std::string namesText(const std::vector<std::string>& names) {
    // The number is the position in the vector plus one, so an unnamed item leaves a gap: {"A",
    // "", "C"} gives the lines "1 A" and "3 C".
    std::string text;
    for (std::size_t k = 0; k < names.size(); ++k) {
        if (!names[k].empty()) {
            text += lineEnded(std::to_string(k + 1) + " " + names[k]);
        }
    }
    return text;
}

// 0 when the text is in the file and on the disk, else the errno of what failed.
int writeFile(const std::filesystem::path& path, const std::string& text) {
    // O_EXCL makes an existing file an error instead of overwriting it; the staging directory is
    // new, so none is expected there.
    FileDescriptor file(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
    if (file.get() < 0) {
        return errno;
    }
    int error = writeAll(file.get(), text);
    // Without the sync, the rename could reach the disk before the contents, and a crash could
    // leave a network of empty files.
    if (error == 0 && ::fsync(file.get()) != 0) {
        error = errno;
    }
    // Closing can report a late write error; it counts only if nothing failed earlier, so that the
    // first cause is the one given.
    if (file.close() != 0 && error == 0) {
        error = errno;
    }
    return error;
}

// Syncing a directory makes its entries durable, that is the names made or renamed in it, which
// syncing the files alone does not promise.
int syncDirectory(const std::filesystem::path& path) {
    const FileDescriptor dir(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() < 0) {
        return errno;
    }
    return ::fsync(dir.get()) == 0 ? 0 : errno;
}

// Whether the file's attributes keep it from being removed (immutable or append only),
// where the file system keeps such attributes.
bool keptByAttributes(const std::filesystem::path& path) {
    // O_NONBLOCK keeps the open from waiting on a pipe without a writer, and O_NOFOLLOW keeps a
    // link's target from being asked instead of the link.
    const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC));
    int flags = 0;
    // A file that cannot be opened, or a file system without these flags, answers false: the check
    // only finds obstacles it can prove.
    return file.get() >= 0 && ::ioctl(file.get(), FS_IOC_GETFLAGS, &flags) == 0 &&
           (static_cast<unsigned>(flags) & (FS_IMMUTABLE_FL | FS_APPEND_FL)) != 0;
}

// What a failed writing undoes: the new directory beside data/ and the directories it made.
class Undo {
public:
    Undo() = default;
    // Runs during unwinding, so it uses calls that report errors without throwing and ignores what
    // they say.
    ~Undo() {
        if (done_) {
            return;
        }
        std::error_code ignored;
        if (!staging_.empty()) {
            std::filesystem::remove_all(staging_, ignored);
        }
        // In reverse order, so that a child goes before its parent. rmdir removes only empty
        // directories, so anything put there meanwhile stays.
        for (auto made = made_.rbegin(); made != made_.rend(); ++made) {
            ::rmdir(made->c_str());
        }
    }
    Undo(const Undo&) = delete;
    Undo& operator=(const Undo&) = delete;
    Undo(Undo&&) = delete;
    Undo& operator=(Undo&&) = delete;

    void made(const std::filesystem::path& dir) { made_.push_back(dir); }
    void staging(const std::filesystem::path& dir) { staging_ = dir; }
    void done() { done_ = true; }

private:
    bool done_ = false;
    std::filesystem::path staging_;
    std::vector<std::filesystem::path> made_;
};

// Makes the directory where none is, and those above it that are missing, each noted.
void makeDirectories(const std::filesystem::path& path, Undo& undo) {
    struct stat status {};
    // An empty path ends the recursion for relative names such as "out", whose parent is empty.
    if (path.empty() || ::stat(path.c_str(), &status) == 0) {
        if (!path.empty() && !S_ISDIR(status.st_mode)) {
            failOn(path, "nelze vytvořit adresář", ENOTDIR);
        }
        return;
    }
    // The parent of "/" is "/" itself; without the comparison the recursion would not end there.
    if (path.has_parent_path() && path.parent_path() != path) {
        makeDirectories(path.parent_path(), undo);
    }
    if (::mkdir(path.c_str(), 0777) != 0) {
        // Another process made it between the stat and the mkdir. It is not noted in undo, since
        // it is not ours to remove.
        if (errno == EEXIST) {
            return;
        }
        failOn(path, "nelze vytvořit adresář", errno);
    }
    undo.made(path);
}

// The old data/ may go once the new one stands in its place: none of the network's files it
// holds is a directory or kept by its attributes, and each other file of it can be linked
// into the new one, so that it stays.
void carryOver(const std::filesystem::path& old, const std::filesystem::path& staging) {
    // Entries of an immutable or append-only directory cannot be removed, so this is found out
    // before the swap and not after it.
    if (keptByAttributes(old)) {
        failOn(old, "nelze zapsat", EPERM);
    }
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(old, error)) {
        const std::string name = entry.path().filename().string();
        struct stat status {};
        // lstat looks at the entry itself, so a symbolic link counts as a plain entry and is
        // carried over as a link, whatever it points to.
        if (::lstat(entry.path().c_str(), &status) != 0) {
            failOn(entry.path(), "nelze číst", errno);
        }
        // The network's own files are not linked over, as the staging directory holds the new
        // ones; a link would also fail on a name already there. They are only checked for being
        // removable later.
        if (isNetworkFile(name)) {
            if (S_ISDIR(status.st_mode)) {
                failOn(entry.path(), "nelze zapsat", EISDIR);
            }
            if (keptByAttributes(entry.path())) {
                failOn(entry.path(), "nelze zapsat", EPERM);
            }
        } else if (!S_ISDIR(status.st_mode) && ::linkat(AT_FDCWD, entry.path().c_str(), AT_FDCWD,
                                                        (staging / name).c_str(), 0) != 0) {
            failOn(entry.path(), "nelze ponechat v novém adresáři", errno);
        }
    }
    // An iterator that could not open the directory equals the end, so the loop is passed over and
    // the error shows up here.
    if (error) {
        failOn(old, "nelze číst", error.value());
    }
}

// The new directory in the place of the old one, in one step where the file system can.
void swapIn(const std::filesystem::path& staging, const std::filesystem::path& data, bool old) {
    if (!old) {
        if (::rename(staging.c_str(), data.c_str()) != 0) {
            failOn(data, "nelze zapsat", errno);
        }
        return;
    }
    // The exchange leaves no moment without a data/ and puts the old directory at the staging
    // name, where the caller looks for it.
    if (::renameat2(AT_FDCWD, staging.c_str(), AT_FDCWD, data.c_str(), RENAME_EXCHANGE) == 0) {
        return;
    }
    // These three say that the kernel or file system knows no exchange; other errors are real
    // failures that the two renames below would not cure.
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) {
        failOn(data, "nelze zapsat", errno);
    }
    // Without an exchange: the old aside, the new in, the old back if that fails.
    const std::filesystem::path aside = staging.string() + ".old";
    if (::rename(data.c_str(), aside.c_str()) != 0) {
        failOn(data, "nelze zapsat", errno);
    }
    if (::rename(staging.c_str(), data.c_str()) != 0) {
        // Saved before the rename that puts the old directory back, which may change errno.
        const int error = errno;
        ::rename(aside.c_str(), data.c_str());
        failOn(data, "nelze zapsat", error);
    }
    ::rename(aside.c_str(), staging.c_str());
}

}  // namespace

// Only formats: it expects the network's numbers to be within the limits already. Lines are
// numbered from 1 by their place in the vectors, and a line without records still gets its header,
// so the numbering in the files has no gaps.
NetworkFiles networkFiles(const ImportedNetwork& network) {
    NetworkFiles files;
    const NetworkLimits& limits = network.limits;
    if (limits.declared()) {
        files.size = lineEnded(std::to_string(limits.stops) + " " + std::to_string(limits.lines));
        files.lineNames = namesText(network.lineNames);
    }
    for (std::size_t l = 0; l < network.segments.size(); ++l) {
        files.lines += lineEnded(std::to_string(SEGMENT_HEADER_MARK) + " " + std::to_string(l + 1));
        for (const SegmentRecord& segment : network.segments[l]) {
            files.lines +=
                lineEnded(std::to_string(segment.stopA) + " " + std::to_string(segment.stopB) +
                          " " + std::to_string(segment.minutes));
        }
    }
    for (std::size_t l = 0; l < network.periods.size(); ++l) {
        files.periods +=
            lineEnded(std::to_string(PERIOD_HEADER_MARK) + " " + std::to_string(l + 1));
        // Starts are minutes from midnight: a start of 390 with a headway of 10 is written as "6
        // 30 10".
        for (const PeriodRecord& period : network.periods[l]) {
            files.periods += lineEnded(std::to_string(period.start / MINUTES_PER_HOUR) + " " +
                                       std::to_string(period.start % MINUTES_PER_HOUR) + " " +
                                       std::to_string(period.headway));
        }
        // Closes each line's list, also an empty one; the periods in memory come without this
        // record.
        files.periods += lineEnded(std::to_string(END_OF_DAY_HOUR) + " 0 0");
    }
    // Coordinates are indexed by the stop number itself, unlike the names, which start at index 0.
    for (int stop = 1; stop <= limits.stops; ++stop) {
        const StopCoord& place = network.coords[static_cast<std::size_t>(stop)];
        files.coordinates += lineEnded(std::to_string(stop) + " " + std::to_string(place.x) + " " +
                                       std::to_string(place.y));
    }
    files.names = namesText(network.names);
    return files;
}

void refuseExistingData(const std::filesystem::path& dir, bool force) {
    std::error_code error;
    const std::filesystem::path data = dir / "data";
    // symlink_status does not follow links, so a link named data that points nowhere counts as
    // existing too.
    if (!force && std::filesystem::symlink_status(data, error).type() !=
                      std::filesystem::file_type::not_found) {
        throw RunTimeError(EXIT_DATA_EXISTS, shownName(data.string()) +
                                                 " už existuje; přepsat ho dovolí volba --force");
    }
}

std::string writeNetworkDirectory(const std::filesystem::path& dir, const NetworkFiles& files) {
    Undo undo;
    makeDirectories(dir, undo);
    // A data that is a symbolic link is resolved first, so that the rename replaces the directory
    // it leads to and the link stays a link.
    const auto resolved = throughLinks(dir / "data");
    if (!resolved) {
        failOn(dir / "data", "nelze vytvořit adresář", ELOOP);
    }
    const std::filesystem::path& data = *resolved;
    struct stat status {};
    const bool old = ::lstat(data.c_str(), &status) == 0;
    if (old && !S_ISDIR(status.st_mode)) {
        failOn(data, "nelze vytvořit adresář", ENOTDIR);
    }
    // The staging directory has the same parent as data/, because a rename works only within one
    // file system.
    std::string pattern = (data.parent_path() / ("." + data.filename().string() + ".new-XXXXXX"));
    if (::mkdtemp(pattern.data()) == nullptr) {
        failOn(data, "nelze vytvořit adresář", errno);
    }
    const std::filesystem::path staging = pattern;
    // Noted as soon as it exists, so that each failure from here on removes it with its contents.
    undo.staging(staging);
    const std::array<std::pair<const char*, const std::string*>, 6> contents = {{
        {SIZE_FILE, files.size ? &*files.size : nullptr},
        {SEGMENTS_FILE, &files.lines},
        {PERIODS_FILE, &files.periods},
        {COORDINATES_FILE, &files.coordinates},
        {STOP_NAMES_FILE, &files.names},
        {LINE_NAMES_FILE, files.lineNames ? &*files.lineNames : nullptr},
    }};
    for (const auto& [name, text] : contents) {
        if (text == nullptr) {
            continue;
        }
        if (const int error = writeFile(staging / name, *text); error != 0) {
            // Names the file under data/, which the user knows, and not under the passing staging
            // name.
            failOn(data / name, "nelze zapsat", error);
        }
    }
    if (old) {
        carryOver(data, staging);
    }
    // Comes after carryOver, so that the sync covers the linked entries as well as the new files.
    if (const int error = syncDirectory(staging); error != 0) {
        failOn(data, "nelze zapsat", error);
    }
    const std::filesystem::path results = dir / "vysledky";
    if (::mkdir(results.c_str(), 0777) == 0) {
        undo.made(results);
    } else if (errno != EEXIST) {
        failOn(results, "nelze vytvořit adresář", errno);
    }
    // EEXIST also comes for a plain file of that name; a link to a directory passes, as the check
    // follows links.
    if (!std::filesystem::is_directory(results)) {
        failOn(results, "nelze vytvořit adresář", ENOTDIR);
    }
    swapIn(staging, data, old);
    // Must follow the swap directly: the staging name may now hold the old data, which the
    // destructor would otherwise delete when a later step throws.
    undo.done();
    // The result is not used: the new network is already in place, and failing now would wrongly
    // report it as not written.
    syncDirectory(data.parent_path());
    if (!old) {
        return "";
    }
    // The old directory is at the staging name now; what of it is no file stays in data/.
    std::error_code error;
    // Directories cannot be hard linked, so carryOver passed them by; they are moved over here,
    // where a rename no longer disturbs the old network.
    for (const auto& entry : std::filesystem::directory_iterator(staging, error)) {
        const std::string name = entry.path().filename().string();
        if (!isNetworkFile(name) && entry.is_directory(error) && !entry.is_symlink(error)) {
            ::rename(entry.path().c_str(), (data / name).c_str());
        }
    }
    std::filesystem::remove_all(staging, error);
    return error || std::filesystem::exists(staging) ? staging.string() : "";
}

}  // namespace jizdoplan
