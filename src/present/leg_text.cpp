#include "present/leg_text.hpp"

#include <cstddef>

#include "core/cp852.hpp"
#include "core/day_minutes.hpp"

namespace jizdoplan {

namespace {
constexpr int WAIT_WIDTH = 3;
constexpr int LINE_WIDTH = 2;
constexpr int STOP_WIDTH = 3;
constexpr int TOTAL_WIDTH = 2;

// A ride with no wait before it (the traveller stays on board) starts with the same 16
// blanks as a walk, so that every leg's stop and times stand in the same columns.
constexpr std::string_view NO_WAIT = "                ";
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

std::string legLine(const JourneyLeg& leg) {
    std::string text;
    if (leg.onFoot()) {
        text = "                Pěšky        do zast. "_cp852;
        text += numberText(leg.to, STOP_WIDTH);
        text += ", odchod "_cp852;
        text += clockText(leg.departure);
        text += ", příchod "_cp852;
        text += clockText(leg.arrival);
    } else {
        text = waitColumn(leg.wait);
        text += "Linkou č. "_cp852;
        text += numberText(leg.mode, LINE_WIDTH);
        text += " do zast. "_cp852;
        text += numberText(leg.to, STOP_WIDTH);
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
