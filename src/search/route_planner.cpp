/*
 * Compiles the non-counting planner here once, matching the header's extern template.
 */
#include "search/route_planner.hpp"

namespace jizdoplan {

template class BasicRoutePlanner<NoStepCounts>;

}  // namespace jizdoplan
