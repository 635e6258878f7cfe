/*
 * Reads the files of a feed that is a directory, a zip archive (on disk or in memory) or a set of
 * texts in memory. The constructors settle which; the other methods test inMemory_ first, then
 * archive_, and otherwise take path_ for a directory. open gives null for a file that is not
 * there, else a stream whose read gathers readSome's pieces and holds their sum to the limit.
 * Failures of the system stop with its errno, faults of the feed through refuseFeed.
 */
#include "tools/import/feed_files.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "core/file_descriptor.hpp"
#include "core/file_kind.hpp"
#include "core/shown_bytes.hpp"
#include "core/system_error_text.hpp"
#include "tools/import/import_failure.hpp"
#include "tools/import/zip_error_text.hpp"

namespace jizdoplan {

// Owns the open zip. It is discarded, not closed, because nothing is ever written back. zip stays
// null when openZip throws, as the constructors make the Archive first; a copy would discard the
// same zip twice.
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

constexpr const char* MEMORY_FEED = "(jízdní řád v paměti)";

// The errno becomes the error's code as well as its text, unlike refuseFeed, which is for faults
// of the feed itself.
[[noreturn]] void failOn(const std::string& shown, int error) {
    throw RunTimeError(error, shown + ": nelze číst: " + systemErrorText(error));
}

// MiB are added only for a whole number of them: 2097152 gives "(2 MiB)", 1500000 stays in bytes
// alone.
std::string limitText(std::uintmax_t limit) {
    return "soubor jízdního řádu smí mít nejvýše " + std::to_string(limit) + " bajtů" +
           (limit % (1U << 20) == 0 ? " (" + std::to_string(limit >> 20) + " MiB)" : "");
}

// For a size known before reading; FeedStream::read refuses what turns out longer only while it is
// read.
[[noreturn]] void refuseSize(const std::string& name, std::uintmax_t size, std::uintmax_t limit) {
    refuseFeed(shownName(name) + ": soubor má " + std::to_string(size) + " bajtů, " +
               limitText(limit));
}

std::string zipProblem(zip_error_t* error) {
    return zipErrorText(zip_error_code_zip(error), zip_error_code_system(error));
}

class FileStream : public FeedStream {
public:
    FileStream(const std::string& name, std::uintmax_t limit, std::string shown, int fd)
        : FeedStream(name, limit), shown_(std::move(shown)), file_(fd) {}

protected:
    std::size_t readSome(char* buffer, std::size_t size) override {
        // A read that a signal interrupts before any byte came is tried again; 0 is the end of the
        // file and goes back to the caller as such.
        for (;;) {
            const ssize_t got = ::read(file_.get(), buffer, size);
            if (got >= 0) {
                return static_cast<std::size_t>(got);
            }
            if (errno != EINTR) {
                failOn(shown_, errno);
            }
        }
    }

private:
    std::string shown_;
    FileDescriptor file_;
};

// Owns the opened entry and closes it. The entry is unpacked through the archive it came from, so
// the FeedFiles must stay alive while the stream is read.
class ZipStream : public FeedStream {
public:
    ZipStream(const std::string& name, std::uintmax_t limit, std::string shown, zip_file_t* file)
        : FeedStream(name, limit), shown_(std::move(shown)), file_(file) {}
    ~ZipStream() override { zip_fclose(file_); }
    ZipStream(const ZipStream&) = delete;
    ZipStream& operator=(const ZipStream&) = delete;
    ZipStream(ZipStream&&) = delete;
    ZipStream& operator=(ZipStream&&) = delete;

protected:
    std::size_t readSome(char* buffer, std::size_t size) override {
        const zip_int64_t got = zip_fread(file_, buffer, size);
        // Damaged data may show only here, in the middle of a file. The sign is tested before the
        // cast, which would turn -1 into a huge count.
        if (got < 0) {
            refuseFeed(shown_ + ": nelze rozbalit (" + zipProblem(zip_file_get_error(file_)) + ")");
        }
        return static_cast<std::size_t>(got);
    }

private:
    std::string shown_;
    zip_file_t* file_;
};

// A zip opened from `source`; a failure that the system gives stops with its errno,
// any other with EXIT_BAD_FEED.
zip_t* openZip(const std::string& shown, zip_source_t* source, zip_error_t& error) {
    zip_t* zip = zip_open_from_source(source, ZIP_RDONLY, &error);
    if (zip != nullptr) {
        return zip;
    }
    // libzip takes over the source only when the open succeeds; after a failure it is still ours
    // to free.
    zip_source_free(source);
    const int systemError = zip_error_code_system(&error);
    const bool fromSystem = zip_error_system_type(&error) == ZIP_ET_SYS && systemError != 0;
    // The text and the system's code are taken before zip_error_fini clears the error.
    const std::string problem = zipProblem(&error);
    zip_error_fini(&error);
    if (fromSystem) {
        failOn(shown, systemError);
    }
    refuseFeed(shown + ": nelze číst archiv zip (" + problem + ")");
}

}  // namespace

