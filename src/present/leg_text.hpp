#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "search/journey.hpp"

namespace jizdoplan {

// The texts of a listed route, shared by the screen and the results file. All results are
// code page 852 bytes; the caller ends each line.

// Right-aligned in `width` characters with blanks on the left; a longer text takes the
// room it needs, width 0 adds no blanks.
std::string rightAligned(std::string_view text, int width);
std::string numberText(long value, int width);

// The value in decimal, with a "0" in front when it has a single digit (used for 0..59).
std::string twoDigits(std::uint16_t value);

// HH:MM with the hours modulo 24 and no mark of the day: 1445 gives "00:05".
std::string clockText(std::uint16_t minutes);

// The 70-character line of a leg: the wait before a ride (blanks when there is none, and
// always before a walk), the line or "Pěšky", the stop and both times.
std::string legLine(const JourneyLeg& leg);

// "Ze zastávky číslo 3:" — the first line of the listing.
std::string headerLine(StopNo origin);

// "Celkový čas cesty:  2 hod  5 min." — hours not reduced modulo 24.
std::string totalLine(std::uint16_t totalMinutes);

}  // namespace jizdoplan
