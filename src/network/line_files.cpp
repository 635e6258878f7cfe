#include "network/line_files.hpp"

#include <limits>
#include <string>
#include <vector>

#include "core/day_minutes.hpp"
#include "network/data_file.hpp"
#include "network/data_reader.hpp"

namespace jizdoplan {

namespace {

constexpr int MAX_RIDE_MINUTES = 255;
static_assert(MAX_RIDE_MINUTES <= std::numeric_limits<decltype(RideLink::minutes)>::max(),
              "a ride's minutes fit in the ride-time table");
constexpr int NO_LINE = 0;  // before the first header of a file

// Where each period slot was last written, so that the rules on a line's periods, which
// can be tested only once both files are read, still name the record at fault.
struct PeriodOrigins {
    explicit PeriodOrigins(const NetworkLimits& limits)
        : place(static_cast<std::size_t>(limits.lines) + 1,
                std::vector<DataPlace>(static_cast<std::size_t>(limits.periods) + 1)),
          slotsUsed(static_cast<std::size_t>(limits.lines) + 1) {}

    std::vector<std::vector<DataPlace>> place;  // [line][slot]
    std::vector<int> slotsUsed;                 // the highest slot written per line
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

void requireLineNumber(const DataReader& reader, const DataValue& value, int lines) {
    requireComplete(reader, value);
    if (value.value < 1 || value.value > lines) {
        rejectData(
            reader.fileName(), value.place,
            "číslo linky " + std::to_string(value.value) + " je mimo 1.." + std::to_string(lines));
    }
}

void requireStopNumber(const DataReader& reader, const DataValue& value, int stops) {
    if (value.value < 1 || value.value > stops) {
        rejectData(reader.fileName(), value.place,
                   "číslo zastávky " + std::to_string(value.value) + " je mimo 1.." +
                       std::to_string(stops));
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
    explicit LineHeaders(int lines)
        : seen_(static_cast<std::size_t>(lines) + 1), first_(static_cast<std::size_t>(lines) + 1) {}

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
    std::vector<bool> seen_;
    std::vector<DataPlace> first_;
};

void requireInRange(const DataReader& reader, const DataValue& value, const char* what, int last) {
    if (value.value < 0 || value.value > last) {
        rejectData(reader.fileName(), value.place,
                   std::string(what) + " " + std::to_string(value.value) + " je mimo 0.." +
                       std::to_string(last));
    }
}

// A line file is a run of blocks: a header of two integers (the file's mark, then a line
// number) opens a line's block, and each record of three integers after it fills the
// line's next slot, from 1 up to the file's capacity; the header names a line 1..lines.
struct LineBlockFormat {
    std::int16_t headerMark;
    const char* recordName;  // for a record before the first header
    int lines;
    int capacity;
    const char* overCapacity;  // after "linka <n> má víc než <capacity>"
};

// One three-integer record of a block, complete and under its line's header.
struct LineRecord {
    int line = NO_LINE;
    int slot = 0;
    DataPlace place;  // of the record's first integer
    DataValue first;
    DataValue second;
    DataValue third;
};

// Reads the blocks of a line file. For each record, check rejects what the file's model
// forbids in its fields, before the capacity is tested; store keeps the record.
template <typename Check, typename Store>
void readLineBlocks(const DataText& text, const LineBlockFormat& format, Check check, Store store) {
    DataReader reader(text);
    LineHeaders headers(format.lines);
    int line = NO_LINE;
    int slot = 0;
    while (!reader.atEnd()) {
        reader.beginRecord();
        const DataValue first = reader.readValue();
        if (first.value == format.headerMark) {
            const DataValue header = reader.readValue();
            requireLineNumber(reader, header, format.lines);
            headers.take(reader, header.value);
            line = header.value;
            slot = 0;
            continue;
        }
        const DataValue second = reader.readValue();
        const DataValue third = reader.readValue();
        requireHeaderSeen(reader, line, format.recordName);
        requireComplete(reader, third);
        const LineRecord record{line, slot + 1, reader.recordPlace(), first, second, third};
        check(reader, record);
        if (slot == format.capacity) {
            rejectData(reader.fileName(), record.place,
                       lineText(line) + " má víc než " + std::to_string(format.capacity) +
                           format.overCapacity);
        }
        ++slot;
        store(record);
    }
}

void loadSegments(Network& network, const DataText& text) {
    const NetworkLimits& limits = network.limits();
    const LineBlockFormat format{SEGMENT_HEADER_MARK, "záznam úseku", limits.lines, limits.segments,
                                 " úseků"};
    readLineBlocks(
        text, format,
        [stops = limits.stops](const DataReader& reader, const LineRecord& record) {
            requireStopNumber(reader, record.first, stops);
            requireStopNumber(reader, record.second, stops);
            const DataValue& minutes = record.third;
            if (minutes.value < 0 || minutes.value > MAX_RIDE_MINUTES) {
                rejectData(reader.fileName(), minutes.place,
                           "doba jízdy " + std::to_string(minutes.value) + " minut je mimo 0.." +
                               std::to_string(MAX_RIDE_MINUTES));
            }
        },
        [&network](const LineRecord& record) {
            network.setSegment(record.line, record.slot, record.first.value, record.second.value,
                               static_cast<std::uint8_t>(record.third.value));
        });
}

void loadPeriods(Network& network, const DataText& text, PeriodOrigins& origins) {
    const LineBlockFormat format{PERIOD_HEADER_MARK, "záznam období", network.limits().lines,
                                 network.limits().periods, " období (včetně záznamu konce dne)"};
    readLineBlocks(
        text, format,
        [](const DataReader& reader, const LineRecord& record) {
            requireInRange(reader, record.first, "hodina", END_OF_DAY_HOUR);
            requireInRange(reader, record.second, "minuta", LAST_MINUTE);
        },
        [&network, &origins](const LineRecord& record) {
            const auto l = static_cast<std::size_t>(record.line);
            const auto k = static_cast<std::size_t>(record.slot);
            const auto start = static_cast<std::uint16_t>(record.first.value * MINUTES_PER_HOUR +
                                                          record.second.value);
            network.setPeriod(record.line, record.slot,
                              Period{start, static_cast<std::int16_t>(record.third.value)});
            origins.place[l][k] = record.place;
            if (record.slot > origins.slotsUsed[l]) {
                origins.slotsUsed[l] = record.slot;
            }
        });
}

// The waiting-time lookup relies on these rules for every line that can be boarded, that
// is every line with segments: starts at 0:00, never goes back in time, closes with the
// end-of-day record, no negative headway, none so long that the search's times wrap.
void checkPeriods(const Network& network, const std::string& fileName,
                  const PeriodOrigins& origins) {
    const auto lines = static_cast<std::size_t>(network.limits().lines);
    for (std::size_t l = 1; l <= lines; ++l) {
        if (network.segments(static_cast<int>(l))[1].stopA == 0) {
            continue;  // no segments: never boarded, its periods are never read
        }
        const int line = static_cast<int>(l);
        const int used = origins.slotsUsed[l];
        if (used == 0) {
            rejectFile(fileName, lineText(line) + " má úseky, ale žádná období");
        }
        const auto periods = network.periods(static_cast<int>(l));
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

void loadPeriodsChecked(Network& network, const DataText& text) {
    PeriodOrigins origins(network.limits());
    loadPeriods(network, text, origins);
    checkPeriods(network, text.name, origins);
}

}  // namespace

void loadLineFiles(Network& network, const std::filesystem::path& baseDir) {
    // Each file is read only once the one before it has loaded, so a fault in the segments
    // is reported whatever the periods file is.
    loadSegments(network, readDataText(dataFilePath(baseDir, SEGMENTS_FILE)));
    loadPeriodsChecked(network, readDataText(dataFilePath(baseDir, PERIODS_FILE)));
}

void loadLineFiles(Network& network, const DataText& segments, const DataText& periods) {
    loadSegments(network, segments);
    loadPeriodsChecked(network, periods);
}

}  // namespace jizdoplan
