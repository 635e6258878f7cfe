/*
 * Reads a line of query entries into values, or into a refusal that says which entry is wrong and
 * why. readEntries cuts the line with splitWords, replaces a quoted stop name by its number
 * through stopOfName and hands each entry to readEntry; the first fault ends the work.
 * readQueryLine does this for all six fields and builds the Query. The words are views into the
 * caller's line, while a refusal copies the text it quotes.
 */
#include "core/query_line.hpp"

#include <algorithm>
#include <utility>
#include <vector>

namespace jizdoplan {

namespace {

constexpr std::string_view BLANKS = " \t\n\v\f\r";
constexpr char QUOTE = '"';
constexpr std::string_view UNCLOSED_QUOTE = "uvozovky jména zastávky nejsou uzavřeny";
// The order must stay that of the enum: readEntries fills its slots by position in this list, and
// queryOf reads them by QueryField.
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

LineWords splitWords(std::string_view line, bool quotedNames) {
    LineWords split;
    for (std::size_t start = line.find_first_not_of(BLANKS); start != std::string_view::npos;) {
        // npos is the largest size, so min turns "no blank left" into the end of the line.
        std::size_t end = std::min(line.find_first_of(BLANKS, start), line.size());
        if (quotedNames && line[start] == QUOTE) {
            const std::size_t closing = line.find(QUOTE, start + 1);
            split.unclosedQuote = split.unclosedQuote || closing == std::string_view::npos;
            // The word ends right after the closing quote even if no blank follows: "Most"5 is cut
            // into "Most" and 5.
            end = closing == std::string_view::npos ? line.size() : closing + 1;
        }
        // Words beyond the array are counted but not stored, so count has to be checked before
        // words is indexed by it.
        if (split.count < split.words.size()) {
            split.words[split.count] = line.substr(start, end - start);
        }
        ++split.count;
        start = line.find_first_not_of(BLANKS, end);
    }
    return split;
}

std::variant<std::uint16_t, std::string> stopOfName(const StopFinder& stops, const StopNames& names,
                                                    std::string_view utf8Name) {
    // The exact name goes first so that a stop "Most" can be given beside a "Most u školy"; the
    // search alone would find both and the name would be refused as ambiguous.
    std::vector<std::uint16_t> found = stops.namedExactly(utf8Name);
    if (found.empty()) {
        found = stops.find(utf8Name);
    }
    if (found.size() == 1) {
        return found.front();
    }
    if (found.empty()) {
        return std::string("žádná zastávka se tak nejmenuje");
    }
    std::string reason = "jménu odpovídá více zastávek (" + std::to_string(found.size()) + "): ";
    for (std::size_t i = 0; i < found.size() && i < LISTED_CANDIDATES; ++i) {
        reason += (i == 0 ? "" : ", ") + std::to_string(found[i]) + " " + names.of(found[i]);
    }
    // With seven matches, five are listed and the tail says that there are more.
    return found.size() > LISTED_CANDIDATES ? reason + " a další" : reason;
}

std::variant<std::array<EntryValue, QUERY_FIELD_COUNT>, LineRefusal> readEntries(
    std::string_view line, std::span<const QueryField> fields, std::uint16_t highestStop,
    NamedStops named) {
    // Without names a quote is an ordinary character, which readEntry then refuses as a key not
    // taken.
    const auto [words, count, unclosedQuote] = splitWords(line, named.any());
    // A quote left open runs to the end of the line: its word is the last one, and the
    // entry it stands for is refused.
    if (unclosedQuote && count <= fields.size()) {
        // The open quote itself made a word, so count is at least 1 and count - 1 is a valid
        // index.
        const FieldRule& rule = FIELD_RULES[fields[count - 1]];
        return LineRefusal{rule.name, rule.title, std::string(words[count - 1]),
                           std::string(UNCLOSED_QUOTE)};
    }
    if (unclosedQuote) {
        // The quote opened beyond the last field, so there is no entry to name and the whole line
        // is reported.
        return LineRefusal{"line", "řádek", std::string(line), std::string(UNCLOSED_QUOTE)};
    }
    if (count != fields.size()) {
        return LineRefusal{"line", "řádek", std::string(line),
                           "počet údajů je " + std::to_string(count) + ", má být " +
                               std::to_string(fields.size()) + " (" + fieldTitles(fields) + ")"};
    }
    std::array<EntryValue, QUERY_FIELD_COUNT> values;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const FieldRule& rule = FIELD_RULES[fields[i]];
        std::string_view entry = words[i];
        // Declared outside the branch because entry may view it until the end of this round.
        std::string number;
        if (named.any() && (fields[i] == ORIGIN || fields[i] == DESTINATION) &&
            entry.starts_with(QUOTE)) {
            // Open quotes were refused above, so the word has a quote at both ends. An empty name
            // between them matches each named stop in the search, and is ambiguous when there are
            // several.
            entry = entry.substr(1, entry.size() - 2);
            const auto stop = stopOfName(*named.finder, *named.names, entry);
            if (const auto* reason = std::get_if<std::string>(&stop)) {
                return LineRefusal{rule.name, rule.title, std::string(entry), *reason};
            }
            // The stop's number, judged as if it had been typed.
            number = std::to_string(std::get<std::uint16_t>(stop));
            entry = number;
        }
        const EntryOutcome outcome = readEntry(fields[i], entry, highestStop);
        if (const auto* fault = std::get_if<EntryFault>(&outcome)) {
            return LineRefusal{rule.name, rule.title, std::string(entry),
                               faultText(fields[i], *fault, highestStop)};
        }
        // Slot i belongs to fields[i]; slots past the given fields keep their default value, a
        // zero whole number.
        values[i] = std::get<EntryValue>(outcome);
    }
    return values;
}

std::variant<Query, LineRefusal> readQueryLine(std::string_view line, std::uint16_t highestStop,
                                               NamedStops named) {
    auto entries = readEntries(line, ALL_FIELDS, highestStop, named);
    if (auto* refusal = std::get_if<LineRefusal>(&entries)) {
        return std::move(*refusal);
    }
    return queryOf(std::get<0>(entries));
}

}  // namespace jizdoplan
