/*
 * Holds the single explicit instantiation that the header's extern template declares.
 */
#include "counting_planner.hpp"

namespace jizdoplan {

template class BasicRoutePlanner<StepCounts>;

}  // namespace jizdoplan
