#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace jizdoplan {

// The most bytes a file of a feed may have, the size in the zip archive's directory as
// well as what its reading yields (the directory may claim less than the file holds).
inline constexpr std::uintmax_t MAX_FEED_FILE_BYTES = std::uintmax_t{256} * 1024 * 1024;

// One file of a feed, read front to back in blocks, never held whole.
class FeedStream {
public:
    explicit FeedStream(std::string name, std::uintmax_t limit = MAX_FEED_FILE_BYTES)
        : name_(std::move(name)), limit_(limit) {}
    virtual ~FeedStream() = default;
    FeedStream(const FeedStream&) = delete;
    FeedStream& operator=(const FeedStream&) = delete;
    FeedStream(FeedStream&&) = delete;
    FeedStream& operator=(FeedStream&&) = delete;

    // Fills `buffer` with up to `size` bytes, fewer only at the end of the file. Past
    // the limit (MAX_FEED_FILE_BYTES) in all it stops with EXIT_BAD_FEED, naming the file and
    // the limit.
    std::size_t read(char* buffer, std::size_t size);
    const std::string& name() const { return name_; }

protected:
    // Some of the next bytes, 0 at the end; a failure stops with its message.
    virtual std::size_t readSome(char* buffer, std::size_t size) = 0;

private:
    std::string name_;
    std::uintmax_t limit_;
    std::uintmax_t total_ = 0;
};

// A file's bytes held in memory, read as a feed file is; the text must outlive the stream.
class TextStream : public FeedStream {
public:
    TextStream(const std::string& name, const std::string& text) : FeedStream(name), text_(text) {}

protected:
    std::size_t readSome(char* buffer, std::size_t size) override;

private:
    const std::string& text_;
    std::size_t at_ = 0;
};

// A feed held in memory: a zip archive's bytes, or the files themselves by name.
struct ZipBytes {
    std::string bytes;
};
struct FilesInMemory {
    std::map<std::string, std::string> files;
};

// The files of a GTFS feed, a zip archive or a folder, by their names in it ("stops.txt").
class FeedFiles {
public:
    // Opens the folder or the archive. A path that cannot be opened stops with its errno, a
    // file that is no zip archive with EXIT_BAD_FEED. Each file may have `limit` bytes.
    explicit FeedFiles(const std::string& path, std::uintmax_t limit = MAX_FEED_FILE_BYTES);
    explicit FeedFiles(ZipBytes zip, std::uintmax_t limit = MAX_FEED_FILE_BYTES);
    explicit FeedFiles(FilesInMemory files);
    ~FeedFiles();
    FeedFiles(const FeedFiles&) = delete;
    FeedFiles& operator=(const FeedFiles&) = delete;
    FeedFiles(FeedFiles&&) = delete;
    FeedFiles& operator=(FeedFiles&&) = delete;

    // Whether the feed has a file of that name (a link that leads nowhere counts: its
    // opening says so).
    bool has(const std::string& name) const;

    // The file, or nothing when the feed has no such file. Refused before a byte is read: a
    // directory (or a link to one) with EISDIR, as the data files refuse it; a FIFO, a
    // device or a socket with ERR_NOT_REGULAR_FILE; a link that leads nowhere or goes round,
    // and a file larger than the limit, with EXIT_BAD_FEED. Every path in the
    // messages is shown escaped.
    std::unique_ptr<FeedStream> open(const std::string& name) const;

    // For the refusal of a missing file: where the files are instead, if the feed shows it:
    // a folder that holds a zip archive (" (adresář obsahuje archiv …)"), an archive whose
    // files sit in a folder of it (" (soubory jsou v archivu ve složce …)"); otherwise "".
    std::string missingHint(const std::string& name) const;

private:
    struct Archive;
    std::string path_;  // the folder's, or the archive's
    std::uintmax_t limit_ = MAX_FEED_FILE_BYTES;
    std::unique_ptr<Archive> archive_;  // none for a folder
    std::string zipBytes_;              // an archive in memory
    std::map<std::string, std::string> memory_;
    bool inMemory_ = false;
};

}  // namespace jizdoplan
