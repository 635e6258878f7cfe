#include "network/stop_coordinates.hpp"

#include <string>

#include "network/data_reader.hpp"

namespace jizdoplan {

StopCoordinates readStopCoordinates(const std::filesystem::path& baseDir) {
    DataReader reader(baseDir / "data" / "sourad.txt");
    StopCoordinates coords{};
    std::array<bool, MAX_STOPS + 1> listed{};
    // A record is read before the first end test.
    do {
        reader.beginRecord();
        const DataValue stop = reader.readValue();
        if (stop.missing) {
            rejectData(reader.fileName(), stop.place, "the file holds no record");
        }
        const std::int16_t x = reader.readInt();
        const DataValue y = reader.readValue();
        requireComplete(reader, y);
        if (stop.value < 1 || stop.value > MAX_STOPS) {
            rejectData(reader.fileName(), stop.place,
                       "stop number " + std::to_string(stop.value) + " is outside 1.." +
                           std::to_string(MAX_STOPS));
        }
        coords[static_cast<std::size_t>(stop.value)] = StopCoord{x, y.value};
        listed[static_cast<std::size_t>(stop.value)] = true;
    } while (!reader.atEnd());

    std::string unlisted;
    for (int stop = 1; stop <= MAX_STOPS; ++stop) {
        if (!listed[static_cast<std::size_t>(stop)]) {
            unlisted += (unlisted.empty() ? "" : ", ") + std::to_string(stop);
        }
    }
    if (!unlisted.empty()) {
        rejectFile(reader.fileName(), "no coordinates for stop(s) " + unlisted);
    }
    return coords;
}

}  // namespace jizdoplan
