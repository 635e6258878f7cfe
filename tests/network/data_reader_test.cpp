/*
 * Feeds byte strings to the data reader and checks the integers it returns, where it stops, and
 * the place and text of its reports. Blanks and control bytes separate tokens, except byte 26,
 * which ends the data just as the end of the string does. beginRecord starts the next record, and
 * the values read after it carry that record's number. A token that is no integer, or a number out
 * of range, stops the read with an error that names the line, column and record.
 */
#include "network/data_reader.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run_time_error_of.hpp"

namespace jizdoplan {
namespace {

using fixtures::runTimeErrorOf;
using namespace std::string_literals;

// The name that the reports give the bytes.
const std::string NAME = "data/f.txt";

// Never calls beginRecord, which is why the reports of errors raised through it say record 0.
std::vector<int> readAll(const std::string& bytes) {
    const DataText text{NAME, bytes};
    DataReader reader(text);
    std::vector<int> values;
    // The end test has to see past trailing separators. If it only compared the position with the
    // length, "1 2 \r\n" would go round once more and add the 0 that a missing integer reads as.
    while (!reader.atEnd()) {
        values.push_back(reader.readInt());
    }
    return values;
}

struct StreamCase {
    const char* name;
    std::string bytes;
    std::vector<int> values;
};

TEST(DataReaderStream, ReadsIntegersUpToTheEndOfData) {
    // The s suffix keeps a leading zero byte that a plain literal would lose on conversion to a
    // string. The literal with byte 26 before a 7 is split in two because a hex escape takes every
    // hex digit that follows it.
    const std::vector<StreamCase> cases = {
        {"blanks", "1 2 3", {1, 2, 3}},
        {"tabs and CR LF", "\t1\r\n2\r\n\r\n  3\r\n", {1, 2, 3}},
        {"every control byte separates", "\0"s + "4\x01\x1F" + "5\x0B", {4, 5}},
        {"signs and leading zeros", "+7 -0 -32768 32767 007", {7, 0, -32768, 32767, 7}},
        {"byte 26 ends the data", "5 6\x1A 7 x 7a", {5, 6}},
        {"byte 26 ends a token",
         "5\x1A"
         "7",
         {5}},
        {"byte 26 first", "\x1A 1", {}},
        {"empty file", "", {}},
        {"separators only", " \r\n\t ", {}},
    };
    for (const StreamCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(readAll(c.bytes), c.values);
    }
}

TEST(DataReaderStream, IntegerMissingAtTheDataEndReadsZero) {
    // The 9 after byte 26 must stay unread, however often the reader is asked for more.
    for (const std::string& bytes : {"5 \r\n"s, "5 \x1A 9"s, "5\x1A\x1A"s}) {
        SCOPED_TRACE(bytes);
        const DataText text{NAME, bytes};
        DataReader reader(text);
        EXPECT_EQ(reader.readInt(), 5);
        for (int attempt = 0; attempt < 2; ++attempt) {  // the skip never passes byte 26
            const DataValue value = reader.readValue();
            EXPECT_TRUE(value.missing);
            EXPECT_EQ(value.value, 0);
            EXPECT_TRUE(reader.atEnd());
        }
    }
}

TEST(DataReaderStream, ReportsLineColumnAndRecordOfEachValue) {
    // Columns count bytes from 1, and a tab is one column: the 5 after it stands at 2:2. The 7 is
    // at 3:3, so the value missing after it is placed at 3:4, just past the last byte.
    const DataText text{NAME, "0 1\r\n\t5 6\n  7"};
    DataReader reader(text);
    reader.beginRecord();
    reader.readInt();
    const DataValue one = reader.readValue();
    EXPECT_EQ((std::vector{one.place.record, one.place.line, one.place.column}),
              (std::vector{1, 1, 3}));
    reader.beginRecord();
    const DataValue five = reader.readValue();
    reader.readInt();
    const DataValue seven = reader.readValue();
    const DataValue missing = reader.readValue();
    EXPECT_EQ((std::vector{five.place.record, five.place.line, five.place.column}),
              (std::vector{2, 2, 2}));
    EXPECT_EQ((std::vector{seven.place.line, seven.place.column}), (std::vector{3, 3}));
    EXPECT_EQ((std::vector{missing.place.line, missing.place.column}), (std::vector{3, 4}));
    const DataPlace record = reader.recordPlace();
    EXPECT_EQ((std::vector{record.record, record.line, record.column}), (std::vector{2, 2, 2}));
}

TEST(DataReaderFailures, TokenThatIsNoIntegerStopsWith106AtItsPlace) {
    struct TokenCase {
        std::string token;
        std::string shown;  // bytes outside printable ASCII are escaped in the report
    };
    const std::vector<TokenCase> cases = {
        {"7a", "7a"},   {"+", "+"},       {"-", "-"},   {"--7", "--7"},      {"1.5", "1.5"},
        {"+-1", "+-1"}, {"0x10", "0x10"}, {"7-", "7-"}, {"7\x7F", "7\\x7F"}, {"\xFF", "\\xFF"},
    };
    for (const TokenCase& c : cases) {
        SCOPED_TRACE(c.shown);
        // The bad token follows a line break and two blanks, hence 2:3 in each message. The 1
        // before it must read without an error.
        const auto error = runTimeErrorOf([&] { readAll("1\n  " + c.token + " 5"); });
        ASSERT_TRUE(error);
        EXPECT_EQ(error->errorNumber(), ERR_INVALID_NUMERIC_FORMAT);
        EXPECT_EQ(error->what(),
                  NAME + ":2:3: záznam 0: \"" + c.shown + "\" není platné celé číslo");
    }
}

TEST(DataReaderFailures, NumberOutsideSixteenBitsIsBadData) {
    const struct {
        const char* token;
        const char* shown;  // a long token is cut short in the report
    } cases[] = {
        {"32768", "32768"},
        {"-32769", "-32769"},
        {"+65536", "+65536"},
        {"123456789012345678901234567890", "123456789012345678901234..."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.token);
        const auto error = runTimeErrorOf([&] { readAll(c.token); });
        ASSERT_TRUE(error);
        EXPECT_EQ(error->errorNumber(), ERR_BAD_DATA);
        EXPECT_EQ(error->what(),
                  NAME + ":1:1: záznam 0: číslo " + c.shown + " je mimo rozsah -32768..32767");
    }
}

// Where a format lets a value be wider than 16 bits, it reads any 32-bit number.
TEST(DataReaderFailures, WideValueTakesThirtyTwoBits) {
    // The last number is one above the 32-bit maximum and starts at column 32: the three before it
    // take 7, 11 and 10 characters, each with a blank after it.
    const DataText text{NAME, "1000000 -2147483648 2147483647 2147483648"};
    DataReader reader(text);
    EXPECT_EQ(reader.readWideValue().value, 1000000);
    EXPECT_EQ(reader.readWideValue().value, INT32_MIN);
    EXPECT_EQ(reader.readWideValue().value, INT32_MAX);
    const auto error = runTimeErrorOf([&] { reader.readWideValue(); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->errorNumber(), ERR_BAD_DATA);
    EXPECT_EQ(error->what(),
              NAME + ":1:32: záznam 0: číslo 2147483648 je mimo rozsah -2147483648..2147483647");
}

// A file whose every fault is bad data says so of a token too, with the same text.
TEST(DataReaderFailures, ReaderMadeSoStopsOnABadTokenWithItsOwnNumber) {
    const DataText text{NAME, "12 x4"};
    DataReader reader(text, ERR_BAD_DATA);
    EXPECT_EQ(reader.readInt(), 12);
    const auto error = runTimeErrorOf([&] { reader.readValue(); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->errorNumber(), ERR_BAD_DATA);
    EXPECT_EQ(error->what(), NAME + ":1:4: záznam 0: \"x4\" není platné celé číslo");
}

}  // namespace
}  // namespace jizdoplan
