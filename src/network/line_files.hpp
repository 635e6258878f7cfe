#pragma once

#include <cstdint>
#include <filesystem>

#include "core/day_minutes.hpp"
#include "network/data_text.hpp"
#include "network/network.hpp"

namespace jizdoplan {

// The first integer of a line's header in linky.txt and in interval.txt (where a period
// may begin with hour 0), and the hour of the end-of-day record "24 0 0" that closes a
// line's periods.
inline constexpr std::int16_t SEGMENT_HEADER_MARK = 0;
inline constexpr std::int16_t PERIOD_HEADER_MARK = -1;
inline constexpr int END_OF_DAY_HOUR = HOURS_PER_DAY;

// Reads baseDir/data/linky.txt, then baseDir/data/interval.txt, into the line tables of a
// network that has none yet. Data outside the network's limits (its stops, lines, segments
// and periods) is rejected with RunTimeError(ERR_BAD_DATA), naming the bound, before it
// reaches a table; a file that cannot be opened stops with its errno, an invalid integer
// token with 106.
void loadLineFiles(Network& network, const std::filesystem::path& baseDir);

// The same from the files' contents, the segments (linky.txt) before the periods
// (interval.txt); the reports name each file by its text's name.
void loadLineFiles(Network& network, const DataText& segments, const DataText& periods);

}  // namespace jizdoplan
