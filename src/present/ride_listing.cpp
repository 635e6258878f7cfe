#include "present/ride_listing.hpp"

#include "present/leg_text.hpp"
#include "present/listing_pager.hpp"
#include "present/ride_text.hpp"

namespace jizdoplan {

void listRides(Console& console, const std::vector<Ride>& rides, std::uint8_t origin,
               std::uint16_t totalMinutes, const StopNames& names) {
    console.clearWindow();
    console.writeUtf8(ridesHeader(origin, names));
    console.writeLine();
    console.writeUtf8(RIDE_TITLES);
    console.writeLine();
    ListingPager pager(console, 2);  // the header and the titles
    for (const Ride& ride : rides) {
        console.writeUtf8(rideRow(ride, names));
        console.writeLine();
        pager.lineWritten();
    }
    console.writeLine();
    console.writeText(totalLine(totalMinutes));
    console.writeLine();
    console.readKey();
}

}  // namespace jizdoplan
