#include "present/results_record.hpp"

#include <array>
#include <charconv>
#include <cmath>
#include <string_view>

#include "core/cp852.hpp"
#include "present/leg_text.hpp"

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

std::string recordQueryLines(const Query& query) {
    RecordWriter out;
    out << "Nástupní zastávka: "_cp852 << numberText(query.origin, 0)
        << "       Výstupní zastávka: "_cp852 << numberText(query.destination, 0);
    out.endLine();
    out << "Rychlost chůze: "_cp852 << speedText(query.walkSpeed)
        << " m/s    Maximálně pěšky: "_cp852 << numberText(query.walkAllowance, 0) << " minut";
    out.endLine();
    out.endLine();
    return out.take();
}

std::string recordEndLines(std::uint16_t totalMinutes) {
    RecordWriter out;
    out.endLine();
    out << totalLine(totalMinutes);
    out.endLine();
    out << std::string(RULE_LENGTH, '-');
    out.endLine();
    out.endLine();
    return out.take();
}

std::string routeRecord(const Journey& journey, const Query& query, const LineNames& lineNames) {
    RecordWriter out;
    out << recordQueryLines(query) << headerLine(query.origin);
    out.endLine();
    const LegColumns columns = legColumns(journey, lineNames);
    for (const JourneyLeg& leg : journey.legs) {
        out << legLine(leg, columns, lineNames);
        out.endLine();
    }
    out << recordEndLines(journey.totalMinutes);
    return out.take();
}

}  // namespace jizdoplan
