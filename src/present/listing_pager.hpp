#pragma once

#include <cstddef>
#include <cstdint>

#include "core/cp852.hpp"
#include "present/leg_text.hpp"
#include "ui/console.hpp"

namespace jizdoplan {

// The pauses of a listing: after each line it counts, once the window's page is full, the
// prompt, a key press (a function key whole), and two line ends that leave an empty line. Only an
// equality test: a window of one or two rows has a page size the counter has already passed when it
// is first compared, so such a window never pauses.
//
// The counter counts rows. A line wider than the window (a long line name) wraps and takes more
// than one: the page ends before such a line where it would not fit on what is left of it, and
// after it where it filled the page or went past its end, so that no row scrolls away before it
// was shown. A line of one row is counted as one line always was.
class ListingPager {
public:
    ListingPager(Console& console, std::uint16_t linesWritten)
        : console_(console),
          pageSize_(static_cast<std::uint16_t>(console.windowBottom() - console.windowTop())),
          lineCounter_(linesWritten) {}

    // The rows a line of that many cells takes, its line end included, from the window's
    // first column: one that ends in the last column has moved the cursor on by itself.
    std::uint16_t rowsOf(std::size_t cells) const {
        const int columns = console_.windowRight() - console_.windowLeft() + 1;
        const auto width = static_cast<std::size_t>(columns);
        return static_cast<std::uint16_t>(cells / width + 1);
    }

    // Before a line of that many rows.
    void lineComing(std::uint16_t rows) {
        if (rows > 1 && lineCounter_ > 0 && lineCounter_ < pageSize_ &&
            lineCounter_ + rows > pageSize_) {
            pause();
        }
    }

    // After a line of that many rows and its line end.
    void lineWritten(std::uint16_t rows = 1) {
        lineCounter_ = static_cast<std::uint16_t>(lineCounter_ + rows);
        if (lineCounter_ == pageSize_ || (rows > 1 && lineCounter_ > pageSize_)) {
            pause();
        }
    }

private:
    void pause() {
        lineCounter_ = 0;
        console_.writeText("Stiskněte klávesu..."_cp852);
        console_.readKeyPress();
        console_.writeLine();
        console_.writeLine();
    }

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
