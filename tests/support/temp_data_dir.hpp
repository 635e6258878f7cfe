#pragma once

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>

namespace jizdoplan::fixtures {

// A fresh directory with its own data/ folder, removed when the test ends.
class TempDataDir {
public:
    TempDataDir() {
        static std::atomic<int> counter{0};
        base_ = std::filesystem::temp_directory_path() /
                ("jizdoplan-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(base_);
        std::filesystem::create_directories(base_ / "data");
    }
    ~TempDataDir() {
        std::error_code ignored;
        std::filesystem::remove_all(base_, ignored);
    }
    TempDataDir(const TempDataDir&) = delete;
    TempDataDir& operator=(const TempDataDir&) = delete;
    TempDataDir(TempDataDir&&) = delete;
    TempDataDir& operator=(TempDataDir&&) = delete;

    const std::filesystem::path& base() const { return base_; }
    std::filesystem::path dataFile(const std::string& name) const { return base_ / "data" / name; }

    // Writes the bytes exactly as given (no line-end translation) to data/<name>.
    std::filesystem::path write(const std::string& name, const std::string& bytes) const {
        std::filesystem::path path = dataFile(name);
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

private:
    std::filesystem::path base_;
};

}  // namespace jizdoplan::fixtures
