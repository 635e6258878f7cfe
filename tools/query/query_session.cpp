#include "tools/query/query_session.hpp"

#include <bit>
#include <utility>

#include "core/missing_directory_hint.hpp"
#include "network/line_files.hpp"
#include "network/names_file.hpp"
#include "network/walk_times.hpp"

namespace jizdoplan {

namespace {
// Walking-time tables kept at once (some 12 KiB each); a file of more distinct speeds
// starts the collection again rather than growing without bound.
constexpr std::size_t MAX_KEPT_SPEEDS = 256;
}  // namespace

QuerySession::QuerySession(std::filesystem::path baseDir) : baseDir_(std::move(baseDir)) {
    requireDataDirectory(baseDir_, "jizdoplan-query /usr/share/jizdoplan/example dotazy.txt");
    loadLineFiles(lines_, baseDir_);
    names_ = readStopNames(baseDir_);
}

const Network& QuerySession::walkingNetwork(double walkSpeed) {
    if (!coords_) {
        coords_ = readStopCoordinates(baseDir_);
    }
    std::unique_ptr<Network>& network = bySpeed_[std::bit_cast<std::uint64_t>(walkSpeed)];
    if (!network) {
        if (bySpeed_.size() > MAX_KEPT_SPEEDS) {
            bySpeed_.clear();
            return walkingNetwork(walkSpeed);
        }
        network = std::make_unique<Network>(lines_);
        fillWalkTimes(*network, *coords_, walkSpeed, (baseDir_ / "data" / "sourad.txt").string());
    }
    return *network;
}

const Route* QuerySession::route(const Query& query) {
    return planner_.plan(walkingNetwork(query.walkSpeed), query).route;
}

}  // namespace jizdoplan
