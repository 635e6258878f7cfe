/*
 * Turns a text's bytes into 16-bit integers one at a time, counting lines, columns and records as
 * it goes so that a refusal can name the place. A caller loops on atEnd, announces each record
 * with beginRecord and then takes its fields with readValue. Malformed or out-of-range numbers
 * throw at once, while a field cut off by the end of the data comes back marked missing, for
 * requireComplete to refuse.
 */
#include "network/data_reader.hpp"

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
    // A lone sign leaves first equal to the size and is refused; "+7" passes.
    const std::size_t first = (token[0] == '+' || token[0] == '-') ? 1 : 0;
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
DataReader::DataReader(const DataText& text)
    : fileName_(shownName(text.name)), bytes_(text.bytes) {}

// Needs a byte at pos_, so callers test dataEnded first. Columns count bytes, not characters.
void DataReader::advance() noexcept {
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
    // The end test has to come first: byte 26 also counts as a separator, and skipping it would
    // read on into what follows the mark.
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
    recordPending_ = true;
}

DataValue DataReader::readValue() {
    skipSeparators();
    DataValue result;
    // Taken after the skip, so the place is that of the integer itself, or of the end of the data.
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
    while (!dataEnded() && !isSeparator(static_cast<unsigned char>(bytes_[pos_]))) {
        advance();
    }
    const std::string token(bytes_.substr(start, pos_ - start));

    if (!isValidInteger(token)) {
        throw RunTimeError(ERR_INVALID_NUMERIC_FORMAT, placeText(fileName_, result.place) + ": \"" +
                                                           shownBytes(token) +
                                                           "\" není platné celé číslo");
    }
    const bool negative = token[0] == '-';
    // Grows no further once past the 16-bit range, so any length of digits is safe.
    long magnitude = 0;
    // For "99999" the loop ends with 99999, for "1234567" with 123456; both are past the range,
    // which is all the test below needs.
    for (std::size_t i = isDigit(static_cast<unsigned char>(token[0])) ? 0 : 1;
         i < token.size() && magnitude <= 32768; ++i) {
        magnitude = magnitude * 10 + (token[i] - '0');
    }
    // The sign is applied before the range test, so -32768 passes and 32768 is refused.
    const long value = negative ? -magnitude : magnitude;
    if (value < INT16_MIN || value > INT16_MAX) {
        rejectData(fileName_, result.place,
                   "číslo " + shownBytes(token) + " je mimo rozsah -32768..32767");
    }
    result.value = static_cast<std::int16_t>(value);
    return result;
}

void rejectData(const std::string& fileName, const DataPlace& place, const std::string& what) {
    throw RunTimeError(ERR_BAD_DATA, placeText(fileName, place) + ": " + what);
}

// Checking a record's last value is enough: once the data have ended, every later read is missing
// too.
void requireComplete(const DataReader& reader, const DataValue& value) {
    if (value.missing) {
        rejectData(reader.fileName(), value.place, "záznam zkrácený koncem dat");
    }
}

void rejectFile(const std::string& fileName, const std::string& what) {
    throw RunTimeError(ERR_BAD_DATA, fileName + ": " + what);
}

}  // namespace jizdoplan
