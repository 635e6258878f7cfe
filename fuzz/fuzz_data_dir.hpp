#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "fuzz_check.hpp"

namespace jizdoplan::fuzz {

// A directory of this process with a data/ folder, made at the first call and removed at
// exit, where the data files of each input are written. It lies in $TMPDIR when that is
// set (scripts/fuzz.sh gives each run its own, which it removes even after a crash, when
// no exit handler runs), else in /dev/shm where that is there: no disk traffic per input.
inline const std::filesystem::path& privateBaseDir() {
    namespace fs = std::filesystem;
    static const fs::path base = [] {
        const fs::path shm = "/dev/shm";
        const fs::path parent = std::getenv("TMPDIR") == nullptr && fs::is_directory(shm)
                                    ? shm
                                    : fs::temp_directory_path();
        std::string name = (parent / "jizdo_fuzz_XXXXXX").string();
        if (mkdtemp(name.data()) == nullptr) {
            fail("no temporary directory");
        }
        fs::create_directory(fs::path(name) / "data");
        return fs::path(name);
    }();
    static const bool removedAtExit = std::atexit([] {
                                          std::error_code ignored;
                                          std::filesystem::remove_all(privateBaseDir(), ignored);
                                      }) == 0;
    static_cast<void>(removedAtExit);
    return base;
}

// Writes data/<name> below the private directory, exactly these bytes.
inline void writeDataFile(const char* name, std::string_view bytes) {
    std::FILE* file = std::fopen((privateBaseDir() / "data" / name).c_str(), "wb");
    require(file != nullptr, "cannot write a data file");
    require(std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size(),
            "short write of a data file");
    std::fclose(file);
}

}  // namespace jizdoplan::fuzz
