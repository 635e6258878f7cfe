#pragma once

#include <string>

#include "core/query.hpp"
#include "core/stop_names.hpp"
#include "network/network.hpp"
#include "network/walk_times.hpp"

namespace jizdoplan {

// The total minutes from every stop to every stop for one traveller (the query's speed,
// allowance and departure; its stops are not read) on a network with the walking times of
// that speed, as CSV: the header "stop,1,...,60", then one row "k,m1,...,m60" per origin k,
// with an empty cell where there is no route. Each cell is the total that a query of that
// pair would print. With names, each stop's header and first cell are "k name" (k alone for
// a stop without a name), quoted as CSV quotes. The origins are shared out among the
// processors.
std::string travelTimeMatrix(const Network& network, const WalkTimes& walkTimes,
                             const Query& traveller, const StopNames* names = nullptr);

}  // namespace jizdoplan