std::size_t TextStream::readSome(char* buffer, std::size_t size) {
    // at_ never passes the end, so the difference cannot wrap. Ten bytes read by fours come as 4,
    // 4, 2 and then 0, which read takes for the end.
    const std::size_t count = std::min(size, text_.size() - at_);
    std::memcpy(buffer, text_.data() + at_, count);
    at_ += count;
    return count;
}

// Fills the whole buffer unless the source ends, however small readSome's pieces are. A count
// below size therefore means the end of the file, and the CSV reader relies on that to find a
// character cut off there.
std::size_t FeedStream::read(char* buffer, std::size_t size) {
    std::size_t filled = 0;
    while (filled < size) {
        const std::size_t got = readSome(buffer + filled, size - filled);
        if (got == 0) {
            break;
        }
        filled += got;
        total_ += got;
        // Counts the bytes that really arrive, because a stated size may be wrong or a file may
        // grow after its check. Exactly limit_ bytes pass; one more is refused.
        if (total_ > limit_) {
            refuseFeed(shownName(name_) + ": soubor má víc bajtů, než kolik se o něm uvádí, " +
                       limitText(limit_));
        }
    }
    return filled;
}

// A directory leaves archive_ null, which is how the other methods know it. Anything else that is
// not refused is opened as a zip, whatever its name. The limit holds for each file inside, not for
// the archive.
FeedFiles::FeedFiles(const std::string& path, std::uintmax_t limit) : path_(path), limit_(limit) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        failOn(shownName(path), errno);
    }
    refuseSpecialFile(shownName(path), status);
    if (S_ISDIR(status.st_mode)) {
        return;
    }
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_file_create(path.c_str(), 0, -1, &error);
    if (source == nullptr) {
        const int systemError = zip_error_code_system(&error);
        zip_error_fini(&error);
        // EIO stands in when libzip reports no errno, so that the error's code is not 0.
        failOn(shownName(path), systemError != 0 ? systemError : EIO);
    }
    archive_ = std::make_unique<Archive>();
    archive_->zip = openZip(shownName(path), source, error);
}

FeedFiles::FeedFiles(ZipBytes zip, std::uintmax_t limit)
    : path_(MEMORY_FEED), limit_(limit), zipBytes_(std::move(zip.bytes)) {
    zip_error_t error;
    zip_error_init(&error);
    // The 0 tells libzip not to free the buffer. It reads from zipBytes_ directly, so those bytes
    // must stay unchanged as long as the archive is open.
    zip_source_t* source = zip_source_buffer_create(zipBytes_.data(), zipBytes_.size(), 0, &error);
    if (source == nullptr) {
        zip_error_fini(&error);
        refuseFeed(path_ + ": nelze číst archiv zip");
    }
    archive_ = std::make_unique<Archive>();
    archive_->zip = openZip(path_, source, error);
}

// The flag is kept apart from the map, so an empty map still counts as a feed in memory.
FeedFiles::FeedFiles(FilesInMemory files)
    : path_(MEMORY_FEED), memory_(std::move(files.files)), inMemory_(true) {}

// Defined here because destroying archive_ needs the complete Archive.
FeedFiles::~FeedFiles() = default;

bool FeedFiles::has(const std::string& name) const {
    if (inMemory_) {
        return memory_.contains(name);
    }
    if (archive_) {
        return zip_name_locate(archive_->zip, name.c_str(), 0) >= 0;
    }
    struct stat status {};
    // lstat does not follow links, so a link to nothing counts as present and open can then refuse
    // it by name.
    return ::lstat((std::filesystem::path(path_) / name).c_str(), &status) == 0;
}

