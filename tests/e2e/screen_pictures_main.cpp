// jizdoplan-screen-pictures DIR: draws the README's pictures of the program into
// DIR/screen-form.svg and DIR/screen-route.svg.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>

#include "screen_pictures.hpp"

namespace {
bool writeFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream file(path, std::ios::binary);
    file << bytes;
    // Closing before the check flushes the buffer, so a write that fails only then, as on a full
    // disk, still shows in the stream's state. A file that could not be opened fails the same
    // check.
    file.close();
    return static_cast<bool>(file);
}
}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: jizdoplan-screen-pictures DIR\n");
        return 2;
    }
    try {
        const jizdoplan::e2e::ScreenPictures pictures = jizdoplan::e2e::takeScreenPictures();
        const std::filesystem::path dir = argv[1];
        // Both pictures are taken before either file is opened, so a failure there leaves earlier
        // files as they were. DIR must already exist, since opening a file creates no directory.
        if (!writeFile(dir / "screen-form.svg", pictures.form) ||
            !writeFile(dir / "screen-route.svg", pictures.route)) {
            std::fprintf(stderr, "jizdoplan-screen-pictures: cannot write into %s\n", argv[1]);
            return 1;
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "jizdoplan-screen-pictures: %s\n", error.what());
        return 1;
    }
    return 0;
}
