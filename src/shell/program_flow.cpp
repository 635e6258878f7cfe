#include "shell/program_flow.hpp"

#include "network/line_files.hpp"
#include "network/names_file.hpp"
#include "network/walk_times.hpp"
#include "present/results_file.hpp"
#include "present/ride_listing.hpp"
#include "present/route_listing.hpp"
#include "search/route_planner.hpp"
#include "ui/cp852.hpp"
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
bool runQuery(ProgramContext& context, const std::filesystem::path& baseDir) {
    Console& console = context.console;
    console.selectTextMode(context.chosenTextMode);
    enterQuery(console, context.query, context.names);
    computeWalkTimes(context.network, context.query.walkSpeed, baseDir);

    console.writeLine();
    console.writeText("Vyhledávám cestu..."_cp852);
    console.writeLine();
    const Plan plan = context.planner.plan(context.network, context.query);
    if (plan.route != nullptr) {
        if (context.listByRides) {
            listRides(console, ridesOf(travelLegs(*plan.route)), context.query.origin,
                      plan.route->totalMinutes, context.names);
        } else {
            listRoute(console, *plan.route, context.query.origin);
        }
        saveRoute(console, *plan.route, context.query, baseDir);
    } else {
        showNoRouteNotice(console, screenWidth(console), screenHeight(console));
    }
    return askAnotherSearch(console, screenWidth(console), screenHeight(console));
}

}  // namespace

int runProgram(ProgramContext& context, const std::filesystem::path& baseDir) {
    Console& console = context.console;
    context.startupTextMode = console.modeInForce();
    showTitle(console);
    context.chosenTextMode = chooseResolution(console, screenWidth(console), screenHeight(console));
    loadLineFiles(context.network, baseDir);
    context.names = readStopNames(baseDir);

    while (!runQuery(context, baseDir)) {
    }

    console.selectTextMode(context.startupTextMode);
    showFarewell(console);
    return 0;
}

}  // namespace jizdoplan
