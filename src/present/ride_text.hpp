#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/stop_names.hpp"
#include "present/rides.hpp"

namespace jizdoplan {

// The texts of the listing by rides, UTF-8 as the names are, shared by the screen and the
// query tool; each row fits 80 columns, a long name cut with "…". The caller ends each
// line.

// "Ze zastávky číslo 60 (Zahrádky u Mlýna):", the name left out when the stop has none.
std::string ridesHeader(StopNo origin, const StopNames& names);

// The widths of one listing's fields, in columns: the line's (1) and the stops' numbers (2)
// wider only where a line or a stop of its rides needs more, a line's name cut to at most
// LONGEST_RIDE_LINE; the stops' names as wide as the rest of the row leaves them, at most 17.
struct RideColumns {
    int line = 1;
    int stop = 2;
    int name = 17;

    bool operator==(const RideColumns&) const = default;
};
inline constexpr int LONGEST_RIDE_LINE = 10;
RideColumns rideColumns(const std::vector<Ride>& rides, const LineNames& lineNames);

// The titles of the columns below the header, for today's widths and for any.
extern const char* const RIDE_TITLES;
std::string rideTitles(const RideColumns& columns);

// The row of one ride or walk: the wait before it (blanks when there is none), departure
// and arrival, "linka N" (by the line's name where it has one) or "pěšky", from and to as
// number and name, the stops ridden.
std::string rideRow(const Ride& ride, const StopNames& names, const RideColumns& columns = {},
                    const LineNames& lineNames = {});

}  // namespace jizdoplan
