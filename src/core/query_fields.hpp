#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "core/query.hpp"

namespace jizdoplan {

// The six entries of a query in the order of entry: the walking allowance, on the form's
// third row, comes before the time on its second.
enum QueryField : std::size_t {
    ORIGIN,
    DESTINATION,
    WALK_SPEED,
    WALK_ALLOWANCE,
    HOUR,
    MINUTE,
    QUERY_FIELD_COUNT
};

// How one entry is typed.
struct FieldRule {
    std::string_view name;     // how scripts call the entry: "origin", "speed", ...
    std::string_view title;    // how messages call it, in Czech (UTF-8)
    std::uint8_t maxKeys;      // an entry of this many keys ends without Enter
    std::uint8_t windowWidth;  // cells of the form's input window, more than maxKeys
    bool takesSeparators;      // "," and "." besides the digits (the walking speed)
};

inline constexpr std::array<FieldRule, QUERY_FIELD_COUNT> FIELD_RULES = {{
    {"origin", "nástupní zastávka", 4, 5, false},
    {"destination", "výstupní zastávka", 4, 5, false},
    {"speed", "rychlost chůze", 5, 7, true},
    {"allowance", "nejdelší chůze", 3, 4, false},
    {"hour", "hodina nástupu", 2, 3, false},
    {"minute", "minuta nástupu", 2, 3, false},
}};

inline constexpr std::uint8_t ENTER_KEY = 13;
inline constexpr std::size_t LONGEST_ENTRY = 5;  // the most keys of any field

// What one key typed into a field does to the attempt at an entry.
enum class KeyStep : std::uint8_t {
    taken,       // one more key of the entry
    entryFull,   // the entry's last key: the field holds no more
    entryEnded,  // Enter, which is no part of the entry
    refused,     // a key the field does not take
};

// The step of the key typed at position (from 0) of an attempt.
KeyStep stepOfKey(QueryField field, std::size_t position, std::uint8_t key);

// Why an entry is refused.
enum class EntryFault : std::uint8_t {
    keyNotTaken,     // a key the field does not take
    noLeadingDigit,  // Enter first, or a speed that begins with a separator
    outOfRange,
    tooManyKeys,  // given whole, more keys than the field holds; the rest would go on into
                  // the next field
};

// An accepted entry's value: the walking speed as a real number, the other entries as
// whole numbers.
using EntryValue = std::variant<std::uint16_t, double>;
using EntryOutcome = std::variant<EntryValue, EntryFault>;

// The value of the keys of one finished attempt (the Enter that ended it left out). The
// stops are those of a network of highestStop stops, 1..highestStop; a stop field holds
// four keys, enough for any network's stops.
EntryOutcome valueOfEntry(QueryField field, std::string_view entry,
                          std::uint16_t highestStop = HIGHEST_STOP);

// An entry given whole, as the keys typed into the field one after the other, with Enter
// after them when they are fewer than the field holds.
EntryOutcome readEntry(QueryField field, std::string_view keys,
                       std::uint16_t highestStop = HIGHEST_STOP);

// The reason for a refusal, for messages (Czech, UTF-8).
std::string faultText(QueryField field, EntryFault fault, std::uint16_t highestStop = HIGHEST_STOP);

// The query of six accepted entries, in the order of entry.
Query queryOf(const std::array<EntryValue, QUERY_FIELD_COUNT>& entries);

// A whole-number entry (digits only) in unsigned 16-bit arithmetic, leading zeros allowed.
std::uint16_t wholeNumberValue(std::string_view digits);

// A walking-speed entry of digits with "," or "." as the decimal separator; separators
// after the first change nothing. The k-th decimal is divided by e^(k ln 10).
double walkSpeedValue(std::string_view entry);

}  // namespace jizdoplan
