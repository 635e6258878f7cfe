/*
 * Feeds byte strings from memory to the CSV reader and checks the cells, row numbers and exact
 * refusal texts that come back. Most tests go through two helpers that read under the name
 * stops.txt with the same three columns: one keeps just the cells of a table, the other turns a
 * failure into a single string. The UTF-8 check and the row-by-row reader are also called
 * directly, the latter to see which rows arrive before a refusal.
 */
#include "tools/import/csv_table.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "network/run_time_error_of.hpp"

namespace jizdoplan {
namespace {

using fixtures::runTimeErrorOf;

// Cells come back in this order whatever the header's order, so expected rows read id, name,
// parent. The false makes parent_station optional; the other two columns are required.
constexpr CsvColumn COLUMNS[] = {{"stop_id"}, {"stop_name"}, {"parent_station", false}};

std::vector<std::vector<std::string>> cellsOf(const std::string& bytes) {
    std::vector<std::vector<std::string>> cells;
    for (const CsvRow& row : readCsvTable("stops.txt", bytes, COLUMNS).rows) {
        cells.push_back(row.cells);
    }
    return cells;
}

// The error number, a blank and the message, or "none" when the bytes were read without error, so
// input accepted by mistake shows up in the comparison.
std::string refusalOf(const std::string& bytes) {
    const auto error = runTimeErrorOf([&] { readCsvTable("stops.txt", bytes, COLUMNS); });
    return error ? std::to_string(error->errorNumber()) + " " + error->what() : "none";
}

TEST(CsvTable, ColumnsComeInAnyOrderAndOnesNotAskedForAreIgnored) {
    const std::string bytes = "stop_lat,stop_name,parent_station,stop_id\n1,Alfa,P,A\n2,Beta,,B\n";
    EXPECT_EQ(cellsOf(bytes),
              (std::vector<std::vector<std::string>>{{"A", "Alfa", "P"}, {"B", "Beta", ""}}));
    // Whatever the other columns are called, twice or with a control character.
    EXPECT_EQ(cellsOf("stop_id,stop_name,\x01unused3,\x01unused3\nA,Alfa,x,y\n"),
              (std::vector<std::vector<std::string>>{{"A", "Alfa", ""}}));
}

TEST(CsvTable, AMissingOptionalColumnReadsAsEmptyAndAMissingRequiredOneIsRefused) {
    const CsvTable table = readCsvTable("stops.txt", "stop_name,stop_id\nAlfa,A\n", COLUMNS);
    // The flags follow COLUMNS, not the header, which has the name first here. They tell an absent
    // column from an empty cell, since both read as "".
    EXPECT_EQ(table.present, (std::vector<bool>{true, true, false}));
    EXPECT_EQ(table.rows.at(0).cells, (std::vector<std::string>{"A", "Alfa", ""}));
    EXPECT_EQ(refusalOf("stop_id,parent_station\nA,\n"), "65 stops.txt: chybí sloupec stop_name");
}

TEST(CsvTable, QuotedFieldsHoldCommasAndDoubledQuotes) {
    EXPECT_EQ(cellsOf("stop_id,stop_name\nA,\"Náměstí, \"\"horní\"\"\"\n"),
              (std::vector<std::vector<std::string>>{{"A", "Náměstí, \"horní\"", ""}}));
}

TEST(CsvTable, AByteOrderMarkCrLfLineEndsBlanksAndBlankLinesAreNoData) {
    // Left in place, the byte order mark would become part of the first column's name and stop_id
    // would count as missing.
    const CsvTable table = readCsvTable(
        "stops.txt", "\xEF\xBB\xBFstop_id, stop_name\r\n\r\n A ,Alfa\r\n\r\n", COLUMNS);
    ASSERT_EQ(table.rows.size(), 1U);
    EXPECT_EQ(table.rows[0].cells, (std::vector<std::string>{"A", "Alfa", ""}));
    EXPECT_EQ(table.rows[0].line, 3U);
}

TEST(CsvTable, RowsThatCannotBeReadAreRefusedWithTheirLine) {
    // Lines count from 1 with the header. The literal with \xFF is split because the letters "fa"
    // after it would be read as further hex digits.
    const struct {
        const char* bytes;
        const char* refusal;
    } cases[] = {
        {"stop_id,stop_name\nA,Alfa\nB\n", "65 stops.txt:3: řádek má méně polí než záhlaví"},
        {"stop_id,stop_name\nA,Alfa,x\n", "65 stops.txt:2: řádek má více polí než záhlaví"},
        {"stop_id,stop_name\nA,\"Alfa\n",
         "65 stops.txt:2: pole v uvozovkách není uzavřeno na témže řádku"},
        {"stop_id,stop_name,stop_id\nA,B,C\n",
         "65 stops.txt:1: sloupec stop_id je v záhlaví dvakrát"},
        {"", "65 stops.txt: soubor nemá záhlaví se jmény sloupců"},
        {"stop_id,stop_name\nA,Al\xFF"
         "fa\n",
         "65 stops.txt:2: bajty, které nejsou UTF-8"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(refusalOf(c.bytes), c.refusal) << c.bytes;
    }
}

TEST(CsvTable, OnlyWellFormedUtf8Passes) {
    const struct {
        const char* bytes;
        unsigned line;
    } cases[] = {
        {"abc\n\xC3\xA1\xE6\x96\xB0\xF0\x9F\x9A\x8B\n", 0},  // á, 新, a code point above U+FFFF
        {"a\n\xC3", 0 + 2},                                  // cut short at the end
        {"\xC0\xAF", 1},                                     // an overlong '/'
        {"\xE0\x80\xAF", 1},                                 // overlong in three bytes
        {"\xED\xA0\x80", 1},                                 // a surrogate
        {"\xF4\x90\x80\x80", 1},                             // above U+10FFFF
        {"a\nb\n\x80", 3},                                   // a lone continuation byte
    };
    for (const auto& c : cases) {
        EXPECT_EQ(firstLineNotUtf8(c.bytes), c.line) << c.bytes;
    }
}

TEST(CsvTable, RowsAreHandedOnAsTheyAreReadUpToTheMostATableMayHave) {
    const std::string bytes = "stop_id,stop_name\nA,Alfa\n\nB,Beta\nC,Gama\n";
    TextStream stream("stops.txt", bytes);
    std::vector<unsigned> lines;
    const auto error = runTimeErrorOf([&] {
        readCsvRows(
            stream, COLUMNS, 2, [](const std::vector<bool>&) {},
            [&](const CsvRow& row) { lines.push_back(row.line); });
    });
    ASSERT_TRUE(error);
    EXPECT_EQ(
        std::string(error->what()),
        "stops.txt:5: soubor má víc než 2 řádků dat, víc jich soubor jízdního řádu mít nesmí");
    EXPECT_EQ(lines, (std::vector<unsigned>{2, 4}));
}

}  // namespace
}  // namespace jizdoplan
