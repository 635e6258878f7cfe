#pragma once

#include <cstdint>
#include <string_view>

#include "ui/console.hpp"

namespace jizdoplan {

// Every yes/no question of the program takes "A" or "a" for yes, "N" or "n" for no.
inline constexpr std::string_view YES_NO_KEYS = "ANan";

// Takes keys until one of the accepted ones and returns it; every other key is taken and
// ignored, with no echo and no sound. A key without a character (0 and its scan code) is
// one key, ignored whole, whatever its scan code reads as, even when the wait before the
// question took its 0.
std::uint8_t readOneOf(Console& console, std::string_view acceptedKeys);

// A key of YES_NO_KEYS that answers yes.
constexpr bool meansYes(std::uint8_t key) { return key == 'A' || key == 'a'; }

}  // namespace jizdoplan
