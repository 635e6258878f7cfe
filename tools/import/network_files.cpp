/*
 * Formats a network as the texts of its data files and puts them on disk. networkFiles only builds
 * strings, so formatting is finished before writeNetworkDirectory touches the disk. That function
 * writes all the temporary files first and renames them afterwards. refuseExistingData is a
 * separate check that the caller makes beforehand, as the writing itself replaces what it finds.
 * Failures surface as RunTimeError carrying an errno or an exit code.
 */
#include "tools/import/network_files.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>

#include "core/system_error_text.hpp"
#include "core/write_all.hpp"
#include "tools/import/import_failure.hpp"

namespace jizdoplan {

namespace {

// Period records begin with an hour, which is not negative, so -1 cannot be mistaken for one.
// linky.txt marks its headers with 0 instead.
constexpr int PERIOD_HEADER_MARK = -1;

[[noreturn]] void failOn(const std::filesystem::path& path, const char* what, int error) {
    throw RunTimeError(error, path.string() + ": " + what + ": " + systemErrorText(error));
}

void makeDirectory(const std::filesystem::path& path) {
    if (::mkdir(path.c_str(), 0777) != 0 && errno != EEXIST) {
        failOn(path, "nelze vytvořit adresář", errno);
    }
    // mkdir also reports EEXIST for a plain file of that name, so the type is checked separately.
    // A link to a directory passes.
    std::error_code error;
    if (!std::filesystem::is_directory(path, error)) {
        failOn(path, "nelze vytvořit adresář", ENOTDIR);
    }
}

struct PendingFile {
    std::filesystem::path target;
    std::filesystem::path temporary;
};

// 0 when the text is in the file and on the disk, else the errno of what failed.
int writeTemporary(const PendingFile& file, const std::string& text) {
    // O_EXCL makes the open fail if the name already exists, which is why the caller unlinks it
    // first.
    const int fd = ::open(file.temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        return errno;
    }
    int error = writeAll(fd, text);
    if (error == 0 && ::fsync(fd) != 0) {
        error = errno;
    }
    // The descriptor is closed on every path, but an earlier error is kept because it names the
    // real cause.
    if (::close(fd) != 0 && error == 0) {
        error = errno;
    }
    return error;
}

[[noreturn]] void abandon(const std::vector<PendingFile>& pending, const PendingFile& failed,
                          int error) {
    // The list includes the file that failed. Those already renamed have no temporary left, and
    // their failing unlink is ignored. The error arrives by value, so these calls cannot overwrite
    // it.
    for (const PendingFile& file : pending) {
        ::unlink(file.temporary.c_str());
    }
    failOn(failed.target, "nelze zapsat", error);
}

}  // namespace

NetworkFiles networkFiles(const ImportedNetwork& network) {
    NetworkFiles files;
    for (std::size_t l = 0; l < network.segments.size(); ++l) {
        files.lines += "0 " + std::to_string(l + 1) + "\n";
        for (const SegmentRecord& segment : network.segments[l]) {
            files.lines += std::to_string(segment.stopA) + " " + std::to_string(segment.stopB) +
                           " " + std::to_string(segment.minutes) + "\n";
        }
    }
    for (std::size_t l = 0; l < network.periods.size(); ++l) {
        files.periods += std::to_string(PERIOD_HEADER_MARK) + " " + std::to_string(l + 1) + "\n";
        for (const PeriodRecord& period : network.periods[l]) {
            // Minute 390 with a headway of 10 becomes "6 30 10".
            files.periods += std::to_string(period.start / 60) + " " +
                             std::to_string(period.start % 60) + " " +
                             std::to_string(period.headway) + "\n";
        }
        // Closes each line's list at midnight; this is the record for which the importer keeps one
        // period free.
        files.periods += "24 0 0\n";
    }
    // Every stop number gets a row, used or not. Index 0 of the coordinates is skipped.
    for (int stop = 1; stop <= MAX_STOPS; ++stop) {
        const StopCoord& place = network.coords[static_cast<std::size_t>(stop)];
        files.coordinates += std::to_string(stop) + " " + std::to_string(place.x) + " " +
                             std::to_string(place.y) + "\n";
    }
    for (std::size_t k = 0; k < network.names.size(); ++k) {
        // Rows carry their stop number, so leaving out nameless stops does not shift the others.
        if (!network.names[k].empty()) {
            files.names += std::to_string(k + 1) + " " + network.names[k] + "\n";
        }
    }
    return files;
}

void refuseExistingData(const std::filesystem::path& dir, bool force) {
    std::error_code error;
    const std::filesystem::path data = dir / "data";
    // symlink_status does not follow links, so a dangling link counts as existing. A status that
    // cannot be read is not not_found either, and is refused too.
    if (!force && std::filesystem::symlink_status(data, error).type() !=
                      std::filesystem::file_type::not_found) {
        throw RunTimeError(EXIT_DATA_EXISTS,
                           data.string() + " už existuje; přepsat ho dovolí volba --force");
    }
}

void writeNetworkDirectory(const std::filesystem::path& dir, const NetworkFiles& files) {
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    if (error) {
        failOn(dir, "nelze vytvořit adresář", error.value());
    }
    const std::filesystem::path data = dir / "data";
    makeDirectory(data);
    const std::array<std::pair<const char*, const std::string*>, 4> contents = {{
        {"linky.txt", &files.lines},
        {"interval.txt", &files.periods},
        {"sourad.txt", &files.coordinates},
        {"zastavky.txt", &files.names},
    }};
    std::vector<PendingFile> pending;
    for (const auto& [name, text] : contents) {
        const std::string suffix = "." + std::to_string(::getpid());
        // The temporary lies in data/ itself, as rename works only within one file system. For
        // process 4711 it is .linky.txt.4711, so runs at the same time keep apart. It joins the
        // list before it is written, so that abandon also removes a half-written one.
        pending.push_back({data / name, data / ("." + std::string(name) + suffix)});
        ::unlink(pending.back().temporary.c_str());  // one left by a run that died with this number
        if (const int error = writeTemporary(pending.back(), *text); error != 0) {
            abandon(pending, pending.back(), error);
        }
    }
    for (const PendingFile& file : pending) {
        if (::rename(file.temporary.c_str(), file.target.c_str()) != 0) {
            abandon(pending, file, errno);
        }
    }
    // Comes last, and leaves an existing folder with its contents alone.
    makeDirectory(dir / "vysledky");
}

}  // namespace jizdoplan
