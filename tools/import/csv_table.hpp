#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tools/import/feed_files.hpp"

namespace jizdoplan {

// The most columns a table is read with.
inline constexpr std::size_t MAX_CSV_COLUMNS = 10;
// The most rows of data a table may have, stop_times.txt's and any other's: with
// MAX_FEED_FILE_BYTES they bound what a feed's reading holds in memory.
inline constexpr std::size_t MAX_STOP_TIME_ROWS = 4'000'000;
inline constexpr std::size_t MAX_CSV_ROWS = 1'000'000;

struct CsvColumn {
    std::string_view name;
    bool required = true;
};

struct CsvRow {
    unsigned line = 0;               // in the file, from 1 (the header's)
    std::vector<std::string> cells;  // one per column asked for, "" where it is missing
};

struct CsvTable {
    std::string fileName;  // as the messages name it
    std::vector<CsvRow> rows;
    std::vector<bool> present;  // per column asked for: the header has it
};

// A GTFS table: a header naming the columns in any order, then one row a line (LF or CR
// LF), fields optionally quoted (a quote in a quoted field doubled), a UTF-8 byte-order
// mark before the header skipped, blank lines skipped, blanks around a field trimmed.
// Columns that are not asked for are ignored. The file is read in blocks and each row
// handed to `onRow` as it is read, after `onHeader` has had the columns the header has.
// Stops with EXIT_BAD_FEED on bytes that are not UTF-8 or a zero byte, a missing required
// column, a row that cannot be read or more than `mostRows` rows, naming the file and the
// line.
void readCsvRows(FeedStream& stream, std::span<const CsvColumn> columns, std::size_t mostRows,
                 const std::function<void(const std::vector<bool>& present)>& onHeader,
                 const std::function<void(CsvRow& row)>& onRow);

// The same table from its bytes, its rows kept.
CsvTable readCsvTable(const std::string& fileName, const std::string& bytes,
                      std::span<const CsvColumn> columns);

// The line of the first byte that is not part of well-formed UTF-8, or 0 when all are.
unsigned firstLineNotUtf8(std::string_view bytes);

}  // namespace jizdoplan
