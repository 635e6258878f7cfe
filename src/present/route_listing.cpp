#include "present/route_listing.hpp"

#include "present/leg_text.hpp"
#include "present/listing_pager.hpp"

namespace jizdoplan {

void listRoute(Console& console, const Route& route, std::uint8_t origin) {
    console.clearWindow();
    console.writeText(headerLine(origin));
    console.writeLine();
    ListingPager pager(console, 1);  // the header
    for (int k = route.legCount - 1; k >= 1; --k) {
        console.writeText(legLine(route, k));
        console.writeLine();
        pager.lineWritten();
    }
    console.writeLine();
    console.writeText(totalLine(route.totalMinutes));
    console.writeLine();
    console.readKey();
}

}  // namespace jizdoplan
