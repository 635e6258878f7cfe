#pragma once

#include <cstdint>
#include <vector>

#include "search/route.hpp"

namespace jizdoplan {

// A Route as the reconstruction leaves it, from legs given in travel order: the last leg at
// index 1, the first at legCount - 1, the origin entry at legCount, index 0 spare.
inline Route routeOf(std::int16_t origin, std::int16_t departure,
                     const std::vector<RouteLeg>& travelOrder, std::uint16_t totalMinutes = 0) {
    Route route;
    route.legs.assign(travelOrder.rbegin(), travelOrder.rend());
    route.legs.insert(route.legs.begin(), RouteLeg{});
    route.legs.push_back(RouteLeg{0, origin, 0, departure});
    route.legCount = static_cast<std::int16_t>(travelOrder.size() + 1);
    route.totalMinutes = totalMinutes;
    return route;
}

}  // namespace jizdoplan
