#include "tools/import/csv_table.hpp"

#include <array>
#include <cstdint>
#include <tuple>

#include "core/shown_bytes.hpp"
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

// Well-formed UTF-8 (no overlong form, no surrogate, nothing above U+10FFFF), checked a
// byte at a time, so that a sequence may span two blocks of a file.
class Utf8Check {
public:
    // False at the first byte that is no part of well-formed UTF-8.
    bool take(unsigned char byte) {
        if (pending_ > 0) {
            if ((byte & 0xC0U) != 0x80U || !secondFits(byte)) {
                return false;
            }
            lead_ = 0;
            --pending_;
            return true;
        }
        if (byte < 0x80) {
            line_ += byte == '\n' ? 1 : 0;
            return true;
        }
        if (byte >= 0xC2 && byte <= 0xDF) {
            pending_ = 1;
        } else if (byte >= 0xE0 && byte <= 0xEF) {
            pending_ = 2;
        } else if (byte >= 0xF0 && byte <= 0xF4) {
            pending_ = 3;
        } else {
            return false;
        }
        lead_ = byte;
        return true;
    }
    bool complete() const { return pending_ == 0; }
    unsigned line() const { return line_; }

private:
    // The byte after a lead whose second byte is narrowed: E0 and F0 begin no overlong
    // form, ED no surrogate, F4 nothing above U+10FFFF.
    bool secondFits(unsigned char byte) const {
        switch (lead_) {
            case 0xE0:
                return byte >= 0xA0;
            case 0xED:
                return byte <= 0x9F;
            case 0xF0:
                return byte >= 0x90;
            case 0xF4:
                return byte <= 0x8F;
            default:
                return true;
        }
    }
    unsigned line_ = 1;
    int pending_ = 0;
    unsigned char lead_ = 0;  // while its second byte is to come
};

// The parser's source of bytes: the feed file's, each checked on its way.
class CheckedSource : public io::ByteSourceBase {
public:
    explicit CheckedSource(FeedStream& stream) : stream_(stream) {}

    int read(char* buffer, int size) override {
        const std::size_t got = stream_.read(buffer, static_cast<std::size_t>(size));
        for (std::size_t k = 0; k < got; ++k) {
            if (buffer[k] == '\0') {
                refuseFeed(where() + ": bajt 0, který do textu nepatří");
            }
            if (!check_.take(static_cast<unsigned char>(buffer[k]))) {
                refuseNotUtf8();
            }
        }
        if (got < static_cast<std::size_t>(size) && !check_.complete()) {
            refuseNotUtf8();  // the file ends inside a character
        }
        return static_cast<int>(got);
    }

private:
    std::string where() const {
        return shownName(stream_.name()) + ":" + std::to_string(check_.line());
    }
    [[noreturn]] void refuseNotUtf8() const { refuseFeed(where() + ": bajty, které nejsou UTF-8"); }

    FeedStream& stream_;
    Utf8Check check_;
};

}  // namespace

unsigned firstLineNotUtf8(std::string_view bytes) {
    Utf8Check check;
    for (const char byte : bytes) {
        if (!check.take(static_cast<unsigned char>(byte))) {
            return check.line();
        }
    }
    return check.complete() ? 0 : check.line();
}

void readCsvRows(FeedStream& stream, std::span<const CsvColumn> columns, std::size_t mostRows,
                 const std::function<void(const std::vector<bool>& present)>& onHeader,
                 const std::function<void(CsvRow& row)>& onRow) {
    const std::string fileName = shownName(stream.name());
    // The parser always reads MAX_CSV_COLUMNS columns; names no header can hold (a byte that
    // is no UTF-8, which the reading refuses) fill the rest.
    Cells names;
    for (std::size_t k = 0; k < names.size(); ++k) {
        names[k] =
            k < columns.size() ? std::string(columns[k].name) : "\xFFunused" + std::to_string(k);
    }
    Reader reader(stream.name(), std::make_unique<CheckedSource>(stream));
    const auto where = [&] { return fileName + ":" + std::to_string(reader.get_file_line()); };
    try {
        std::apply(
            [&](const auto&... name) {
                reader.read_header(io::ignore_extra_column | io::ignore_missing_column, name...);
            },
            names);
        std::vector<bool> present;
        for (const CsvColumn& column : columns) {
            const bool has = reader.has_column(std::string(column.name));
            if (column.required && !has) {
                refuseFeed(fileName + ": chybí sloupec " + std::string(column.name));
            }
            present.push_back(has);
        }
        onHeader(present);
        Cells cells;
        std::size_t count = 0;
        CsvRow row;
        while (std::apply([&](auto&... cell) { return reader.read_row(cell...); }, cells)) {
            if (++count > mostRows) {
                refuseFeed(where() + ": soubor má víc než " + std::to_string(mostRows) +
                           " řádků dat, víc jich soubor jízdního řádu mít nesmí");
            }
            row.line = reader.get_file_line();
            row.cells.resize(columns.size());
            for (std::size_t k = 0; k < columns.size(); ++k) {
                row.cells[k] = present[k] ? std::move(cells[k]) : std::string();
            }
            onRow(row);
        }
    } catch (const io::error::header_missing&) {
        refuseFeed(fileName + ": soubor nemá záhlaví se jmény sloupců");
    } catch (const io::error::duplicated_column_in_header& error) {
        refuseFeed(where() + ": sloupec " + shownName(error.column_name) + " je v záhlaví dvakrát");
    } catch (const io::error::too_few_columns&) {
        refuseFeed(where() + ": řádek má méně polí než záhlaví");
    } catch (const io::error::too_many_columns&) {
        refuseFeed(where() + ": řádek má více polí než záhlaví");
    } catch (const io::error::escaped_string_not_closed&) {
        refuseFeed(where() + ": pole v uvozovkách není uzavřeno na témže řádku");
    } catch (const io::error::line_length_limit_exceeded&) {
        refuseFeed(where() + ": řádek je delší, než kolik program přečte");
    } catch (const io::error::base&) {
        refuseFeed(where() + ": řádek nelze přečíst");
    }
}

CsvTable readCsvTable(const std::string& fileName, const std::string& bytes,
                      std::span<const CsvColumn> columns) {
    TextStream stream(fileName, bytes);
    CsvTable table{fileName, {}, {}};
    readCsvRows(
        stream, columns, MAX_CSV_ROWS,
        [&](const std::vector<bool>& present) { table.present = present; },
        [&](CsvRow& row) { table.rows.push_back(row); });
    return table;
}

}  // namespace jizdoplan
