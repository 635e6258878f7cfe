#include "shell/program_flow.hpp"

#include "core/cp852.hpp"
#include "network/line_files.hpp"
#include "network/walk_times.hpp"
#include "present/results_file.hpp"
#include "present/ride_listing.hpp"
#include "present/route_listing.hpp"
#include "search/route_planner.hpp"
#include "ui/dialogs.hpp"
#include "ui/notices.hpp"
#include "ui/query_form.hpp"
#include "ui/title_screen.hpp"

namespace jizdoplan {

namespace {

// The notices and dialogs place themselves from the window in force, which at each of
// these calls reaches the screen's right and bottom edges.
std::uint8_t screenWidth(const Console& console) {
    return static_cast<std::uint8_t>(console.windowRight());
}
std::uint8_t screenHeight(const Console& console) {
    return static_cast<std::uint8_t>(console.windowBottom());
}

// One query: the form, the search and what it found. Returns true when the traveller stops.
bool runQuery(ProgramContext& context) {
    Console& console = context.console;
    console.selectTextMode(context.chosenTextMode);
    enterQuery(console, context.query, context.planning.names(),
               static_cast<std::uint16_t>(context.planning.network().limits().stops));
    // The coordinates are read for every search, and the walking times built for its speed
    // (kept while the coordinates stay as they were).
    context.planning.readCoordinates();
    context.planning.walkTimes(context.query.walkSpeed);

    console.writeLine();
    console.writeText("Vyhledávám cestu..."_cp852);
    console.writeLine();
    if (const auto journey = context.planning.plan(context.query)) {
        const LineNames& lineNames = context.planning.lineNames();
        if (context.listByRides) {
            listRides(console, *journey, context.planning.names(), lineNames);
        } else {
            listRoute(console, *journey, lineNames);
        }
        saveRoute(console, *journey, context.query, context.baseDir, lineNames);
    } else {
        showNoRouteNotice(console, screenWidth(console), screenHeight(console));
    }
    return askAnotherSearch(console, screenWidth(console), screenHeight(console));
}

}  // namespace

int runProgram(ProgramContext& context) {
    Console& console = context.console;
    context.startupTextMode = console.modeInForce();
    showTitle(console);
    context.chosenTextMode = chooseResolution(console, screenWidth(console), screenHeight(console));
    context.planning.loadLines();

    while (!runQuery(context)) {
    }

    console.selectTextMode(context.startupTextMode);
    showFarewell(console);
    return 0;
}

}  // namespace jizdoplan
