#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "core/query.hpp"
#include "core/query_fields.hpp"

namespace jizdoplan {

// A line of query entries that the form would refuse.
struct LineRefusal {
    std::string_view field;  // the entry's FieldRule name, or "line" for a wrong count
    std::string_view title;  // the same in Czech, for messages
    std::string entry;       // what the line gave for it
    std::string reason;      // Czech, UTF-8
};

// The words of a line, separated by blanks (of " \t\n\v\f\r"): the first few and how many.
struct LineWords {
    std::array<std::string_view, QUERY_FIELD_COUNT> words;
    std::size_t count = 0;
};
LineWords splitWords(std::string_view line);

// Entries separated by blanks, each given whole as the keys typed into its field (readEntry):
// the values of the given fields in that order, or the first entry the form refuses. The
// stops are those of a network of highestStop stops.
std::variant<std::array<EntryValue, QUERY_FIELD_COUNT>, LineRefusal> readEntries(
    std::string_view line, std::span<const QueryField> fields,
    std::uint16_t highestStop = HIGHEST_STOP);

// A whole query on one line: origin, destination, the walking speed's keys ("1,5", "4",
// "0.8"), allowance, hour and minute, exactly as a traveller types them into the form.
std::variant<Query, LineRefusal> readQueryLine(std::string_view line,
                                               std::uint16_t highestStop = HIGHEST_STOP);

}  // namespace jizdoplan
