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
#include "core/stop_finder.hpp"

namespace jizdoplan {

// A line of query entries that the form would refuse.
struct LineRefusal {
    std::string_view field;  // the entry's FieldRule name, or "line" for a wrong count
    std::string_view title;  // the same in Czech, for messages
    std::string entry;       // what the line gave for it
    std::string reason;      // Czech, UTF-8
};

// The words of a line, separated by blanks (of " \t\n\v\f\r"): the first few and how many.
// With quotedNames, a word that begins with a double quote runs to the next one, blanks
// and all (a stop's name: "Náměstí Republiky"), the quotes kept in the word; a quote that
// is never closed leaves unclosedQuote set.
struct LineWords {
    std::array<std::string_view, QUERY_FIELD_COUNT> words;
    std::size_t count = 0;
    bool unclosedQuote = false;
};
LineWords splitWords(std::string_view line, bool quotedNames = false);

// The most candidates that a refusal of an ambiguous name lists.
inline constexpr std::size_t LISTED_CANDIDATES = 5;

// The stop of a name given in a stop field: the one named exactly so, else the one that
// the name search finds (StopFinder::find); none, or more than one, is refused with the
// reason, listing up to LISTED_CANDIDATES of them with their numbers.
std::variant<std::uint16_t, std::string> stopOfName(const StopFinder& stops, const StopNames& names,
                                                    std::string_view utf8Name);

// The stops that a line may give by their names, in double quotes; none without names.
struct NamedStops {
    const StopFinder* finder = nullptr;
    const StopNames* names = nullptr;

    bool any() const { return finder != nullptr && !finder->empty(); }
};

// Entries separated by blanks, each given whole as the keys typed into its field (readEntry):
// the values of the given fields in that order, or the first entry the form refuses. The
// stops are those of a network of highestStop stops; where the network has names, a stop
// may be given by its name in double quotes (stopOfName).
std::variant<std::array<EntryValue, QUERY_FIELD_COUNT>, LineRefusal> readEntries(
    std::string_view line, std::span<const QueryField> fields,
    std::uint16_t highestStop = HIGHEST_STOP, NamedStops named = {});

// A whole query on one line: origin, destination, the walking speed's keys ("1,5", "4",
// "0.8"), allowance, hour and minute, exactly as a traveller types them into the form; the
// stops by number, or by name in double quotes where the network has names.
std::variant<Query, LineRefusal> readQueryLine(std::string_view line,
                                               std::uint16_t highestStop = HIGHEST_STOP,
                                               NamedStops named = {});

}  // namespace jizdoplan
