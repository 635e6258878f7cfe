#include "present/leg_text.hpp"

#include <algorithm>
#include <cstddef>

#include "core/cp852.hpp"
#include "core/day_minutes.hpp"

namespace jizdoplan {

namespace {
constexpr int WAIT_WIDTH = 3;
constexpr int TOTAL_WIDTH = 2;
constexpr char NO_SUCH_CHARACTER = '?';  // for a character of a name that the code page lacks

// A ride with no wait before it (the traveller stays on board) starts with the same 16
// blanks as a walk, so that every leg's stop and times stand in the same columns.
constexpr std::string_view NO_WAIT = "                ";
// A walk's "Pěšky" and the blanks after it take the room of a ride's "Linkou č. "; the
// blanks of the line's field follow.
constexpr auto BY_LINE = "Linkou č. "_cp852;
constexpr auto ON_FOOT = "Pěšky     "_cp852;
static_assert(ON_FOOT.size() == BY_LINE.size(), "a walk's stop stands below a ride's");
// Named, not written inline: clang 14 crashes on a std::string initialised directly from a
// _cp852 literal, and the fuzz build and clang-tidy use clang.
constexpr auto WAIT_WORD = "Čekání "_cp852;
constexpr auto HEADER_WORDS = "Ze zastávky číslo "_cp852;
constexpr auto TOTAL_WORDS = "Celkový čas cesty: "_cp852;

std::string waitColumn(std::int16_t wait) {
    if (wait == 0) {
        return std::string(NO_WAIT);
    }
    std::string text(WAIT_WORD);
    text += numberText(wait, WAIT_WIDTH);
    text += " min. "_cp852;
    return text;
}

// A name in code page 852, one byte a character.
std::string cp852Name(std::string_view utf8Name) {
    std::string text;
    for (std::size_t pos = 0; pos < utf8Name.size();) {
        const int byte = unicodeToCp852(decodeUtf8(utf8Name, pos));
        text += byte < 0 ? NO_SUCH_CHARACTER : static_cast<char>(static_cast<unsigned char>(byte));
    }
    return text;
}
}  // namespace

std::string rightAligned(std::string_view text, int width) {
    std::string out;
    const auto length = static_cast<int>(text.size());
    if (width > length) {
        out.assign(static_cast<std::size_t>(width - length), ' ');
    }
    out += text;
    return out;
}

std::string numberText(long value, int width) { return rightAligned(std::to_string(value), width); }

int decimalDigits(long value) { return static_cast<int>(std::to_string(value).size()); }

std::string twoDigits(std::uint16_t value) {
    std::string text = std::to_string(value);
    if (text.size() == 1) {
        text.insert(text.begin(), '0');
    }
    return text;
}

std::string clockText(std::uint16_t minutes) {
    const auto hours = static_cast<std::uint16_t>(minutes / MINUTES_PER_HOUR % HOURS_PER_DAY);
    return twoDigits(hours) + ":" +
           twoDigits(static_cast<std::uint16_t>(minutes % MINUTES_PER_HOUR));
}

LegColumns legColumns(const Journey& journey, const LineNames& lineNames) {
    LegColumns columns;
    for (const JourneyLeg& leg : journey.legs) {
        if (!leg.onFoot()) {
            const auto line = static_cast<int>(lineText(leg.mode, lineNames).size());
            columns.line = std::max(columns.line, line);
        }
        columns.stop = std::max(columns.stop, decimalDigits(leg.to));
    }
    return columns;
}

std::string lineText(int line, const LineNames& lineNames) {
    const std::string& name = lineNames.of(line);
    return name.empty() ? std::to_string(line) : cp852Name(name);
}

std::string legLine(const JourneyLeg& leg, const LegColumns& columns, const LineNames& lineNames) {
    std::string text;
    if (leg.onFoot()) {
        text = NO_WAIT;
        text += ON_FOOT;
        text += std::string(static_cast<std::size_t>(columns.line), ' ');
        text += " do zast. "_cp852;
        text += numberText(leg.to, columns.stop);
        text += ", odchod "_cp852;
        text += clockText(leg.departure);
        text += ", příchod "_cp852;
        text += clockText(leg.arrival);
    } else {
        text = waitColumn(leg.wait);
        text += BY_LINE;
        text += rightAligned(lineText(leg.mode, lineNames), columns.line);
        text += " do zast. "_cp852;
        text += numberText(leg.to, columns.stop);
        text += ", odjezd "_cp852;
        text += clockText(leg.departure);
        text += ", příjezd "_cp852;
        text += clockText(leg.arrival);
    }
    return text;
}

std::string headerLine(StopNo origin) {
    return std::string(HEADER_WORDS) + numberText(origin, 0) + ":";
}

std::string totalLine(std::uint16_t totalMinutes) {
    std::string text(TOTAL_WORDS);
    text += numberText(totalMinutes / MINUTES_PER_HOUR, TOTAL_WIDTH);
    text += " hod "_cp852;
    text += numberText(totalMinutes % MINUTES_PER_HOUR, TOTAL_WIDTH);
    text += " min."_cp852;
    return text;
}

}  // namespace jizdoplan
