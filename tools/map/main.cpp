// jizdoplan-map DIR [OUT.svg]: draws the network that the program would load in DIR (its
// data/ below it) as an SVG map, to OUT.svg or to standard output.
#include <sysexits.h>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "core/run_time_error.hpp"
#include "network/line_files.hpp"
#include "network/stop_coordinates.hpp"
#include "network/walk_times.hpp"
#include "tools/map/network_map.hpp"

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const noexcept { std::fclose(file); }
};

void writeFile(const std::string& path, const std::string& text) {
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
    if (!file) {
        const int error = errno;
        throw jizdoplan::RunTimeError(error, path + ": cannot be written: " + std::strerror(error));
    }
    if (std::fwrite(text.data(), 1, text.size(), file.get()) != text.size() ||
        std::fclose(file.release()) != 0) {
        const int error = errno;
        throw jizdoplan::RunTimeError(error, path + ": write failed: " + std::strerror(error));
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: jizdoplan-map DIR [OUT.svg]: draws DIR/data/ as an SVG map\n");
        return EX_USAGE;
    }
    try {
        const std::string baseDir = argv[1];
        auto network = std::make_unique<jizdoplan::Network>();
        jizdoplan::loadLineFiles(*network, baseDir);
        // The walking times are of no use here, but building them rejects the coordinates
        // that the program would stop on at its first query.
        jizdoplan::computeWalkTimes(*network, jizdoplan::MAP_WALK_SPEED, baseDir);
        const std::string svg =
            jizdoplan::networkMapSvg(*network, jizdoplan::readStopCoordinates(baseDir));
        if (argc == 3) {
            writeFile(argv[2], svg);
        } else if (std::fwrite(svg.data(), 1, svg.size(), stdout) != svg.size() ||
                   std::fflush(stdout) != 0) {
            const int error = errno;
            throw jizdoplan::RunTimeError(
                error, std::string("standard output: write failed: ") + std::strerror(error));
        }
        return 0;
    } catch (const jizdoplan::RunTimeError& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return error.errorNumber();
    }
}