std::unique_ptr<FeedStream> FeedFiles::open(const std::string& name) const {
    const std::string shown = shownName(path_) + "/" + name;
    if (inMemory_) {
        const auto found = memory_.find(name);
        return found == memory_.end() ? nullptr : std::make_unique<TextStream>(name, found->second);
    }
    if (archive_) {
        const zip_int64_t index = zip_name_locate(archive_->zip, name.c_str(), 0);
        if (index < 0) {
            return nullptr;
        }
        zip_stat_t status;
        zip_stat_init(&status);
        // A stated size over the limit is refused before any unpacking. An entry without one goes
        // on, and read does the counting.
        if (zip_stat_index(archive_->zip, static_cast<zip_uint64_t>(index), 0, &status) == 0 &&
            (status.valid & ZIP_STAT_SIZE) != 0 && status.size > limit_) {
            refuseSize(name, status.size, limit_);
        }
        zip_file_t* file = zip_fopen_index(archive_->zip, static_cast<zip_uint64_t>(index), 0);
        if (file == nullptr) {
            refuseFeed(shown + ": nelze rozbalit (" + zipProblem(zip_get_error(archive_->zip)) +
                       ")");
        }
        return std::make_unique<ZipStream>(name, limit_, shown, file);
    }
    const std::filesystem::path file = std::filesystem::path(path_) / name;
    struct stat status {};
    // Looks at the name itself first: ENOENT here means there is no such file and gives null,
    // while ENOENT from the stat below means a link whose target is missing, which is refused.
    if (::lstat(file.c_str(), &status) != 0) {
        if (errno == ENOENT) {
            return nullptr;
        }
        failOn(shown, errno);
    }
    if (::stat(file.c_str(), &status) != 0) {
        // Saved because the calls below may change errno.
        const int error = errno;
        if (error == ENOENT) {
            std::error_code ignored;
            refuseFeed(name + ": soubor v jízdním řádu je odkaz na „" +
                       shownName(std::filesystem::read_symlink(file, ignored).string()) +
                       "“, který neexistuje");
        }
        if (error == ELOOP) {
            refuseFeed(name + ": soubor v jízdním řádu je odkaz, který se zacyklí");
        }
        failOn(shown, error);
    }
    refuseSpecialFile(shown, status);
    if (S_ISDIR(status.st_mode)) {
        failOn(shown, EISDIR);
    }
    // Not blocking: a FIFO put in the file's place after the test above cannot hang the open.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        failOn(shown, errno);
    }
    auto stream = std::make_unique<FileStream>(name, limit_, shown, fd);
    // Kind and size are asked again of the opened descriptor, since the name may have come to mean
    // another file since the stat. The stream exists already, so the descriptor has its owner if a
    // check throws.
    if (::fstat(fd, &status) != 0) {
        failOn(shown, errno);
    }
    refuseSpecialFile(shown, status);
    if (S_ISDIR(status.st_mode)) {
        failOn(shown, EISDIR);
    }
    if (static_cast<std::uintmax_t>(status.st_size) > limit_) {
        refuseSize(name, static_cast<std::uintmax_t>(status.st_size), limit_);
    }
    return stream;
}

// Text to append to the message about a missing file, empty when there is nothing to suggest.
std::string FeedFiles::missingHint(const std::string& name) const {
    if (inMemory_) {
        return "";
    }
    if (archive_) {
        const zip_int64_t entries = zip_get_num_entries(archive_->zip, 0);
        for (zip_int64_t k = 0; k < entries; ++k) {
            const char* entry = zip_get_name(archive_->zip, static_cast<zip_uint64_t>(k), 0);
            const std::string_view text = entry == nullptr ? "" : entry;
            // For "stops.txt" the entry "feed/stops.txt" matches, and cutting 9 of its 14
            // characters leaves "feed/" to show. The slash in the test keeps "old_stops.txt" from
            // matching.
            if (text.size() > name.size() && text.ends_with("/" + name)) {
                return " (soubory jsou v archivu ve složce „" +
                       shownName(text.substr(0, text.size() - name.size())) +
                       "“, jízdní řád je musí mít v kořeni archivu)";
            }
        }
        return "";
    }
    std::error_code error;
    // With the error code, a directory that cannot be opened simply has no entries and gives no
    // hint. The first .zip met is named, in whatever order the system lists them.
    for (const auto& entry : std::filesystem::directory_iterator(path_, error)) {
        if (entry.path().extension() == ".zip") {
            return " (adresář obsahuje archiv " + shownName(entry.path().filename().string()) +
                   ": zadejte jako jízdní řád ten)";
        }
    }
    return "";
}

}  // namespace jizdoplan
