#include "present/route_listing.hpp"

#include "present/leg_text.hpp"
#include "ui/cp852.hpp"

namespace jizdoplan {

void listRoute(Console& console, const Route& route, std::uint8_t origin) {
    console.clearWindow();
    console.writeText(headerLine(origin));
    console.writeLine();
    // Only an equality test: a window of one or two rows has a page size the counter has
    // already passed when it is first compared, so such a window never pauses.
    const auto pageSize = static_cast<std::uint16_t>(console.windowBottom() - console.windowTop());
    std::uint16_t lineCounter = 1;  // the header
    for (int k = route.legCount - 1; k >= 1; --k) {
        console.writeText(legLine(route, k));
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
    console.writeText(totalLine(route.totalMinutes));
    console.writeLine();
    console.readKey();
}

}  // namespace jizdoplan
