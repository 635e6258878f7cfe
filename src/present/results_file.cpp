#include "present/results_file.hpp"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string_view>

#include "core/run_time_error.hpp"
#include "present/leg_text.hpp"
#include "ui/cp852.hpp"

namespace jizdoplan {

namespace {
constexpr int SPEED_WIDTH = 2;
constexpr std::size_t SPEED_DECIMALS = 2;
// Every finite double is a binary fraction with at most 1074 binary places, so this many
// decimal places give its exact value, which the rounding then reads digit by digit.
constexpr int EXACT_DECIMALS = 1074;
constexpr std::size_t EXACT_TEXT_CAPACITY = 310 + 1 + EXACT_DECIMALS;
constexpr std::size_t RULE_LENGTH = 70;
constexpr std::string_view LINE_END = "\r\n";
constexpr std::string_view RESULTS_NAME = "vysledky/vysledky.txt";

// Adds one unit in the last place of a decimal text of digits and at most one point.
void incrementDecimal(std::string& text) {
    for (auto it = text.rbegin(); it != text.rend(); ++it) {
        if (*it == '.') {
            continue;
        }
        if (*it != '9') {
            ++*it;
            return;
        }
        *it = '0';
    }
    text.insert(text.begin(), '1');
}

class RecordWriter {
public:
    RecordWriter& operator<<(std::string_view text) {
        record_ += text;
        return *this;
    }
    void endLine() { record_ += LINE_END; }
    std::string take() { return std::move(record_); }

private:
    std::string record_;
};

// Yes/no questions take keys until one of A, a, N, n; every other key is ignored silently.
bool askYes(Console& console) {
    for (;;) {
        const std::uint8_t key = console.readKey();
        if (key == 'A' || key == 'a') {
            return true;
        }
        if (key == 'N' || key == 'n') {
            return false;
        }
    }
}

[[noreturn]] void failOnResults(int error) {
    throw RunTimeError(error, std::string(RESULTS_NAME) + ": " + std::strerror(error));
}

// A file-size limit (ulimit -f) must fail the write with EFBIG, as a full disk fails it with
// ENOSPC, instead of killing the program halfway through a record with SIGXFSZ.
class FileSizeSignalIgnored {
public:
    FileSizeSignalIgnored() {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        ::sigaction(SIGXFSZ, &ignore, &previous_);
    }
    ~FileSizeSignalIgnored() { ::sigaction(SIGXFSZ, &previous_, nullptr); }
    FileSizeSignalIgnored(const FileSizeSignalIgnored&) = delete;
    FileSizeSignalIgnored& operator=(const FileSizeSignalIgnored&) = delete;
    FileSizeSignalIgnored(FileSizeSignalIgnored&&) = delete;
    FileSizeSignalIgnored& operator=(FileSizeSignalIgnored&&) = delete;

private:
    struct sigaction previous_ {};
};

// One open, one write loop, one close: the record goes out whole, and with O_APPEND the
// content already in the file is never rewritten. A failed write cuts the file back to
// where the record began, so no part of a record is left behind the earlier ones.
void writeResults(const std::filesystem::path& file, int openFlags, std::string_view bytes) {
    const FileSizeSignalIgnored fileSizeSignalIgnored;
    const int fd = ::open(file.c_str(), openFlags | O_WRONLY | O_CLOEXEC, 0666);
    if (fd < 0) {
        failOnResults(errno);
    }
    const off_t recordStart = ::lseek(fd, 0, SEEK_END);
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            const int error = errno;
            if (recordStart >= 0) {
                // Best effort: a device such as /dev/full has no length to restore.
                static_cast<void>(::ftruncate(fd, recordStart));
            }
            ::close(fd);
            failOnResults(error);
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    if (::close(fd) != 0) {
        failOnResults(errno);
    }
}
}  // namespace

std::string speedText(double metresPerSecond) {
    std::array<char, EXACT_TEXT_CAPACITY> buffer{};
    char* const first = buffer.data();
    char* const last = first + buffer.size();
    if (!std::isfinite(metresPerSecond)) {  // the form admits no such speed
        return std::string(first, std::to_chars(first, last, metresPerSecond).ptr);
    }
    // The magnitude is rounded and the sign put back: the form admits only positive speeds.
    const auto exact = std::to_chars(first, last, std::fabs(metresPerSecond),
                                     std::chars_format::fixed, EXACT_DECIMALS);
    const std::string_view digits(first, static_cast<std::size_t>(exact.ptr - first));
    const std::size_t kept = digits.find('.') + 1 + SPEED_DECIMALS;
    std::string text(digits.substr(0, kept));
    if (digits[kept] >= '5') {  // the rest is at least one half of the last kept place
        incrementDecimal(text);
    }
    if (metresPerSecond < 0) {
        text.insert(text.begin(), '-');
    }
    return rightAligned(text, SPEED_WIDTH);
}

std::string routeRecord(const Route& route, const Query& query) {
    RecordWriter out;
    out << "Nástupní zastávka: "_cp852 << numberText(query.origin, 0)
        << "       Výstupní zastávka: "_cp852 << numberText(query.destination, 0);
    out.endLine();
    out << "Rychlost chůze: "_cp852 << speedText(query.walkSpeed)
        << " m/s    Maximálně pěšky: "_cp852 << numberText(query.walkAllowance, 0) << " minut";
    out.endLine();
    out.endLine();
    out << headerLine(query.origin);
    out.endLine();
    for (int k = route.legCount - 1; k >= 1; --k) {
        out << legLine(route, k);
        out.endLine();
    }
    out.endLine();
    out << totalLine(route.totalMinutes);
    out.endLine();
    out << std::string(RULE_LENGTH, '-');
    out.endLine();
    out.endLine();
    return out.take();
}

void saveRoute(Console& console, const Route& route, const Query& query,
               const std::filesystem::path& baseDir) {
    console.writeLine();
    console.writeText("Zapsat tuto cesu do souboru? (A/N)"_cp852);
    console.writeLine();
    if (!askYes(console)) {
        return;
    }
    const std::filesystem::path file = baseDir / "vysledky" / "vysledky.txt";
    std::error_code unreadable;  // a file that cannot be examined counts as absent
    int openFlags = O_CREAT | O_TRUNC;
    if (std::filesystem::is_regular_file(file, unreadable)) {
        console.writeText(
            "Soubor výsledků již existuje, chcete k němu toto hledání připojit? (A/N)"_cp852);
        console.writeLine();
        console.writeText("   - pokud zvolíte nepřipojit, bude přepsán!"_cp852);
        console.writeLine();
        if (askYes(console)) {
            openFlags = O_APPEND;
        }
    }
    writeResults(file, openFlags, routeRecord(route, query));
    console.writeLine();
    console.writeText("Cesta zapsána do souboru VYSLEDKY.TXT v adresáři VYSLEDKY."_cp852);
    console.writeLine();
}

}  // namespace jizdoplan
