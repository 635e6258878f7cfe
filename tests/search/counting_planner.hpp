#pragma once

#include "search/route_planner.hpp"
#include "search/step_counts.hpp"

namespace jizdoplan {

extern template class BasicRoutePlanner<StepCounts>;

namespace testing {

// The planner that counts its step calls and labels, for the checks against the literal
// model and for the benchmark; no installed program contains it.
using CountingPlanner = BasicRoutePlanner<StepCounts>;

}  // namespace testing
}  // namespace jizdoplan
