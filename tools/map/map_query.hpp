#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "core/query.hpp"
#include "core/query_line.hpp"

namespace jizdoplan {

// A query that the form would not take: one line in Czech naming the field, the entry (its
// bytes outside printable ASCII escaped, a long one cut short) and why.
struct QueryRefusal {
    std::string message;
};

// --route: origin, destination, walking speed, allowance, hour and minute, separated by
// blanks, each taken exactly as the form and the query tool take them: a stop by its
// number (of a network of highestStop stops), or by its name in double quotes where the
// network has names.
std::variant<Query, QueryRefusal> parseRouteQuery(std::string_view entries,
                                                  std::uint16_t highestStop = HIGHEST_STOP,
                                                  NamedStops named = {});

// --reach: origin, walking speed, allowance, hour and minute; the destination is the origin.
std::variant<Query, QueryRefusal> parseReachQuery(std::string_view entries,
                                                  std::uint16_t highestStop = HIGHEST_STOP,
                                                  NamedStops named = {});

// Whether the entries give a stop by its name: only then are the names read before the
// query is taken.
bool namesAStop(std::string_view entries);

}  // namespace jizdoplan
