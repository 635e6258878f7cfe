#pragma once

#include <cstdint>

namespace jizdoplan {

// The single-line box-drawing characters of code page 852: the form's frame and the
// frame of its list of stops.
inline constexpr std::uint8_t FRAME_TOP_LEFT = 218;
inline constexpr std::uint8_t FRAME_TOP_RIGHT = 191;
inline constexpr std::uint8_t FRAME_BOTTOM_LEFT = 192;
inline constexpr std::uint8_t FRAME_BOTTOM_RIGHT = 217;
inline constexpr std::uint8_t FRAME_HORIZONTAL = 196;
inline constexpr std::uint8_t FRAME_VERTICAL = 179;

}  // namespace jizdoplan
