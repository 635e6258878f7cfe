#include "tools/map/map_query.hpp"

#include <map>
#include <sstream>
#include <vector>

#include "tools/query/query_line.hpp"

namespace jizdoplan {

namespace {

std::vector<std::string> entriesOf(std::string_view text) {
    std::vector<std::string> entries;
    std::istringstream words{std::string(text)};
    for (std::string word; words >> word;) {
        entries.push_back(word);
    }
    return entries;
}

std::variant<Query, QueryRefusal> parsedLine(const std::string& line) {
    static const std::map<std::string, std::string> CZECH_FIELD{
        {"origin", "nástupní zastávka"},
        {"destination", "výstupní zastávka"},
        {"walking speed", "rychlost chůze"},
        {"walking allowance", "nejvýše pěšky"},
        {"hour", "hodina"},
        {"minute", "minuta"}};
    const auto parsed = parseQueryLine(line);
    if (const auto* refused = std::get_if<RefusedField>(&parsed)) {
        return QueryRefusal{"pole " + CZECH_FIELD.at(refused->field) + ": formulář nepřijme „" +
                            refused->entry + "“"};
    }
    return std::get<Query>(parsed);
}

QueryRefusal wrongCount(std::size_t given, std::size_t expected) {
    return {"dotaz má " + std::to_string(expected) + " hodnot oddělených mezerami, zadáno " +
            std::to_string(given)};
}

}  // namespace

std::variant<Query, QueryRefusal> parseRouteQuery(std::string_view entries) {
    if (const std::size_t given = entriesOf(entries).size(); given != 6) {
        return wrongCount(given, 6);
    }
    return parsedLine(std::string(entries));
}

std::variant<Query, QueryRefusal> parseReachQuery(std::string_view entries) {
    const std::vector<std::string> values = entriesOf(entries);
    if (values.size() != 5) {
        return wrongCount(values.size(), 5);
    }
    return parsedLine(values[0] + " " + values[0] + " " + values[1] + " " + values[2] + " " +
                      values[3] + " " + values[4]);
}

}  // namespace jizdoplan
