#include "present/ride_listing.hpp"

#include <string>

#include "core/text_columns.hpp"
#include "present/leg_text.hpp"
#include "present/listing_pager.hpp"
#include "search/travel_mode.hpp"
#include "ui/cp852.hpp"

namespace jizdoplan {

namespace {

constexpr int WAIT_WIDTH = 3;
constexpr int STOP_WIDTH = 2;
constexpr int STOPS_WIDTH = 3;
constexpr int NAME_COLUMNS = 17;
constexpr int PLACE_COLUMNS = STOP_WIDTH + 1 + NAME_COLUMNS + 1;  // number, name, a blank

constexpr auto TITLES =
    "Čekání  Odjezd Příjezd Jízda   Odkud                Kam                  Zast."_cp852;

void writeBlanks(Console& console, int count) {
    for (int i = 0; i < count; ++i) {
        console.writeChar(' ');
    }
}

// The stop's number, and its name cut to the room, in the place's columns.
void writePlace(Console& console, int stop, const StopNames& names) {
    console.writeText(numberText(stop, STOP_WIDTH));
    const std::string name = fitToColumns(names.of(stop), NAME_COLUMNS);
    int used = STOP_WIDTH;
    if (!name.empty()) {
        console.writeChar(' ');
        console.writeUtf8(name);
        used += 1 + textColumns(name);
    }
    writeBlanks(console, PLACE_COLUMNS - used);
}

void writeRide(Console& console, const Ride& ride, const StopNames& names) {
    const bool walk = ride.mode == MODE_WALK;
    if (walk || ride.wait == 0) {
        writeBlanks(console, 8);
    } else {
        console.writeText(numberText(ride.wait, WAIT_WIDTH) + " min ");
    }
    console.writeText(clockText(ride.departure) + "  " + clockText(ride.arrival) + "   ");
    console.writeText(walk ? "pěšky   "_cp852.view() : "linka " + std::to_string(ride.mode) + " ");
    writePlace(console, ride.from, names);
    writePlace(console, ride.to, names);
    if (!walk) {
        console.writeText(numberText(ride.stops, STOPS_WIDTH));
    }
}

}  // namespace

void listRides(Console& console, const std::vector<Ride>& rides, std::uint8_t origin,
               std::uint16_t totalMinutes, const StopNames& names) {
    console.clearWindow();
    const std::string header = headerLine(origin);
    if (names.of(origin).empty()) {
        console.writeText(header);
    } else {
        console.writeText(header.substr(0, header.size() - 1) + " (");
        console.writeUtf8(names.of(origin));
        console.writeText("):");
    }
    console.writeLine();
    console.writeText(TITLES);
    console.writeLine();
    ListingPager pager(console, 2);  // the header and the titles
    for (const Ride& ride : rides) {
        writeRide(console, ride, names);
        console.writeLine();
        pager.lineWritten();
    }
    console.writeLine();
    console.writeText(totalLine(totalMinutes));
    console.writeLine();
    console.readKey();
}

}  // namespace jizdoplan
