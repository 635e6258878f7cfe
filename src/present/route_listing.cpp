#include "present/route_listing.hpp"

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
        console.writeText(legLine(leg, columns, lineNames));
        console.writeLine();
        pager.lineWritten();
    }
    endListing(console, journey.totalMinutes);
}

}  // namespace jizdoplan
