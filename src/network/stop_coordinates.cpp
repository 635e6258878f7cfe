/*
 * Turns the text of the coordinate file into a table indexed by stop number and accepts it only
 * when every stop has had a record. The overload taking a directory merely loads the text; the
 * other does the parsing and names the file in its reports.
 */
#include "network/stop_coordinates.hpp"

#include <string>

#include "network/data_file.hpp"
#include "network/data_reader.hpp"

namespace jizdoplan {

StopCoordinates readStopCoordinates(const std::filesystem::path& baseDir) {
    return readStopCoordinates(readDataText(baseDir / "data" / "sourad.txt"));
}

StopCoordinates readStopCoordinates(const DataText& text) {
    DataReader reader(text);
    StopCoordinates coords{};
    // Kept apart from the coordinates because (0, 0) is both a valid position and the value of an
    // unfilled element.
    std::array<bool, MAX_STOPS + 1> listed{};
    // A record is read before the first end test.
    do {
        reader.beginRecord();
        const DataValue stop = reader.readValue();
        if (stop.missing) {
            rejectData(reader.fileName(), stop.place, "soubor neobsahuje žádný záznam");
        }
        const std::int16_t x = reader.readInt();
        const DataValue y = reader.readValue();
        requireComplete(reader, y);
        // Must precede the writes below: 61 would land past the end of both arrays.
        if (stop.value < 1 || stop.value > MAX_STOPS) {
            rejectData(reader.fileName(), stop.place,
                       "číslo zastávky " + std::to_string(stop.value) + " je mimo 1.." +
                           std::to_string(MAX_STOPS));
        }
        coords[static_cast<std::size_t>(stop.value)] = StopCoord{x, y.value};
        listed[static_cast<std::size_t>(stop.value)] = true;
    } while (!reader.atEnd());

    std::string unlisted;
    int unlistedCount = 0;
    // Gathers all the gaps before rejecting, so one report names them together: without stops 3
    // and 7 it ends in "3, 7".
    for (int stop = 1; stop <= MAX_STOPS; ++stop) {
        if (!listed[static_cast<std::size_t>(stop)]) {
            unlisted += (unlisted.empty() ? "" : ", ") + std::to_string(stop);
            ++unlistedCount;
        }
    }
    if (unlistedCount > 0) {
        rejectFile(reader.fileName(), std::string("chybí souřadnice ") +
                                          (unlistedCount == 1 ? "zastávky " : "zastávek ") +
                                          unlisted);
    }
    return coords;
}

}  // namespace jizdoplan
