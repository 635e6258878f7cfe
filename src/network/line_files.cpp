#include "network/line_files.hpp"

#include <array>
#include <string>

#include "core/day_minutes.hpp"
#include "network/data_reader.hpp"

namespace jizdoplan {

namespace {

constexpr std::int16_t SEGMENT_HEADER_MARK = 0;
constexpr std::int16_t PERIOD_HEADER_MARK = -1;
constexpr int MAX_RIDE_MINUTES = 255;
constexpr int NO_LINE = 0;                       // before the first header of a file
constexpr int LAST_PERIOD_HOUR = HOURS_PER_DAY;  // the end-of-day record's

// Where each period slot was last written, so that the rules on a line's periods, which
// can be tested only once both files are read, still name the record at fault.
struct PeriodOrigins {
    std::array<std::array<DataPlace, MAX_PERIODS + 1>, MAX_LINES + 1> place{};
    std::array<int, MAX_LINES + 1> slotsUsed{};  // the highest slot written per line
};

std::string lineText(int line) { return "linka " + std::to_string(line); }

std::string startText(std::uint16_t start) {
    const int minute = start % MINUTES_PER_HOUR;
    return std::to_string(start / MINUTES_PER_HOUR) + (minute < 10 ? ":0" : ":") +
           std::to_string(minute);
}

std::string placeText(const DataPlace& place) {
    return "záznam " + std::to_string(place.record) + " na " + std::to_string(place.line) + ":" +
           std::to_string(place.column);
}

void requireLineNumber(const DataReader& reader, const DataValue& value) {
    requireComplete(reader, value);
    if (value.value < 1 || value.value > MAX_LINES) {
        rejectData(reader.fileName(), value.place,
                   "číslo linky " + std::to_string(value.value) + " je mimo 1.." +
                       std::to_string(MAX_LINES));
    }
}

void requireStopNumber(const DataReader& reader, const DataValue& value) {
    if (value.value < 1 || value.value > MAX_STOPS) {
        rejectData(reader.fileName(), value.place,
                   "číslo zastávky " + std::to_string(value.value) + " je mimo 1.." +
                       std::to_string(MAX_STOPS));
    }
}

void requireHeaderSeen(const DataReader& reader, int line, const char* what) {
    if (line == NO_LINE) {
        rejectData(reader.fileName(), reader.recordPlace(),
                   std::string(what) + " před první hlavičkou linky");
    }
}

// Each line has one header per file. A second one would start the line's slots again over
// the first block's records, and its capacity would no longer count both blocks.
class LineHeaders {
public:
    void take(const DataReader& reader, int line) {
        const auto l = static_cast<std::size_t>(line);
        if (seen_[l]) {
            rejectData(reader.fileName(), reader.recordPlace(),
                       "linka " + std::to_string(line) + " má druhou hlavičku (první je " +
                           placeText(first_[l]) + ")");
        }
        seen_[l] = true;
        first_[l] = reader.recordPlace();
    }

private:
    std::array<bool, MAX_LINES + 1> seen_{};
    std::array<DataPlace, MAX_LINES + 1> first_{};
};

void requireInRange(const DataReader& reader, const DataValue& value, const char* what, int last) {
    if (value.value < 0 || value.value > last) {
        rejectData(reader.fileName(), value.place,
                   std::string(what) + " " + std::to_string(value.value) + " je mimo 0.." +
                       std::to_string(last));
    }
}

void loadSegments(Network& network, const std::filesystem::path& path) {
    DataReader reader(path);
    LineHeaders headers;
    int line = NO_LINE;
    int slot = 0;
    while (!reader.atEnd()) {
        reader.beginRecord();
        const DataValue first = reader.readValue();
        if (first.value == SEGMENT_HEADER_MARK) {
            const DataValue header = reader.readValue();
            requireLineNumber(reader, header);
            headers.take(reader, header.value);
            line = header.value;
            slot = 0;
            continue;
        }
        const DataValue other = reader.readValue();
        const DataValue minutes = reader.readValue();
        requireHeaderSeen(reader, line, "záznam úseku");
        requireComplete(reader, minutes);
        requireStopNumber(reader, first);
        requireStopNumber(reader, other);
        if (minutes.value < 0 || minutes.value > MAX_RIDE_MINUTES) {
            rejectData(reader.fileName(), minutes.place,
                       "doba jízdy " + std::to_string(minutes.value) + " minut je mimo 0.." +
                           std::to_string(MAX_RIDE_MINUTES));
        }
        if (slot == MAX_SEGMENTS) {
            rejectData(reader.fileName(), reader.recordPlace(),
                       lineText(line) + " má víc než " + std::to_string(MAX_SEGMENTS) + " úseků");
        }

        ++slot;
        network.setSegment(line, slot, first.value, other.value,
                           static_cast<std::uint8_t>(minutes.value));
    }
}

void loadPeriods(Network& network, const std::filesystem::path& path, PeriodOrigins& origins) {
    DataReader reader(path);
    LineHeaders headers;
    int line = NO_LINE;
    int slot = 1;
    while (!reader.atEnd()) {
        reader.beginRecord();
        const DataValue first = reader.readValue();
        if (first.value == PERIOD_HEADER_MARK) {
            const DataValue header = reader.readValue();
            requireLineNumber(reader, header);
            headers.take(reader, header.value);
            line = header.value;
            slot = 1;
            continue;
        }
        const DataValue minute = reader.readValue();
        const DataValue headway = reader.readValue();
        requireHeaderSeen(reader, line, "záznam období");
        requireComplete(reader, headway);
        requireInRange(reader, first, "hodina", LAST_PERIOD_HOUR);
        requireInRange(reader, minute, "minuta", LAST_MINUTE);
        if (slot > MAX_PERIODS) {
            rejectData(reader.fileName(), reader.recordPlace(),
                       lineText(line) + " má víc než " + std::to_string(MAX_PERIODS) +
                           " období (včetně záznamu konce dne)");
        }

        const auto l = static_cast<std::size_t>(line);
        const auto k = static_cast<std::size_t>(slot);
        const auto start =
            static_cast<std::uint16_t>(first.value * MINUTES_PER_HOUR + minute.value);
        network.setPeriod(line, slot, Period{start, headway.value});
        origins.place[l][k] = reader.recordPlace();
        if (slot > origins.slotsUsed[l]) {
            origins.slotsUsed[l] = slot;
        }
        ++slot;
    }
}

// The waiting-time lookup relies on these rules for every line that can be boarded, that
// is every line with segments: starts at 0:00, never goes back in time, closes with the
// end-of-day record, no negative headway, none so long that the search's times wrap.
void checkPeriods(const Network& network, const std::string& fileName,
                  const PeriodOrigins& origins) {
    for (std::size_t l = 1; l <= MAX_LINES; ++l) {
        if (network.segments()[l][1].stopA == 0) {
            continue;  // no segments: never boarded, its periods are never read
        }
        const int line = static_cast<int>(l);
        const int used = origins.slotsUsed[l];
        if (used == 0) {
            rejectFile(fileName, lineText(line) + " má úseky, ale žádná období");
        }
        const auto& periods = network.intervals()[l];
        for (std::size_t k = 1; k <= static_cast<std::size_t>(used); ++k) {
            const Period& period = periods[k];
            const DataPlace& place = origins.place[l][k];
            if (k == 1 && period.start != 0) {
                rejectData(fileName, place,
                           "první období linky " + std::to_string(line) + " začíná v " +
                               startText(period.start) + ", ne v 0:00");
            }
            if (k > 1 && period.start < periods[k - 1].start) {
                rejectData(fileName, place,
                           "období linky " + std::to_string(line) + " začíná v " +
                               startText(period.start) + ", dřív než předchozí v " +
                               startText(periods[k - 1].start));
            }
            if (period.headway < 0) {
                rejectData(fileName, place,
                           "záporný interval " + std::to_string(period.headway) + " u linky " +
                               std::to_string(line));
            }
            if (period.headway > MAX_HEADWAY) {
                rejectData(fileName, place,
                           "interval " + std::to_string(period.headway) + " u linky " +
                               std::to_string(line) + " je delší než " +
                               std::to_string(MAX_HEADWAY) + " minut");
            }
        }
        const Period& last = periods[static_cast<std::size_t>(used)];
        if (last.start != END_OF_DAY) {
            rejectData(fileName, origins.place[l][static_cast<std::size_t>(used)],
                       lineText(line) +
                           " nemá záznam konce dne 24:00 (její poslední období začíná v " +
                           startText(last.start) + ")");
        }
    }
}

}  // namespace

void loadLineFiles(Network& network, const std::filesystem::path& baseDir) {
    const std::filesystem::path dataDir = baseDir / "data";
    loadSegments(network, dataDir / "linky.txt");
    PeriodOrigins origins;
    const std::filesystem::path periodsPath = dataDir / "interval.txt";
    loadPeriods(network, periodsPath, origins);
    checkPeriods(network, periodsPath.string(), origins);
}

}  // namespace jizdoplan
