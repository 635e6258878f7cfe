#pragma once

#include "core/cp852.hpp"

namespace jizdoplan {

// What the program answers a query that has no route, on screen, in the results of the
// tools and in the maps.
inline constexpr auto NO_ROUTE_TEXT = "Cesta podle vašich požadavků neexistuje!"_cp852;

}  // namespace jizdoplan
