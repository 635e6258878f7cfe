#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace jizdoplan {

// The most columns a table is read with.
inline constexpr std::size_t MAX_CSV_COLUMNS = 10;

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
// Columns that are not asked for are ignored. Stops with EXIT_BAD_FEED on bytes that are
// not UTF-8, a missing required column or a row that cannot be read, naming the file and
// the line.
CsvTable readCsvTable(const std::string& fileName, const std::string& bytes,
                      std::span<const CsvColumn> columns);

// The line of the first byte that is not part of well-formed UTF-8, or 0 when all are.
unsigned firstLineNotUtf8(std::string_view bytes);

}  // namespace jizdoplan
