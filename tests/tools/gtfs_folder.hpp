#pragma once

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>

#include "tools/import/feed_files.hpp"
#include "tools/import/gtfs_feed.hpp"

namespace jizdoplan::fixtures {

// A GTFS feed as a folder of its own, removed when the test ends. Starts with a calendar of
// one service "D" running every day of 2024, and nothing else.
class GtfsFolder {
public:
    GtfsFolder() {
        static std::atomic<int> counter{0};
        dir_ = std::filesystem::temp_directory_path() /
               ("jizdoplan-gtfs-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        write("calendar.txt",
              "service_id,monday,tuesday,wednesday,thursday,friday,saturday,sunday,start_date,"
              "end_date\nD,1,1,1,1,1,1,1,20240101,20241231\n");
    }
    ~GtfsFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    GtfsFolder(const GtfsFolder&) = delete;
    GtfsFolder& operator=(const GtfsFolder&) = delete;
    GtfsFolder(GtfsFolder&&) = delete;
    GtfsFolder& operator=(GtfsFolder&&) = delete;

    void write(const std::string& name, const std::string& bytes) const {
        std::ofstream(dir_ / name, std::ios::binary) << bytes;
    }
    const std::filesystem::path& dir() const { return dir_; }
    GtfsFeed feed() const { return readGtfsFeed(FeedFiles(dir_.string())); }

private:
    std::filesystem::path dir_;
};

}  // namespace jizdoplan::fixtures
