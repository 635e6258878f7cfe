/*
 * Holds a loaded network with its stop names and a planner, and finds routes on it. The
 * constructor checks the directory before reading the files; plan then brings the walk times to
 * the query's speed before it searches.
 */
#include "tools/map/map_search.hpp"

#include "core/missing_directory_hint.hpp"
#include "network/line_files.hpp"
#include "network/names_file.hpp"
#include "network/walk_times.hpp"
#include "search/route_planner.hpp"

namespace jizdoplan {

struct MapSearch::Engine {
    Network network;
    StopNames names;
    RoutePlanner planner;
};

MapSearch::MapSearch(const std::filesystem::path& baseDir)
    : engine_(std::make_unique<Engine>()), baseDir_(baseDir) {
    requireDataDirectory(baseDir_, "jizdoplan-map /usr/share/jizdoplan/example mapa.svg");
    loadLineFiles(engine_->network, baseDir_);
    engine_->names = readStopNames(baseDir_);
}

// Defined here because unique_ptr needs the complete Engine to delete it.
MapSearch::~MapSearch() = default;

const Network& MapSearch::network() const { return engine_->network; }
const StopNames& MapSearch::names() const { return engine_->names; }

void MapSearch::buildWalkTimes(double walkSpeed) {
    // Walk times are computed again only when the speed differs from the last one.
    if (walkSpeed != walkSpeed_) {
        computeWalkTimes(engine_->network, walkSpeed, baseDir_);
        walkSpeed_ = walkSpeed;
    }
}

std::optional<Route> MapSearch::plan(const Query& query) {
    buildWalkTimes(query.walkSpeed);
    const Plan plan = engine_->planner.plan(engine_->network, query);
    if (plan.route == nullptr) {
        return std::nullopt;
    }
    // Returns a copy of the route, not the planner's pointer.
    return *plan.route;
}

}  // namespace jizdoplan
