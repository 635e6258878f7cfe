/*
 * Judges the keys typed into a field of the query form and turns accepted entries into a Query.
 * stepOfKey rules on a single key and valueOfEntry on a finished attempt; readEntry runs a whole
 * string through the first and then the second, so both ways of entry meet the same rules. queryOf
 * comes last and relies on each value having the type that valueOfEntry gives its field. Nothing
 * is kept between calls.
 */
#include "core/query_fields.hpp"

#include <cmath>

#include "core/day_minutes.hpp"

namespace jizdoplan {

namespace {

bool isDigit(std::uint8_t key) { return key >= '0' && key <= '9'; }
bool isSeparator(std::uint8_t key) { return key == ',' || key == '.'; }

struct WholeRange {
    std::uint16_t lowest;
    std::uint16_t highest;
};

// WALK_SPEED would fall into the default and get the range of the minutes, so both callers deal
// with the speed before they ask.
WholeRange wholeRange(QueryField field, std::uint16_t highestStop) {
    switch (field) {
        case ORIGIN:
        case DESTINATION:
            return {LOWEST_STOP, highestStop};
        case WALK_ALLOWANCE:
            return {0, LONGEST_WALK_ALLOWANCE};
        case HOUR:
            return {0, LAST_HOUR};
        default:
            return {0, LAST_MINUTE};
    }
}

std::string rangeText(QueryField field, std::uint16_t highestStop) {
    if (field == WALK_SPEED) {
        return "musí být větší než 0 a menší než " + std::to_string(static_cast<int>(FASTEST_WALK));
    }
    const WholeRange range = wholeRange(field, highestStop);
    return "musí být " + std::to_string(range.lowest) + " až " + std::to_string(range.highest);
}

}  // namespace

KeyStep stepOfKey(QueryField field, std::size_t position, std::uint8_t key) {
    const FieldRule& rule = FIELD_RULES[field];
    if (key == ENTER_KEY) {
        return KeyStep::entryEnded;
    }
    if (!isDigit(key) && !(rule.takesSeparators && isSeparator(key))) {
        return KeyStep::refused;
    }
    // Positions count from 0: an hour, with maxKeys 2, is full at position 1.
    return position + 1 == rule.maxKeys ? KeyStep::entryFull : KeyStep::taken;
}

EntryOutcome valueOfEntry(QueryField field, std::string_view entry, std::uint16_t highestStop) {
    // The digit test matters for the speed, where ",5" holds only keys that the field takes.
    if (entry.empty() || !isDigit(static_cast<std::uint8_t>(entry.front()))) {
        return EntryFault::noLeadingDigit;
    }
    if (field == WALK_SPEED) {
        const double speed = walkSpeedValue(entry);
        // Both ends are excluded: "0,0" and "30" are refused, "29,9" passes.
        if (speed > 0.0 && speed < FASTEST_WALK) {
            return EntryValue{speed};
        }
        return EntryFault::outOfRange;
    }
    const std::uint16_t value = wholeNumberValue(entry);
    const WholeRange range = wholeRange(field, highestStop);
    if (value >= range.lowest && value <= range.highest) {
        return EntryValue{value};
    }
    return EntryFault::outOfRange;
}

EntryOutcome readEntry(QueryField field, std::string_view keys, std::uint16_t highestStop) {
    for (std::size_t p = 0; p < keys.size(); ++p) {
        switch (stepOfKey(field, p, static_cast<std::uint8_t>(keys[p]))) {
            case KeyStep::taken:
                break;
            case KeyStep::refused:
                return EntryFault::keyNotTaken;
            case KeyStep::entryEnded:
                // The Enter is cut off before the entry is judged. Enter alone leaves an empty
                // entry, refused as noLeadingDigit.
                return p + 1 == keys.size() ? valueOfEntry(field, keys.substr(0, p), highestStop)
                                            : EntryFault::tooManyKeys;
            case KeyStep::entryFull:
                // A full field ends its entry by itself, so for an hour "123" is refused at the 2,
                // and so is "12" followed by Enter.
                return p + 1 == keys.size() ? valueOfEntry(field, keys, highestStop)
                                            : EntryFault::tooManyKeys;
        }
    }
    // The keys ran out before the field was full and without an Enter: the end of the string ends
    // the entry.
    return valueOfEntry(field, keys, highestStop);
}

std::string faultText(QueryField field, EntryFault fault, std::uint16_t highestStop) {
    switch (fault) {
        case EntryFault::keyNotTaken:
            return FIELD_RULES[field].takesSeparators ? "bere jen číslice, čárku a tečku"
                                                      : "bere jen číslice";
        case EntryFault::noLeadingDigit:
            return "musí začínat číslicí";
        case EntryFault::outOfRange:
            return rangeText(field, highestStop);
        case EntryFault::tooManyKeys: {
            const int most = FIELD_RULES[field].maxKeys;
            // Czech counts 2 to 4 with "znaky" and 5 with "znaků".
            return "pole pojme nejvýš " + std::to_string(most) + (most < 5 ? " znaky" : " znaků");
        }
    }
    return {};
}

Query queryOf(const std::array<EntryValue, QUERY_FIELD_COUNT>& entries) {
    // std::get throws std::bad_variant_access if a slot holds the other type.
    const auto whole = [&](QueryField field) { return std::get<std::uint16_t>(entries[field]); };
    Query query;
    query.origin = whole(ORIGIN);
    query.destination = whole(DESTINATION);
    query.walkSpeed = std::get<double>(entries[WALK_SPEED]);
    query.walkAllowance = whole(WALK_ALLOWANCE);
    // 7 and 5 give 7 * 60 + 5 = 425.
    query.departure = static_cast<std::uint16_t>(whole(HOUR) * MINUTES_PER_HOUR + whole(MINUTE));
    return query;
}

std::uint16_t wholeNumberValue(std::string_view digits) {
    std::uint16_t value = 0;
    for (const char digit : digits) {
        // The cast wraps modulo 65536, so "65537" would give 1. Entries that came through
        // readEntry have at most four digits here, thus at most 9999.
        value = static_cast<std::uint16_t>(value * 10 + (digit - '0'));
    }
    return value;
}

double walkSpeedValue(std::string_view entry) {
    double value = 0.0;
    int k = 1;
    bool separatorSeen = false;
    for (const char ch : entry) {
        const auto key = static_cast<std::uint8_t>(ch);
        if (isSeparator(key)) {
            separatorSeen = true;
        } else if (!separatorSeen) {
            value = value * 10 + (key - '0');
        } else {
            // For "1,25" the value goes from 1 to 1 + 2/10 and then to that + 5/100. The divisor
            // comes from exp and log, so the last bits may differ from those of a parsed decimal
            // literal.
            value = value + (key - '0') / std::exp(k * std::log(10.0));
            ++k;
        }
    }
    return value;
}

}  // namespace jizdoplan
