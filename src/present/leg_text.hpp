#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/stop_names.hpp"
#include "search/journey.hpp"

namespace jizdoplan {

// The texts of a listed route, shared by the screen and the results file. All results are
// code page 852 bytes; the caller ends each line.

// Right-aligned in `width` characters with blanks on the left; a longer text takes the
// room it needs, width 0 adds no blanks.
std::string rightAligned(std::string_view text, int width);
std::string numberText(long value, int width);
// The characters of the number in decimal, as numberText writes it with width 0.
int decimalDigits(long value);

// The value in decimal, with a "0" in front when it has a single digit (used for 0..59).
std::string twoDigits(std::uint16_t value);

// HH:MM with the hours modulo 24 and no mark of the day: 1445 gives "00:05".
std::string clockText(std::uint16_t minutes);

// The widths of the line's and the stop's fields in the leg lines of one listing: 2 and 3,
// wider only where a line or a stop of the journey needs more characters, so that every
// leg's fields stand in the same columns.
struct LegColumns {
    int line = 2;
    int stop = 3;

    bool operator==(const LegColumns&) const = default;
};
LegColumns legColumns(const Journey& journey, const LineNames& lineNames);

// How a leg line shows a line: by its name where it has one, else by its number.
std::string lineText(int line, const LineNames& lineNames);

// The line of a leg, 70 characters in the widths of today: the wait before a ride (blanks
// when there is none, and always before a walk), the line or "Pěšky", the stop and both
// times. A wider line field moves the walk's "do zast." with the rides'.
std::string legLine(const JourneyLeg& leg, const LegColumns& columns = {},
                    const LineNames& lineNames = {});

// "Ze zastávky číslo 3:" — the first line of the listing.
std::string headerLine(StopNo origin);

// "Celkový čas cesty:  2 hod  5 min." — hours not reduced modulo 24.
std::string totalLine(std::uint16_t totalMinutes);

}  // namespace jizdoplan
