/*
 * Answers journey queries over one network by fetching the walking times for the query's speed and
 * passing them with the lines to the planner. Queries go through walkTimes, which gets the
 * coordinates, read on first need, and keeps the table it builds for later queries at that speed.
 * With a data directory, loadLines has to run before the coordinates are read, because the
 * network's limits go into that read.
 */
#include "planning/planning_core.hpp"

#include <bit>
#include <utility>

#include "network/network_directory.hpp"
#include "planning/arrive_by.hpp"
#include "planning/journey_options.hpp"

namespace jizdoplan {

namespace {

// Walking times kept at once, by the bytes they hold and by their number; more distinct
// speeds start the collection again rather than growing without bound.
constexpr std::size_t MOST_KEPT_WALK_BYTES = std::size_t{64} << 20;
constexpr std::size_t MOST_KEPT_SPEEDS = 32;

// Without places the size is that of a square table with one extra row and column: 999 stops give
// 1000 * 1000 * 2 = 2,000,000 bytes, so 32 such tables stay under the byte limit and the count is
// reached first.
std::size_t bytesOf(const WalkTimes& walks) {
    const auto stops = static_cast<std::size_t>(walks.stopCount()) + 1;
    return walks.places().empty() ? stops * stops * sizeof(std::int16_t)
                                  : walks.places().size_bytes();
}

}  // namespace

PlanningCore::PlanningCore(std::filesystem::path baseDir)
    : baseDir_(std::move(baseDir)), coordinatesFile_((*baseDir_ / "data" / "sourad.txt").string()) {
    bySpeed_.reserve(MOST_KEPT_SPEEDS);
}

PlanningCore::PlanningCore(Network network, const StopCoordinates& coords, StopNames names)
    : coordinatesFile_("sourad.txt"),
      lines_(std::move(network)),
      names_(std::move(names)),
      coords_(coords) {
    bySpeed_.reserve(MOST_KEPT_SPEEDS);
}

void PlanningCore::loadLines() {
    if (!baseDir_) {
        return;
    }
    NetworkData data = readNetworkDirectory(*baseDir_);
    lines_ = std::move(data.lines);
    names_ = std::move(data.stopNames);
    lineNames_ = std::move(data.lineNames);
}

void PlanningCore::readCoordinates() {
    if (!baseDir_) {
        return;
    }
    StopCoordinates coords = readStopCoordinates(*baseDir_, lines_.limits());
    // An empty coords_ also compares unequal, so the first read is stored; unchanged coordinates
    // keep the tables.
    if (coords_ != coords) {
        bySpeed_.clear();
        keptBytes_ = 0;
        coords_ = coords;
    }
}

const StopCoordinates& PlanningCore::coordinates() {
    if (!coords_) {
        readCoordinates();
    }
    return *coords_;
}

const WalkTimes& PlanningCore::walkTimes(double walkSpeed) {
    const StopCoordinates& coords = coordinates();
    // Comparing bits lets a NaN speed find its own table again, which == would not.
    const auto key = std::bit_cast<std::uint64_t>(walkSpeed);
    for (const KeptWalks& kept : bySpeed_) {
        if (std::bit_cast<std::uint64_t>(kept.walkSpeed) == key) {
            return kept.walks;
        }
    }
    WalkTimes walks(coords, walkSpeed, lines_.limits().coordinates, coordinatesFile_);
    const std::size_t bytes = bytesOf(walks);
    // The count limit is the reserved room, so adding a table moves none of the others, and
    // references handed out last until a clear. A table larger than the byte limit is still kept,
    // alone, and the next new speed clears it.
    if (keptBytes_ + bytes > MOST_KEPT_WALK_BYTES || bySpeed_.size() == MOST_KEPT_SPEEDS) {
        bySpeed_.clear();
        keptBytes_ = 0;
    }
    keptBytes_ += bytes;
    return bySpeed_.emplace_back(KeptWalks{walkSpeed, std::move(walks)}).walks;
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

// The qualified name reaches the free function, which this member hides.
std::optional<Journey> PlanningCore::latestDeparture(const Query& arriveBy) {
    return jizdoplan::latestDeparture(planner_, lines_, walkTimes(arriveBy.walkSpeed), arriveBy);
}

}  // namespace jizdoplan
