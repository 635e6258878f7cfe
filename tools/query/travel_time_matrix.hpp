#pragma once

#include <functional>
#include <optional>
#include <string>

#include "core/query.hpp"
#include "core/stop_names.hpp"
#include "network/network.hpp"
#include "network/walk_times.hpp"

namespace jizdoplan {

// The total minutes of the route from one stop to another, none where there is no route.
using RouteTotals = std::function<std::optional<int>(int origin, int destination)>;

// The total minutes from every stop to every stop of a network of `stops` stops as CSV: the
// header "stop,1,...,N", then one row "k,m1,...,mN" per origin k, with an empty cell where
// there is no route. With names, each stop's header and first cell are "k name" (k alone for
// a stop without a name), quoted as CSV quotes. The origins are shared out among the
// processors; each worker asks the totals of its own function, which makeTotals makes for
// it on its thread.
std::string travelTimeMatrix(int stops, const std::function<RouteTotals()>& makeTotals,
                             const StopNames* names = nullptr);

// The same for one traveller (the query's speed, allowance and departure; its stops are not
// read) on a network with the walking times of that speed: each cell is the total that a
// query of that pair would print.
std::string travelTimeMatrix(const Network& network, const WalkTimes& walkTimes,
                             const Query& traveller, const StopNames* names = nullptr);

}  // namespace jizdoplan
