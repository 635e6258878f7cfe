/*
 * Turns a text into integers in one forward pass, keeping line, column and record number in step
 * with the position so that a refusal can point at its token. The reads for both widths go through
 * readWithin, which skips separators, notes the place, cuts out a token and then tests its form
 * and its range. Running out of data is no error there: the value comes back marked missing, and
 * requireComplete makes it one where a record must be whole.
 */
#include "network/data_reader.hpp"

#include <cstdint>

#include "core/run_time_error.hpp"
#include "core/shown_bytes.hpp"

namespace jizdoplan {

namespace {

constexpr unsigned char END_OF_DATA_MARK = 26;
constexpr unsigned char LAST_SEPARATOR = 32;

bool isSeparator(unsigned char byte) { return byte <= LAST_SEPARATOR; }
bool isDigit(unsigned char byte) { return byte >= '0' && byte <= '9'; }

// An optional sign followed by one or more decimal digits and nothing else.
bool isValidInteger(const std::string& token) {
    const std::size_t first = (token[0] == '+' || token[0] == '-') ? 1 : 0;
    // A lone "+" or "-" ends here, as it has no digit after the sign.
    if (first == token.size()) {
        return false;
    }
    for (std::size_t i = first; i < token.size(); ++i) {
        if (!isDigit(static_cast<unsigned char>(token[i]))) {
            return false;
        }
    }
    return true;
}

std::string placeText(const std::string& fileName, const DataPlace& place) {
    return fileName + ":" + std::to_string(place.line) + ":" + std::to_string(place.column) +
           ": záznam " + std::to_string(place.record);
}

}  // namespace

// The name as every refused input is shown: a directory's name may hold any byte.
DataReader::DataReader(const DataText& text) : DataReader(text, ERR_INVALID_NUMERIC_FORMAT) {}

DataReader::DataReader(const DataText& text, int invalidTokenError)
    : fileName_(shownName(text.name)), invalidTokenError_(invalidTokenError), bytes_(text.bytes) {}

void DataReader::advance() noexcept {
    // Columns count bytes, not characters, so a two-byte letter moves the column by two. Callers
    // test dataEnded first, as bytes_[pos_] must exist.
    if (bytes_[pos_] == '\n') {
        ++line_;
        column_ = 1;
    } else {
        ++column_;
    }
    ++pos_;
}

bool DataReader::dataEnded() const noexcept {
    return pos_ >= bytes_.size() || static_cast<unsigned char>(bytes_[pos_]) == END_OF_DATA_MARK;
}

void DataReader::skipSeparators() noexcept {
    // The end mark is itself below LAST_SEPARATOR, so dataEnded has to be asked as well; without
    // it the skip would run over the mark into the bytes behind it.
    while (!dataEnded() && isSeparator(static_cast<unsigned char>(bytes_[pos_]))) {
        advance();
    }
}

bool DataReader::atEnd() {
    skipSeparators();
    return dataEnded();
}

void DataReader::beginRecord() noexcept {
    ++record_;
    // The first integer's place is known only after the separators before it are skipped, so the
    // next readWithin fills recordPlace_.
    recordPending_ = true;
}

DataValue DataReader::readValue() { return readWithin(INT16_MIN, INT16_MAX); }

DataValue DataReader::readWideValue() { return readWithin(INT32_MIN, INT32_MAX); }

DataValue DataReader::readWithin(std::int64_t least, std::int64_t most) {
    skipSeparators();
    DataValue result;
    result.place = DataPlace{record_, line_, column_};
    if (recordPending_) {
        recordPlace_ = result.place;
        recordPending_ = false;
    }
    if (dataEnded()) {
        result.missing = true;
        return result;
    }

    const std::size_t start = pos_;
    // The end mark also closes a token: "12" followed directly by byte 26 reads as 12.
    while (!dataEnded() && !isSeparator(static_cast<unsigned char>(bytes_[pos_]))) {
        advance();
    }
    const std::string token(bytes_.substr(start, pos_ - start));

    if (!isValidInteger(token)) {
        throw RunTimeError(invalidTokenError_, placeText(fileName_, result.place) + ": \"" +
                                                   shownBytes(token) + "\" není platné celé číslo");
    }
    const bool negative = token[0] == '-';
    // Grows no further once past the range, so any length of digits is safe.
    std::int64_t magnitude = 0;
    // The bound is -least, one above most, so that "-32768" is read in full. With 16 bits,
    // "9999999" stops at 99999, which is already out of range; leading zeros keep the magnitude at
    // 0 and are all read.
    for (std::size_t i = isDigit(static_cast<unsigned char>(token[0])) ? 0 : 1;
         i < token.size() && magnitude <= -least; ++i) {
        magnitude = magnitude * 10 + (token[i] - '0');
    }
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value < least || value > most) {
        // Shows the token as written, since the loop may have stopped before its last digit.
        rejectData(fileName_, result.place,
                   "číslo " + shownBytes(token) + " je mimo rozsah " + std::to_string(least) +
                       ".." + std::to_string(most));
    }
    result.value = static_cast<std::int32_t>(value);
    return result;
}

void rejectData(const std::string& fileName, const DataPlace& place, const std::string& what) {
    throw RunTimeError(ERR_BAD_DATA, placeText(fileName, place) + ": " + what);
}

void requireComplete(const DataReader& reader, const DataValue& value) {
    // Testing a record's last value is enough: the position stays put once the data have ended, so
    // each later read is missing too.
    if (value.missing) {
        rejectData(reader.fileName(), value.place, "záznam zkrácený koncem dat");
    }
}

void rejectFile(const std::string& fileName, const std::string& what) {
    throw RunTimeError(ERR_BAD_DATA, fileName + ": " + what);
}

}  // namespace jizdoplan
