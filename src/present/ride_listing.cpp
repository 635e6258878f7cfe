/*
 * Prints a journey ride by ride: the legs are merged into rides, one set of column widths is
 * measured over them all, and the titles and rows are laid out with it.
 */
#include "present/ride_listing.hpp"

#include "present/listing_pager.hpp"
#include "present/ride_text.hpp"
#include "present/rides.hpp"

namespace jizdoplan {

void listRides(Console& console, const Journey& journey, const StopNames& names,
               const LineNames& lineNames) {
    const std::vector<Ride> rides = ridesOf(journey.legs);
    const RideColumns columns = rideColumns(rides, lineNames);
    console.clearWindow();
    console.writeUtf8(ridesHeader(journey.origin, names));
    console.writeLine();
    console.writeUtf8(rideTitles(columns));
    console.writeLine();
    ListingPager pager(console, 2);  // the header and the titles
    for (const Ride& ride : rides) {
        console.writeUtf8(rideRow(ride, names, columns, lineNames));
        console.writeLine();
        // Counts one window row per ride, so a row must never wrap.
        pager.lineWritten();
    }
    endListing(console, journey.totalMinutes);
}

}  // namespace jizdoplan
