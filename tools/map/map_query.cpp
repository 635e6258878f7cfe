#include "tools/map/map_query.hpp"

#include <array>

#include "core/query_fields.hpp"
#include "core/query_line.hpp"
#include "core/shown_bytes.hpp"

namespace jizdoplan {

namespace {

QueryRefusal refusalOf(const LineRefusal& refusal) {
    if (refusal.field == "line") {
        return {"dotaz „" + shownBytes(refusal.entry) + "“: " + refusal.reason};
    }
    return {std::string(refusal.title) + " „" + shownBytes(refusal.entry) + "“: " + refusal.reason};
}

}  // namespace

std::variant<Query, QueryRefusal> parseRouteQuery(std::string_view entries, NamedStops named) {
    const auto read = readQueryLine(entries, HIGHEST_STOP, named);
    if (const auto* refusal = std::get_if<LineRefusal>(&read)) {
        return refusalOf(*refusal);
    }
    return std::get<Query>(read);
}

std::variant<Query, QueryRefusal> parseReachQuery(std::string_view entries, NamedStops named) {
    static constexpr std::array<QueryField, 5> FIELDS{ORIGIN, WALK_SPEED, WALK_ALLOWANCE, HOUR,
                                                      MINUTE};
    const auto read = readEntries(entries, FIELDS, HIGHEST_STOP, named);
    if (const auto* refusal = std::get_if<LineRefusal>(&read)) {
        return refusalOf(*refusal);
    }
    const auto& values = std::get<0>(read);
    return queryOf({values[0], values[0], values[1], values[2], values[3], values[4]});
}

bool namesAStop(std::string_view entries) { return entries.find('"') != std::string_view::npos; }

}  // namespace jizdoplan
