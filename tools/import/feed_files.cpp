/*
 * Gives the rest of the importer one way to read a feed's files, whether they lie in a folder or
 * in a zip archive. The constructor decides which it is, and an empty archive_ afterwards stands
 * for a folder. Later reads branch on that pointer. System errors end in a RunTimeError with the
 * errno, content that cannot be unpacked in a refusal of the feed, and an absent file in an empty
 * optional.
 */
#include "tools/import/feed_files.hpp"

#include <sys/stat.h>
#include <zip.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/file_kind.hpp"
#include "core/system_error_text.hpp"
#include "tools/import/import_failure.hpp"
#include "tools/import/shown_text.hpp"

namespace jizdoplan {

// Owns the libzip handle and closes it with zip_discard, which writes nothing back. Copying is
// deleted because two owners would discard the same handle.
struct FeedFiles::Archive {
    zip_t* zip = nullptr;
    ~Archive() {
        if (zip != nullptr) {
            zip_discard(zip);
        }
    }
    Archive() = default;
    Archive(const Archive&) = delete;
    Archive& operator=(const Archive&) = delete;
    Archive(Archive&&) = delete;
    Archive& operator=(Archive&&) = delete;
};

namespace {

[[noreturn]] void failOn(const std::string& name, int error) {
    throw RunTimeError(error, name + ": nelze číst: " + systemErrorText(error));
}

// Finishes the error object for the caller, after its text has been copied into the message,
// because the text belongs to that object.
std::string archiveProblem(const std::string& path, zip_error_t& error) {
    std::string text = path + ": nelze číst archiv zip (" + zip_error_strerror(&error) + ")";
    zip_error_fini(&error);
    return text;
}

}  // namespace

FeedFiles::FeedFiles(const std::string& path) : path_(path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        failOn(path, errno);
    }
    refuseSpecialFile(path, status);
    if (S_ISDIR(status.st_mode)) {
        return;
    }
    int code = 0;
    zip_t* zip = zip_open(path.c_str(), ZIP_RDONLY, &code);
    if (zip == nullptr) {
        zip_error_t zipError;
        zip_error_init_with_code(&zipError, code);
        // A system code means the file could not be read and is reported as such. Other codes
        // concern the archive's format and refuse the feed.
        if (zip_error_code_system(&zipError) != 0 &&
            zip_error_system_type(&zipError) == ZIP_ET_SYS) {
            const int systemError = zip_error_code_system(&zipError);
            // Released before failOn, which does not return.
            zip_error_fini(&zipError);
            failOn(path, systemError);
        }
        refuseFeed(archiveProblem(path, zipError));
    }
    archive_ = std::make_unique<Archive>();
    archive_->zip = zip;
}

// Defined here because destroying the unique_ptr needs the complete Archive type, which the header
// merely declares.
FeedFiles::~FeedFiles() = default;

std::optional<std::string> FeedFiles::read(const std::string& name) const {
    const std::string shownName = path_ + "/" + name;
    if (!archive_) {
        const std::filesystem::path file = std::filesystem::path(path_) / name;
        std::error_code error;
        // With the error_code overload a failed lookup does not throw and also ends as an absent
        // file.
        if (!std::filesystem::exists(file, error)) {
            return std::nullopt;
        }
        refuseSpecialFile(file);
        // Cleared so that an old value is not blamed for this failure; when the stream sets none,
        // EIO stands in.
        errno = 0;
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            failOn(shownName, errno != 0 ? errno : EIO);
        }
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (in.bad()) {
            failOn(shownName, errno != 0 ? errno : EIO);
        }
        return bytes;
    }
    zip_stat_t status;
    zip_stat_init(&status);
    if (zip_stat(archive_->zip, name.c_str(), 0, &status) != 0) {
        return std::nullopt;
    }
    zip_file_t* file = zip_fopen(archive_->zip, name.c_str(), 0);
    if (file == nullptr) {
        refuseFeed(shownName + ": nelze rozbalit (" + zip_strerror(archive_->zip) + ")");
    }
    std::string bytes;
    char buffer[65536];
    zip_int64_t got = 0;
    // zip_fread gives the number of bytes, 0 at the end and a negative value on failure, so the
    // sign of got is looked at again after the loop.
    while ((got = zip_fread(file, buffer, sizeof buffer)) > 0) {
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    // Copied before zip_fclose, since the error text belongs to the open file.
    const std::string problem = got < 0 ? zip_file_strerror(file) : "";
    zip_fclose(file);
    if (got < 0) {
        refuseFeed(shownName + ": nelze rozbalit (" + problem + ")");
    }
    return bytes;
}

std::string FeedFiles::archiveHint() const {
    if (archive_) {
        return "";
    }
    std::error_code error;
    // If the folder cannot be listed, the iterator starts at its end and the hint stays empty. The
    // extension is compared case-sensitively.
    for (const auto& entry : std::filesystem::directory_iterator(path_, error)) {
        if (entry.path().extension() == ".zip") {
            return " (adresář obsahuje archiv " + shownText(entry.path().filename().string()) +
                   ": zadejte jako jízdní řád ten)";
        }
    }
    return "";
}

}  // namespace jizdoplan
