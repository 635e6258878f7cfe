#include "present/route_listing.hpp"

#include "core/cp852.hpp"
#include "present/leg_text.hpp"

namespace jizdoplan {

void listRoute(Console& console, const Journey& journey) {
    console.clearWindow();
    console.writeText(headerLine(journey.origin));
    console.writeLine();
    // Only an equality test: a window of one or two rows has a page size the counter has
    // already passed when it is first compared, so such a window never pauses.
    const auto pageSize = static_cast<std::uint16_t>(console.windowBottom() - console.windowTop());
    std::uint16_t lineCounter = 1;  // the header
    for (const JourneyLeg& leg : journey.legs) {
        console.writeText(legLine(leg));
        console.writeLine();
        ++lineCounter;
        if (lineCounter == pageSize) {
            lineCounter = 0;
            console.writeText("Stiskněte klávesu..."_cp852);
            console.readKey();
            console.writeLine();
            console.writeLine();
        }
    }
    console.writeLine();
    console.writeText(totalLine(journey.totalMinutes));
    console.writeLine();
    console.readKey();
}

}  // namespace jizdoplan
