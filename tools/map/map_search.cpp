#include "tools/map/map_search.hpp"

#include "network/line_files.hpp"
#include "network/wait_time.hpp"
#include "network/walk_times.hpp"
#include "search/route_planning.hpp"
#include "search/search_state.hpp"

namespace jizdoplan {

struct MapSearch::Engine {
    Network network;
    WaitFlags flags;
    SearchState state;
};

MapSearch::MapSearch(const std::filesystem::path& baseDir)
    : engine_(std::make_unique<Engine>()), baseDir_(baseDir) {
    initialiseAll(engine_->flags, engine_->state);
    loadLineFiles(engine_->network, baseDir_);
}

MapSearch::~MapSearch() = default;

const Network& MapSearch::network() const { return engine_->network; }

void MapSearch::buildWalkTimes(double walkSpeed) {
    if (walkSpeed != walkSpeed_) {
        computeWalkTimes(engine_->network, walkSpeed, baseDir_);
        walkSpeed_ = walkSpeed;
    }
}

std::optional<Route> MapSearch::plan(const Query& query) {
    buildWalkTimes(query.walkSpeed);
    prepareSearch(engine_->state, engine_->flags);
    Route route;
    if (!planRoute(engine_->state, engine_->flags, engine_->network, query, route)) {
        return std::nullopt;
    }
    return route;
}

}  // namespace jizdoplan
