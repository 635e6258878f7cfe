#pragma once

#include <cstdint>

#include "core/cp852.hpp"
#include "present/leg_text.hpp"
#include "ui/console.hpp"

namespace jizdoplan {

// The pauses of a listing: after each line it counts, once the window's page is full, the
// prompt, a key press (a function key whole), and two line ends that leave an empty line. Only an
// equality test: a window of one or two rows has a page size the counter has already passed when it
// is first compared, so such a window never pauses.
class ListingPager {
public:
    ListingPager(Console& console, std::uint16_t linesWritten)
        : console_(console),
          pageSize_(static_cast<std::uint16_t>(console.windowBottom() - console.windowTop())),
          lineCounter_(linesWritten) {}

    // After a line and its line end.
    void lineWritten() {
        ++lineCounter_;
        if (lineCounter_ == pageSize_) {
            lineCounter_ = 0;
            console_.writeText("Stiskněte klávesu..."_cp852);
            console_.readKeyPress();
            console_.writeLine();
            console_.writeLine();
        }
    }

private:
    Console& console_;
    std::uint16_t pageSize_;
    std::uint16_t lineCounter_;
};

// The end of a listing: an empty line, the total travel time, then a key.
inline void endListing(Console& console, std::uint16_t totalMinutes) {
    console.writeLine();
    console.writeText(totalLine(totalMinutes));
    console.writeLine();
    console.readKeyPress();
}

}  // namespace jizdoplan
