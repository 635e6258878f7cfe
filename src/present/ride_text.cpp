#include "present/ride_text.hpp"

#include "core/text_columns.hpp"
#include "present/leg_text.hpp"
#include "search/travel_mode.hpp"

namespace jizdoplan {

namespace {

constexpr int WAIT_WIDTH = 3;
constexpr int STOP_WIDTH = 2;
constexpr int STOPS_WIDTH = 3;
constexpr int NAME_COLUMNS = 17;
constexpr int PLACE_COLUMNS = STOP_WIDTH + 1 + NAME_COLUMNS + 1;  // number, name, a blank
constexpr int WAIT_COLUMNS = 8;
constexpr int ROW_COLUMNS = 80;

// The stop's number, and its name cut to the room, in the place's columns.
std::string placeText(int stop, const StopNames& names) {
    std::string text = numberText(stop, STOP_WIDTH);
    const std::string name = fitToColumns(names.of(stop), NAME_COLUMNS);
    int used = STOP_WIDTH;
    if (!name.empty()) {
        text += " " + name;
        used += 1 + textColumns(name);
    }
    return text + std::string(static_cast<std::size_t>(PLACE_COLUMNS - used), ' ');
}

}  // namespace

const char* const RIDE_TITLES =
    "Čekání  Odjezd Příjezd Jízda   Odkud                Kam                  Zast.";

std::string ridesHeader(StopNo origin, const StopNames& names) {
    const std::string number = "Ze zastávky číslo " + std::to_string(origin);
    const std::string& name = names.of(origin);
    if (name.empty()) {
        return number + ":";
    }
    // Short of the last column, where the cursor would move on to the next row.
    const int room = ROW_COLUMNS - 1 - textColumns(number) - textColumns(" ():");
    return number + " (" + fitToColumns(name, room) + "):";
}

std::string rideRow(const Ride& ride, const StopNames& names) {
    const bool walk = ride.mode == MODE_WALK;
    std::string row = walk || ride.wait == 0 ? std::string(WAIT_COLUMNS, ' ')
                                             : numberText(ride.wait, WAIT_WIDTH) + " min ";
    row += clockText(ride.departure) + "  " + clockText(ride.arrival) + "   ";
    row += walk ? "pěšky   " : "linka " + std::to_string(ride.mode) + " ";
    row += placeText(ride.from, names) + placeText(ride.to, names);
    if (walk) {
        row.erase(row.find_last_not_of(' ') + 1);  // a walk ends with its place
    } else {
        row += numberText(ride.stops, STOPS_WIDTH);
    }
    return row;
}

}  // namespace jizdoplan
