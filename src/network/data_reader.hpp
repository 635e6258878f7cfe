#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "network/data_text.hpp"

namespace jizdoplan {

// Where a value stands in a data file, for the one-line reports on bad data.
struct DataPlace {
    int record = 0;  // 1-based, as counted by beginRecord; 0 before the first record
    int line = 1;
    int column = 1;
};

// One integer as read, with where it was found (or where the data ended, when missing).
struct DataValue {
    std::int32_t value = 0;  // within 16 bits unless read as a wide value
    bool missing = false;    // the data ended before it; value is then 0
    DataPlace place;
};

// A data file's bytes read as a stream of 16-bit integers. Bytes 0..32 separate integers
// and line ends carry no meaning; the data end at the end of the bytes or at byte 26, both
// for the skip before an integer and for the end test. The reader parses the text in place,
// so the text outlives it; the reports name the file by the text's name.
//
// Failures stop the program: a token that is not an optionally signed run of decimal
// digits with 106 (or the error number the reader is made with), a number outside the
// 16-bit signed range (32 bits for a wide value) with ERR_BAD_DATA.
class DataReader {
public:
    explicit DataReader(const DataText& text);
    DataReader(const DataText& text, int invalidTokenError);
    explicit DataReader(DataText&& text) = delete;
    DataReader(DataText&& text, int invalidTokenError) = delete;

    // The end-of-data test: skips separators and reports whether the data have ended.
    bool atEnd();

    // The next integer; one that is missing because the data end reads as 0.
    DataValue readValue();
    std::int16_t readInt() { return static_cast<std::int16_t>(readValue().value); }
    // The same for a value that the format lets be wider than 16 bits: any 32-bit one.
    DataValue readWideValue();

    // The next integer read opens a new record (numbered from 1 in the order of calls).
    void beginRecord() noexcept;
    // Where the current record's first integer stands.
    DataPlace recordPlace() const noexcept { return recordPlace_; }

    // The file's name as reports show it (shownName).
    const std::string& fileName() const noexcept { return fileName_; }

private:
    void skipSeparators() noexcept;
    bool dataEnded() const noexcept;
    void advance() noexcept;
    DataValue readWithin(std::int64_t least, std::int64_t most);

    std::string fileName_;
    int invalidTokenError_;
    std::string_view bytes_;
    std::size_t pos_ = 0;
    int line_ = 1;
    int column_ = 1;
    int record_ = 0;
    bool recordPending_ = false;
    DataPlace recordPlace_;
};

// Stops the program with ERR_BAD_DATA: "<file>:<line>:<column>: record <n>: <what>".
[[noreturn]] void rejectData(const std::string& fileName, const DataPlace& place,
                             const std::string& what);
// Rejects a record whose value is missing because the data ended before it.
void requireComplete(const DataReader& reader, const DataValue& value);
// The same for a fault of the whole file that no single record shows: "<file>: <what>".
[[noreturn]] void rejectFile(const std::string& fileName, const std::string& what);

}  // namespace jizdoplan
