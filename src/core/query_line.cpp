#include "core/query_line.hpp"

#include <algorithm>
#include <utility>

namespace jizdoplan {

namespace {

constexpr std::string_view BLANKS = " \t\n\v\f\r";
constexpr std::array<QueryField, QUERY_FIELD_COUNT> ALL_FIELDS = {
    ORIGIN, DESTINATION, WALK_SPEED, WALK_ALLOWANCE, HOUR, MINUTE};

// "nástupní zastávka, rychlost chůze, ...": what a line of these fields holds, in order.
std::string fieldTitles(std::span<const QueryField> fields) {
    std::string titles;
    for (const QueryField field : fields) {
        titles += (titles.empty() ? "" : ", ") + std::string(FIELD_RULES[field].title);
    }
    return titles;
}

}  // namespace

LineWords splitWords(std::string_view line) {
    LineWords split;
    for (std::size_t start = line.find_first_not_of(BLANKS); start != std::string_view::npos;) {
        const std::size_t end = std::min(line.find_first_of(BLANKS, start), line.size());
        if (split.count < split.words.size()) {
            split.words[split.count] = line.substr(start, end - start);
        }
        ++split.count;
        start = line.find_first_not_of(BLANKS, end);
    }
    return split;
}

std::variant<std::array<EntryValue, QUERY_FIELD_COUNT>, LineRefusal> readEntries(
    std::string_view line, std::span<const QueryField> fields, std::uint16_t highestStop) {
    const auto [words, count] = splitWords(line);
    if (count != fields.size()) {
        return LineRefusal{"line", "řádek", std::string(line),
                           "počet údajů je " + std::to_string(count) + ", má být " +
                               std::to_string(fields.size()) + " (" + fieldTitles(fields) + ")"};
    }
    std::array<EntryValue, QUERY_FIELD_COUNT> values;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const EntryOutcome outcome = readEntry(fields[i], words[i], highestStop);
        if (const auto* fault = std::get_if<EntryFault>(&outcome)) {
            const FieldRule& rule = FIELD_RULES[fields[i]];
            return LineRefusal{rule.name, rule.title, std::string(words[i]),
                               faultText(fields[i], *fault, highestStop)};
        }
        values[i] = std::get<EntryValue>(outcome);
    }
    return values;
}

std::variant<Query, LineRefusal> readQueryLine(std::string_view line, std::uint16_t highestStop) {
    auto entries = readEntries(line, ALL_FIELDS, highestStop);
    if (auto* refusal = std::get_if<LineRefusal>(&entries)) {
        return std::move(*refusal);
    }
    return queryOf(std::get<0>(entries));
}

}  // namespace jizdoplan
