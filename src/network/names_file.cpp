#include "network/names_file.hpp"

#include <sys/stat.h>

#include <cerrno>
#include <string_view>
#include <vector>

#include "core/name_characters.hpp"
#include "core/run_time_error.hpp"
#include "core/utf8.hpp"
#include "network/data_file.hpp"
#include "network/network.hpp"

namespace jizdoplan {

namespace {

bool isBlank(char32_t ch) { return ch == U' ' || ch == U'\t'; }
bool isDigit(char32_t ch) { return ch >= U'0' && ch <= U'9'; }
bool isControl(char32_t ch) { return classifyNameCharacter(ch) == NameCharacter::CONTROL; }

std::string hexByte(unsigned char byte) {
    constexpr std::string_view DIGITS = "0123456789ABCDEF";
    return std::string("0x") + DIGITS[byte >> 4U] + DIGITS[byte & 0xFU];
}

// One line of the file as characters, each with the byte where it starts.
struct LineCharacter {
    char32_t ch = 0;
    std::size_t start = 0;
};

class NamesFile {
public:
    NamesFile(std::string fileName, std::string bytes)
        : fileName_(std::move(fileName)), bytes_(std::move(bytes)) {}

    StopNames read() {
        for (std::size_t start = 0; start < bytes_.size(); ++lineNumber_) {
            std::size_t end = bytes_.find('\n', start);
            const std::size_t next = end == std::string::npos ? bytes_.size() : end + 1;
            end = end == std::string::npos ? bytes_.size() : end;
            if (end > start && bytes_[end - 1] == '\r') {
                --end;  // a line end of CR LF
            }
            readLine(decodeLine(std::string_view(bytes_).substr(start, end - start)),
                     std::string_view(bytes_).substr(start, end - start));
            start = next;
        }
        return names_;
    }

private:
    [[noreturn]] void reject(std::size_t index, const std::string& what) const {
        throw RunTimeError(ERR_BAD_DATA, fileName_ + ":" + std::to_string(lineNumber_) + ":" +
                                             std::to_string(index + 1) + ": " + what);
    }

    std::vector<LineCharacter> decodeLine(std::string_view line) const {
        std::vector<LineCharacter> characters;
        for (std::size_t pos = 0; pos < line.size();) {
            const auto character = utf8CharacterAt(line, pos);
            if (!character) {
                reject(characters.size(), "bajt " + hexByte(static_cast<unsigned char>(line[pos])) +
                                              " není znak v kódování UTF-8");
            }
            if (isControl(character->ch) && character->ch != U'\t') {
                reject(characters.size(), "řídicí znak s kódem " +
                                              std::to_string(static_cast<unsigned>(character->ch)));
            }
            characters.push_back({character->ch, pos});
            pos += character->length;
        }
        return characters;
    }

    void readLine(const std::vector<LineCharacter>& characters, std::string_view line) {
        std::size_t i = 0;
        while (i < characters.size() && isBlank(characters[i].ch)) {
            ++i;
        }
        if (i == characters.size() || characters[i].ch == U'#') {
            return;
        }
        const std::size_t numberAt = i;
        long stop = 0;
        while (i < characters.size() && isDigit(characters[i].ch)) {
            if (stop <= MAX_STOPS) {  // grows no further: any run of digits is safe
                stop = stop * 10 + static_cast<long>(characters[i].ch - U'0');
            }
            ++i;
        }
        if (i == numberAt) {
            reject(numberAt, "řádek nezačíná číslem zastávky");
        }
        if (i < characters.size() && !isBlank(characters[i].ch)) {
            reject(i, "za číslem zastávky chybí mezera");
        }
        if (stop < 1 || stop > MAX_STOPS) {
            reject(numberAt, "číslo zastávky " +
                                 std::string(line.substr(
                                     characters[numberAt].start,
                                     characters[i - 1].start + 1 - characters[numberAt].start)) +
                                 " je mimo 1.." + std::to_string(MAX_STOPS));
        }
        const auto slot = static_cast<std::size_t>(stop);
        if (firstLine_[slot] != 0) {
            reject(numberAt, "zastávka " + std::to_string(stop) + " už má jméno z řádku " +
                                 std::to_string(firstLine_[slot]));
        }
        firstLine_[slot] = lineNumber_;

        while (i < characters.size() && isBlank(characters[i].ch)) {
            ++i;
        }
        std::size_t end = characters.size();
        while (end > i && isBlank(characters[end - 1].ch)) {
            --end;
        }
        if (i == end) {
            reject(i, "zastávka " + std::to_string(stop) + " má prázdné jméno");
        }
        for (std::size_t k = i; k < end; ++k) {
            if (characters[k].ch == U'\t') {
                reject(k, "tabulátor ve jménu zastávky " + std::to_string(stop));
            }
        }
        if (end - i > MAX_NAME_CHARACTERS) {
            reject(i + MAX_NAME_CHARACTERS, "jméno zastávky " + std::to_string(stop) +
                                                " má víc než " +
                                                std::to_string(MAX_NAME_CHARACTERS) + " znaků");
        }
        const std::size_t endByte = end == characters.size() ? line.size() : characters[end].start;
        names_.name(static_cast<int>(stop),
                    std::string(line.substr(characters[i].start, endByte - characters[i].start)));
    }

    std::string fileName_;
    std::string bytes_;
    int lineNumber_ = 1;
    std::array<int, MAX_STOPS + 1> firstLine_{};
    StopNames names_;
};

}  // namespace

StopNames readStopNames(const std::filesystem::path& baseDir) {
    const std::filesystem::path path = baseDir / "data" / "zastavky.txt";
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0 && errno == ENOENT) {
        return {};  // names are optional
    }
    return readStopNames(readDataText(path));
}

StopNames readStopNames(const DataText& text) { return NamesFile(text.name, text.bytes).read(); }

}  // namespace jizdoplan
