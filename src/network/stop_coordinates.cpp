/*
 * Builds a table of stop positions indexed by stop number from records that may come in any order.
 * One loop reads and checks each record before storing it, marking the stop as listed. A second
 * pass then gathers the stops left unmarked into a single report, so the table is returned only
 * when each stop from 1 to the limit has a position.
 */
#include "network/stop_coordinates.hpp"

#include <string>

#include "network/data_file.hpp"
#include "network/data_reader.hpp"

namespace jizdoplan {

namespace {

// As many stops as the original format can leave out, so that its report lists them all;
// a larger network's names its first ones and counts the rest.
constexpr int MOST_NAMED_UNLISTED = ORIGINAL_LIMITS.stops;

void requireMetres(const DataReader& reader, const DataValue& value, const char* axis) {
    if (value.value < 0 || value.value > MOST_METRES) {
        rejectData(reader.fileName(), value.place,
                   std::string("souřadnice ") + axis + " " + std::to_string(value.value) +
                       " je mimo 0.." + std::to_string(MOST_METRES));
    }
}

}  // namespace

StopCoordinates readStopCoordinates(const std::filesystem::path& baseDir,
                                    const NetworkLimits& limits) {
    return readStopCoordinates(readDataText(dataFilePath(baseDir, COORDINATES_FILE)), limits);
}

StopCoordinates readStopCoordinates(const DataText& text, const NetworkLimits& limits) {
    DataReader reader(text);
    // One element more than there are stops, so that a stop number is its own index. Element 0
    // stays at 0, 0.
    const auto entries = static_cast<std::size_t>(limits.stops) + 1;
    StopCoordinates coords(entries);
    // Kept apart from the coordinates, since 0, 0 is a valid position and could not mark a stop as
    // unlisted.
    std::vector<bool> listed(entries);
    const bool metres = limits.coordinates == CoordinateUnit::METRES;
    // A record is read before the first end test.
    do {
        reader.beginRecord();
        const DataValue stop = reader.readValue();
        if (stop.missing) {
            rejectData(reader.fileName(), stop.place, "soubor neobsahuje žádný záznam");
        }
        const DataValue x = metres ? reader.readWideValue() : reader.readValue();
        const DataValue y = metres ? reader.readWideValue() : reader.readValue();
        // y comes last, so a record cut short after the stop or after x shows here too. This goes
        // before the range checks, which would otherwise judge a missing number by its value.
        requireComplete(reader, y);
        // Guards the two writes below, which use the number as an index unchecked.
        if (stop.value < 1 || stop.value > limits.stops) {
            rejectData(reader.fileName(), stop.place,
                       "číslo zastávky " + std::to_string(stop.value) + " je mimo 1.." +
                           std::to_string(limits.stops));
        }
        if (metres) {
            requireMetres(reader, x, "x");
            requireMetres(reader, y, "y");
        }
        coords[static_cast<std::size_t>(stop.value)] = StopCoord{x.value, y.value};
        listed[static_cast<std::size_t>(stop.value)] = true;
    } while (!reader.atEnd());

    std::string unlisted;
    int unlistedCount = 0;
    for (int stop = 1; stop <= limits.stops; ++stop) {
        if (!listed[static_cast<std::size_t>(stop)]) {
            // Past the cap only the count grows. Stops 3 and 7 unlisted give "3, 7"; five more
            // than the cap give the capped list and a tail that counts 5.
            if (unlistedCount < MOST_NAMED_UNLISTED) {
                unlisted += (unlisted.empty() ? "" : ", ") + std::to_string(stop);
            }
            ++unlistedCount;
        }
    }
    if (unlistedCount > MOST_NAMED_UNLISTED) {
        unlisted += " a " + std::to_string(unlistedCount - MOST_NAMED_UNLISTED) + " dalších";
    }
    if (unlistedCount > 0) {
        rejectFile(reader.fileName(), std::string("chybí souřadnice ") +
                                          (unlistedCount == 1 ? "zastávky " : "zastávek ") +
                                          unlisted);
    }
    return coords;
}

}  // namespace jizdoplan
