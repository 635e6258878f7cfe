/*
 * Settles how many stops and lines a network may have, from an optional two-number file. The path
 * overload falls back to the original limits only when there is no file; otherwise the text
 * overload takes the two counts in order, each through the same check, and refuses a third number.
 */
#include "network/network_size_file.hpp"

#include <optional>
#include <string>

#include "core/run_time_error.hpp"
#include "network/data_file.hpp"
#include "network/data_reader.hpp"

namespace jizdoplan {

namespace {

// Absence is tested before the range, because a missing number has no value worth reporting. The
// returned count is within 1..most, which relies on rejectData not returning.
int requireCount(const DataReader& reader, const DataValue& value, const char* what, int most,
                 const char* missing) {
    if (value.missing) {
        rejectData(reader.fileName(), value.place, missing);
    }
    if (value.value < 1 || value.value > most) {
        rejectData(reader.fileName(), value.place,
                   std::string(what) + " " + std::to_string(value.value) + " je mimo 1.." +
                       std::to_string(most));
    }
    return value.value;
}

}  // namespace

NetworkLimits readNetworkLimits(const std::filesystem::path& baseDir) {
    const std::optional<DataText> text = readOptionalDataText(dataFilePath(baseDir, SIZE_FILE));
    return text ? readNetworkLimits(*text) : ORIGINAL_LIMITS;
}

NetworkLimits readNetworkLimits(const DataText& text) {
    // The file says one thing: whatever else is in it, a stray word among it, is bad data.
    DataReader reader(text, ERR_BAD_DATA);
    reader.beginRecord();
    const int stops = requireCount(reader, reader.readWideValue(), "počet zastávek",
                                   MOST_DECLARED_STOPS, "chybí počet zastávek a linek");
    const int lines = requireCount(reader, reader.readWideValue(), "počet linek",
                                   MOST_DECLARED_LINES, "za počtem zastávek chybí počet linek");
    // With "40 12 7" the counts are 40 and 12, and the 7 is read only so that the report can show
    // it and its place.
    if (!reader.atEnd()) {
        const DataValue extra = reader.readWideValue();
        rejectData(reader.fileName(), extra.place,
                   "číslo " + std::to_string(extra.value) +
                       " je navíc: soubor uvádí jen počet zastávek a počet linek");
    }
    return declaredLimits(stops, lines);
}

}  // namespace jizdoplan
