#pragma once

#include <cstdint>
#include <string>

#include "core/stop_names.hpp"
#include "present/rides.hpp"

namespace jizdoplan {

// The texts of the listing by rides, UTF-8 as the names are, shared by the screen and the
// query tool; each row fits 80 columns, a long name cut with "…". The caller ends each
// line.

// "Ze zastávky číslo 60 (Zahrádky u Mlýna):", the name left out when the stop has none.
std::string ridesHeader(StopNo origin, const StopNames& names);

// The titles of the columns below the header.
extern const char* const RIDE_TITLES;

// The row of one ride or walk: the wait before it (blanks when there is none), departure
// and arrival, "linka N" or "pěšky", from and to as number and name, the stops ridden.
std::string rideRow(const Ride& ride, const StopNames& names);

}  // namespace jizdoplan
