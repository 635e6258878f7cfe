/*
 * Turns the raw bytes of one table into rows of cells in the order the caller asked for. The bytes
 * are checked as UTF-8 before the parser sees them, so what lands in a cell comes from well-formed
 * text. The header is then matched against the wanted names, and each row is moved out of one
 * reused cell buffer into the table. Parser exceptions are translated into refusals that name the
 * file and, where a row is at fault, its line.
 */
#include "tools/import/csv_table.hpp"

#include <array>
#include <cstdint>
#include <tuple>

#include "tools/import/import_failure.hpp"

// The parser's reading thread would only pay for files far larger than any feed's.
#define CSV_IO_NO_THREAD
#include <libfccp/csv.h>

namespace jizdoplan {

namespace {

// A line that holds nothing is no row; the parser calls such lines comments.
struct BlankLinesSkipped {
    // Blanks are skipped up to the terminating zero, so a line of spaces and tabs counts as empty
    // while a line of bare commas is still a row.
    static bool isBlank(const char* line) {
        while (*line == ' ' || *line == '\t') {
            ++line;
        }
        return *line == '\0';
    }
    // NOLINTNEXTLINE(readability-identifier-naming): the parser's name for it
    static bool is_comment(const char* line) { return isBlank(line); }
};

using Reader =
    io::CSVReader<MAX_CSV_COLUMNS, io::trim_chars<' ', '\t'>, io::double_quote_escape<',', '"'>,
                  io::throw_on_overflow, BlankLinesSkipped>;
using Cells = std::array<std::string, MAX_CSV_COLUMNS>;

// Length of the sequence a lead byte announces, or 0 for a byte that cannot start one:
// continuation bytes 0x80 to 0xBF, 0xC0 and 0xC1 (overlong by nature) and anything from 0xF5 up.
std::size_t sequenceLength(unsigned char lead) {
    if (lead < 0x80) {
        return 1;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        return 2;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        return 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        return 4;
    }
    return 0;
}

// Whether the continuation bytes after the lead make a well-formed sequence: no overlong
// form, no surrogate, nothing above U+10FFFF.
bool wellFormed(std::string_view bytes, std::size_t at, std::size_t length) {
    // A sequence cut off by the end of the text must be caught here, before the bytes after the
    // lead are read.
    if (at + length > bytes.size()) {
        return false;
    }
    const auto lead = static_cast<unsigned char>(bytes[at]);
    for (std::size_t k = 1; k < length; ++k) {
        if ((static_cast<unsigned char>(bytes[at + k]) & 0xC0) != 0x80) {
            return false;
        }
    }
    // Two-byte sequences are settled already, since their overlong leads got length 0.
    if (length < 3) {
        return true;
    }
    const auto second = static_cast<unsigned char>(bytes[at + 1]);
    switch (lead) {
        // The second byte decides these cases: E0 9F BF would be U+07FF, which fits in two bytes,
        // ED A0 80 is the surrogate U+D800, and F4 90 80 80 would be U+110000.
        case 0xE0:
            return second >= 0xA0;
        case 0xED:
            return second <= 0x9F;
        case 0xF0:
            return second >= 0x90;
        case 0xF4:
            return second <= 0x8F;
        default:
            return true;
    }
}

}  // namespace

unsigned firstLineNotUtf8(std::string_view bytes) {
    unsigned line = 1;
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t length = sequenceLength(static_cast<unsigned char>(bytes[at]));
        if (length == 0 || !wellFormed(bytes, at, length)) {
            return line;
        }
        if (bytes[at] == '\n') {
            ++line;
        }
        at += length;
    }
    return 0;
}

CsvTable readCsvTable(const std::string& fileName, const std::string& bytes,
                      std::span<const CsvColumn> columns) {
    if (const unsigned line = firstLineNotUtf8(bytes); line != 0) {
        refuseFeed(fileName + ":" + std::to_string(line) + ": bajty, které nejsou UTF-8");
    }
    // The parser always reads MAX_CSV_COLUMNS columns; names no header holds fill the rest.
    Cells names;
    // The caller may pass at most MAX_CSV_COLUMNS columns, because the loops below index the
    // fixed-size cells by column.
    for (std::size_t k = 0; k < names.size(); ++k) {
        names[k] =
            k < columns.size() ? std::string(columns[k].name) : "\x01unused" + std::to_string(k);
    }
    Reader reader(fileName, bytes.data(), bytes.data() + bytes.size());
    // Asks the reader at the time of the call, so a handler gets the line at which parsing
    // stopped.
    const auto where = [&] { return fileName + ":" + std::to_string(reader.get_file_line()); };
    CsvTable table{fileName, {}, {}};
    try {
        std::apply(
            [&](const auto&... name) {
                // Missing columns are tolerated here so that the loop below can tell required ones
                // from optional ones.
                reader.read_header(io::ignore_extra_column | io::ignore_missing_column, name...);
            },
            names);
        for (const CsvColumn& column : columns) {
            const bool present = reader.has_column(std::string(column.name));
            if (column.required && !present) {
                refuseFeed(fileName + ": chybí sloupec " + std::string(column.name));
            }
            table.present.push_back(present);
        }
        Cells cells;
        while (std::apply([&](auto&... cell) { return reader.read_row(cell...); }, cells)) {
            CsvRow row{reader.get_file_line(), {}};
            for (std::size_t k = 0; k < columns.size(); ++k) {
                // The parser leaves the cell of an absent column untouched, so an empty string is
                // stored explicitly. Cells thus keep the positions of the requested columns.
                row.cells.push_back(table.present[k] ? std::move(cells[k]) : std::string());
            }
            table.rows.push_back(std::move(row));
        }
    } catch (const io::error::header_missing&) {
        refuseFeed(fileName + ": soubor nemá záhlaví se jmény sloupců");
    } catch (const io::error::duplicated_column_in_header& error) {
        refuseFeed(where() + ": sloupec " + error.column_name + " je v záhlaví dvakrát");
    } catch (const io::error::too_few_columns&) {
        refuseFeed(where() + ": řádek má méně polí než záhlaví");
    } catch (const io::error::too_many_columns&) {
        refuseFeed(where() + ": řádek má více polí než záhlaví");
    } catch (const io::error::escaped_string_not_closed&) {
        refuseFeed(where() + ": pole v uvozovkách není uzavřeno na témže řádku");
    } catch (const io::error::base&) {
        // The base class has to come last, or it would take the errors that have their own message
        // above.
        refuseFeed(where() + ": řádek nelze přečíst");
    }
    return table;
}

}  // namespace jizdoplan
