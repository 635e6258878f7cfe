/*
 * Prints a journey with its legs merged by ridesOf, one rideRow per ride, while the pager counts
 * rows.
 */
#include "present/ride_listing.hpp"

#include "present/listing_pager.hpp"
#include "present/ride_text.hpp"
#include "present/rides.hpp"

namespace jizdoplan {

void listRides(Console& console, const Journey& journey, const StopNames& names) {
    console.clearWindow();
    console.writeUtf8(ridesHeader(journey.origin, names));
    console.writeLine();
    console.writeUtf8(RIDE_TITLES);
    console.writeLine();
    // Starts at 2 for the lines already in the cleared window; a row not reported through
    // lineWritten would delay the pause.
    ListingPager pager(console, 2);  // the header and the titles
    for (const Ride& ride : ridesOf(journey.legs)) {
        console.writeUtf8(rideRow(ride, names));
        console.writeLine();
        pager.lineWritten();
    }
    endListing(console, journey.totalMinutes);
}

}  // namespace jizdoplan
