/*
 * Prints a journey leg by leg, with column widths taken from the whole journey and each line's row
 * count given to the pager before and after the writing.
 */
#include "present/route_listing.hpp"

#include <cstdint>
#include <string>

#include "core/cp852.hpp"
#include "present/leg_text.hpp"
#include "present/listing_pager.hpp"

namespace jizdoplan {

void listRoute(Console& console, const Journey& journey, const LineNames& lineNames) {
    console.clearWindow();
    console.writeText(headerLine(journey.origin));
    console.writeLine();
    ListingPager pager(console, 1);  // the header
    const LegColumns columns = legColumns(journey, lineNames);
    for (const JourneyLeg& leg : journey.legs) {
        const std::string line = legLine(leg, columns, lineNames);
        // The byte count stands for the width, so the line must stay in a single-byte encoding: in
        // UTF-8 an accented letter would count twice.
        const std::uint16_t rows = pager.rowsOf(line.size());  // one byte a cell
        pager.lineComing(rows);
        console.writeText(line);
        console.writeLine();
        pager.lineWritten(rows);
    }
    endListing(console, journey.totalMinutes);
}

}  // namespace jizdoplan
