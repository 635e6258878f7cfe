#pragma once

#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace jizdoplan {

// New content for a file, written beside it under a temporary name and renamed over it only
// once complete and on the disk: until then the file is as it was.
//
// The temporary name is DIR/.NAME.PID, DIR the target's directory and NAME the one given,
// short and the same whatever the target is called; a copy of the program killed while it
// writes leaves such a file, for removeStaleTemporaries to find.
class ReplacementFile {
public:
    ReplacementFile(const std::filesystem::path& target, const std::string& name);
    // Removes the temporary file unless it has become the target.
    ~ReplacementFile();
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;
    ReplacementFile(ReplacementFile&&) = delete;
    ReplacementFile& operator=(ReplacementFile&&) = delete;

    // Writes the content to the temporary file and flushes it to the disk. Given the file it
    // replaces, it takes that file's permission bits and, where the process may set them,
    // its owner and group (root gives it back to its owner, anyone else keeps the group if
    // a member of it); otherwise those of a file created anew. Gives 0 or the errno.
    int write(std::string_view content, const struct stat* replaced);
    // Renames the written file over the target. Gives 0 or the errno.
    int commit();

private:
    std::filesystem::path target_;
    std::filesystem::path temporary_;
    bool created_ = false;
    bool committed_ = false;
};

// Removes the files DIR/.NAME.PID whose process no longer runs. Called under the lock that
// the writers of such files take, so that none of them is half written by a live copy.
void removeStaleTemporaries(const std::filesystem::path& dir, const std::string& name);

}  // namespace jizdoplan
