#include "planning/planning_core.hpp"

#include <bit>
#include <utility>

#include "network/network_directory.hpp"
#include "planning/arrive_by.hpp"
#include "planning/journey_options.hpp"

namespace jizdoplan {

namespace {
// Walking-time tables kept at once (some 7 KiB each); more distinct speeds start the
// collection again rather than growing without bound.
constexpr std::size_t MAX_KEPT_SPEEDS = 256;
}  // namespace

PlanningCore::PlanningCore(std::filesystem::path baseDir) : baseDir_(std::move(baseDir)) {}

void PlanningCore::loadLines() {
    NetworkData data = readNetworkDirectory(baseDir_);
    lines_ = std::move(data.lines);
    names_ = std::move(data.stopNames);
    lineNames_ = std::move(data.lineNames);
}

void PlanningCore::readCoordinates() {
    StopCoordinates coords = readStopCoordinates(baseDir_, lines_.limits());
    if (coords_ != coords) {
        bySpeed_.clear();
        coords_ = coords;
    }
}

const WalkTimes& PlanningCore::walkTimes(double walkSpeed) {
    if (!coords_) {
        readCoordinates();
    }
    const auto key = std::bit_cast<std::uint64_t>(walkSpeed);
    if (const auto known = bySpeed_.find(key); known != bySpeed_.end()) {
        return known->second;
    }
    if (bySpeed_.size() >= MAX_KEPT_SPEEDS) {
        bySpeed_.clear();
    }
    WalkTimes walks{};
    fillWalkTimes(walks, *coords_, walkSpeed, (baseDir_ / "data" / "sourad.txt").string());
    return bySpeed_.emplace(key, walks).first->second;
}

std::optional<Journey> PlanningCore::plan(const Query& query) {
    const WalkTimes& walks = walkTimes(query.walkSpeed);
    const Plan found = planner_.plan(lines_, walks, query);
    if (found.journey == nullptr) {
        return std::nullopt;
    }
    return *found.journey;
}

std::uint16_t PlanningCore::earliestArrival(const Query& query) {
    return planner_.earliestArrival(lines_, walkTimes(query.walkSpeed), query);
}

std::vector<Journey> PlanningCore::options(const Query& query) {
    return journeyOptions(planner_, lines_, walkTimes(query.walkSpeed), query);
}

std::optional<Journey> PlanningCore::latestDeparture(const Query& arriveBy) {
    return jizdoplan::latestDeparture(planner_, lines_, walkTimes(arriveBy.walkSpeed), arriveBy);
}

}  // namespace jizdoplan
