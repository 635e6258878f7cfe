#pragma once

namespace jizdoplan {

// Pop-ups are placed from the middle of a screen of W columns and H rows. One of this
// many columns starts at column W div 2 - popupLeftOffset(columns), so that it stands
// centred (an odd width one column further left).
constexpr int popupLeftOffset(int columns) { return (columns + 1) / 2; }

// A pop-up of an odd number of rows spans rows H div 2 - R to H div 2 + R.
constexpr int popupHalfHeight(int rows) { return rows / 2; }

}  // namespace jizdoplan
