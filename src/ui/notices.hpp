#pragma once

#include <cstdint>

#include "core/query.hpp"
#include "ui/console.hpp"

namespace jizdoplan {

// The five notices that the query form raises for a bad entry.
enum class InputErrorKind : std::uint8_t { stopNumber, walkSpeed, walkAllowance, hour, minute };

// One red notice row in the middle of a screen of W columns and H rows, with a short beep.
// It returns as soon as a key waits and leaves that key waiting, so that the key is the
// first of the renewed entry; then it blanks the caller's window (the input field). The
// stop notice names the highest stop of the network, 1 to 9999.
void showInputError(Console& console, InputErrorKind kind, std::uint8_t w, std::uint8_t h,
                    std::uint16_t highestStop = HIGHEST_STOP);

// Blanks the caller's window, shows "Cesta podle vašich požadavků neexistuje!", takes and
// discards one key press (a function key whole), and blanks the caller's window again.
void showNoRouteNotice(Console& console, std::uint8_t w, std::uint8_t h);

}  // namespace jizdoplan
