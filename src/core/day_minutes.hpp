#pragma once

namespace jizdoplan {

// Times are whole minutes since midnight of the travel day; a lookup by time of day takes
// them modulo a day, a clock shows the hours modulo a day.
inline constexpr int MINUTES_PER_HOUR = 60;
inline constexpr int HOURS_PER_DAY = 24;
inline constexpr int MINUTES_PER_DAY = MINUTES_PER_HOUR * HOURS_PER_DAY;

}  // namespace jizdoplan
