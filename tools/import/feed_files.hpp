#pragma once

#include <memory>
#include <optional>
#include <string>

namespace jizdoplan {

// The files of a GTFS feed, a zip archive or a folder, by their names in it ("stops.txt").
class FeedFiles {
public:
    // Opens the folder or the archive. A path that cannot be opened stops with its errno, a
    // file that is no zip archive with EXIT_BAD_FEED.
    explicit FeedFiles(const std::string& path);
    ~FeedFiles();
    FeedFiles(const FeedFiles&) = delete;
    FeedFiles& operator=(const FeedFiles&) = delete;
    FeedFiles(FeedFiles&&) = delete;
    FeedFiles& operator=(FeedFiles&&) = delete;

    // The whole content of the file, or nothing when the feed has no such file.
    std::optional<std::string> read(const std::string& name) const;

    // For the refusal of a missing file: a folder that holds a zip archive rather than the
    // feed's files names it (" (adresář obsahuje archiv …)"); otherwise "".
    std::string archiveHint() const;

private:
    struct Archive;
    std::string path_;
    std::unique_ptr<Archive> archive_;  // none for a folder
};

}  // namespace jizdoplan
