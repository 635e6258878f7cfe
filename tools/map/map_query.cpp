/*
 * Reads the text of a route or reach query into a Query, or into a refusal in Czech. Both parsers
 * give a form, the fields in the order they are typed, to one shared reader, which leaves the
 * judging of the values to readEntries() and rewords what that turns down. The values come back in
 * the form's order, ready for queryOf() once there are six of them.
 */
#include "tools/map/map_query.hpp"

#include <array>
#include <span>

#include "core/query_fields.hpp"
#include "core/query_line.hpp"
#include "core/shown_bytes.hpp"

namespace jizdoplan {

namespace {

// One entry of a query as the map tool's manual names it.
struct MapEntry {
    QueryField field;
    std::string_view title;
};

// The entries of a query and, for a line with another count, what the refusal says it
// holds (the hour and the minute named as one).
struct MapQueryForm {
    std::span<const MapEntry> entries;
    std::string_view holds;
};

// This is the order of the words in the query and also the one that queryOf() takes, since
// parseRouteQuery() passes the values on unsorted. Moving a row would put values into the wrong
// fields.
constexpr std::array<MapEntry, 6> ROUTE_ENTRIES = {{
    {ORIGIN, "nástupní zastávka"},
    {DESTINATION, "výstupní zastávka"},
    {WALK_SPEED, "rychlost chůze"},
    {WALK_ALLOWANCE, "nejvýše minut pěšky"},
    {HOUR, "hodina nástupu"},
    {MINUTE, "minuta nástupu"},
}};
constexpr MapQueryForm ROUTE_FORM = {
    ROUTE_ENTRIES,
    "nástupní zastávka, výstupní zastávka, rychlost chůze, nejvýše minut pěšky, "
    "hodina a minuta nástupu"};

constexpr std::array<MapEntry, 5> REACH_ENTRIES = {{
    {ORIGIN, "výchozí zastávka"},
    {WALK_SPEED, "rychlost chůze"},
    {WALK_ALLOWANCE, "nejvýše minut pěšky"},
    {HOUR, "hodina odjezdu"},
    {MINUTE, "minuta odjezdu"},
}};
constexpr MapQueryForm REACH_FORM = {
    REACH_ENTRIES,
    "výchozí zastávka, rychlost chůze, nejvýše minut pěšky, hodina a minuta odjezdu"};

// The values of the form's entries, or the refusal naming the first entry it would not take
// (or the count of entries) in the manual's words.
std::variant<std::array<EntryValue, QUERY_FIELD_COUNT>, QueryRefusal> readMapQuery(
    std::string_view entries, const MapQueryForm& form, std::uint16_t highestStop,
    NamedStops named) {
    std::array<QueryField, QUERY_FIELD_COUNT> fields{};
    // Only the part filled here is passed on, so a reach query is read as five entries. A form
    // must not hold more than QUERY_FIELD_COUNT.
    for (std::size_t i = 0; i < form.entries.size(); ++i) {
        fields[i] = form.entries[i].field;
    }
    const auto read =
        readEntries(entries, std::span(fields).first(form.entries.size()), highestStop, named);
    const auto* refusal = std::get_if<LineRefusal>(&read);
    if (refusal == nullptr) {
        return std::get<0>(read);
    }
    const std::string shown = "„" + shownBytes(refusal->entry) + "“: ";
    // A wrong count belongs to no single field and gets its own wording: the route query "9 30
    // 1,5" is told that it has 3 entries and needs 6.
    if (refusal->field == "line") {
        return QueryRefusal{"dotaz " + shown + "počet údajů je " +
                            std::to_string(splitWords(entries, named.any()).count) + ", má být " +
                            std::to_string(form.entries.size()) + " (" + std::string(form.holds) +
                            ")"};
    }
    std::string_view title = refusal->title;
    // One field can have a different title in each form, as ORIGIN does, so the title is looked up
    // by the rule's name; without a match the refusal's own title stays.
    for (const MapEntry& entry : form.entries) {
        if (FIELD_RULES[entry.field].name == refusal->field) {
            title = entry.title;
        }
    }
    return QueryRefusal{std::string(title) + " " + shown + refusal->reason};
}

}  // namespace

std::variant<Query, QueryRefusal> parseRouteQuery(std::string_view entries,
                                                  std::uint16_t highestStop, NamedStops named) {
    const auto read = readMapQuery(entries, ROUTE_FORM, highestStop, named);
    if (const auto* refusal = std::get_if<QueryRefusal>(&read)) {
        return *refusal;
    }
    return queryOf(std::get<0>(read));
}

std::variant<Query, QueryRefusal> parseReachQuery(std::string_view entries,
                                                  std::uint16_t highestStop, NamedStops named) {
    const auto read = readMapQuery(entries, REACH_FORM, highestStop, named);
    if (const auto* refusal = std::get_if<QueryRefusal>(&read)) {
        return *refusal;
    }
    const auto& values = std::get<0>(read);
    // "9 1,5 10 7 30" gives the same six values as the route query "9 9 1,5 10 7 30".
    return queryOf({values[0], values[0], values[1], values[2], values[3], values[4]});
}

bool namesAStop(std::string_view entries) { return entries.find('"') != std::string_view::npos; }

}  // namespace jizdoplan
