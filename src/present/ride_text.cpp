#include "present/ride_text.hpp"

#include <algorithm>
#include <string_view>

#include "core/text_columns.hpp"
#include "present/leg_text.hpp"
#include "search/travel_mode.hpp"

namespace jizdoplan {

namespace {

constexpr int WAIT_WIDTH = 3;
constexpr int STOPS_WIDTH = 3;
constexpr int WAIT_COLUMNS = 8;
constexpr int ROW_COLUMNS = 80;
// Short of the last column, where the cursor would move on to the next row.
constexpr int ROW_ROOM = ROW_COLUMNS - 1;

// The titles before the line's, each over its field and the blanks after it.
constexpr std::string_view TIMES_TITLES = "Čekání  Odjezd Příjezd ";
constexpr std::string_view LINE_WORD = "linka ";
constexpr std::string_view WALK_WORD = "pěšky";
constexpr std::string_view STOPS_TITLE = "Zast.";

std::string blankColumns(int columns) {
    return std::string(static_cast<std::size_t>(std::max(columns, 0)), ' ');
}

// The text, then blanks up to the columns.
std::string leftInColumns(const std::string& text, int columns) {
    return text + blankColumns(columns - textColumns(text));
}

int placeColumns(const RideColumns& columns) {
    return columns.stop + 1 + columns.name + 1;  // number, name, a blank
}

// The line's field: "linka " and the line right-aligned in its width, then a blank.
int lineFieldColumns(const RideColumns& columns) {
    return textColumns(LINE_WORD) + columns.line + 1;
}

std::string lineShown(int line, const LineNames& lineNames) {
    const std::string& name = lineNames.of(line);
    return name.empty() ? std::to_string(line) : fitToColumns(name, LONGEST_RIDE_LINE);
}

// The stop's number, and its name cut to the room, in the place's columns.
std::string placeText(int stop, const StopNames& names, const RideColumns& columns) {
    std::string text = numberText(stop, columns.stop);
    const std::string name = fitToColumns(names.of(stop), columns.name);
    if (!name.empty()) {
        text += " " + name;
    }
    return leftInColumns(text, placeColumns(columns));
}

}  // namespace

const char* const RIDE_TITLES =
    "Čekání  Odjezd Příjezd Jízda   Odkud                Kam                  Zast.";

RideColumns rideColumns(const std::vector<Ride>& rides, const LineNames& lineNames) {
    RideColumns columns;
    for (const Ride& ride : rides) {
        if (!ride.onFoot) {
            columns.line = std::max(columns.line, textColumns(lineShown(ride.mode, lineNames)));
        }
        columns.stop = std::max({columns.stop, decimalDigits(ride.from), decimalDigits(ride.to)});
    }
    // The titles are the longest row: they end with "Zast." where a ride ends with its count.
    const int fixed = textColumns(TIMES_TITLES) + lineFieldColumns(columns) +
                      2 * (columns.stop + 2) + textColumns(STOPS_TITLE);
    columns.name = std::min(columns.name, (ROW_ROOM - fixed) / 2);
    return columns;
}

std::string rideTitles(const RideColumns& columns) {
    return std::string(TIMES_TITLES) + leftInColumns("Jízda", lineFieldColumns(columns)) +
           leftInColumns("Odkud", placeColumns(columns)) +
           leftInColumns("Kam", placeColumns(columns)) + std::string(STOPS_TITLE);
}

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

std::string rideRow(const Ride& ride, const StopNames& names, const RideColumns& columns,
                    const LineNames& lineNames) {
    const bool walk = ride.onFoot;
    std::string row = walk || ride.wait == 0 ? std::string(WAIT_COLUMNS, ' ')
                                             : numberText(ride.wait, WAIT_WIDTH) + " min ";
    row += clockText(ride.departure) + "  " + clockText(ride.arrival) + "   ";
    if (walk) {
        row += leftInColumns(std::string(WALK_WORD), lineFieldColumns(columns));
    } else {
        const std::string line = lineShown(ride.mode, lineNames);
        row += std::string(LINE_WORD) + blankColumns(columns.line - textColumns(line)) + line + " ";
    }
    row += placeText(ride.from, names, columns) + placeText(ride.to, names, columns);
    if (walk) {
        row.erase(row.find_last_not_of(' ') + 1);  // a walk ends with its place
    } else {
        row += numberText(ride.stops, STOPS_WIDTH);
    }
    return row;
}

}  // namespace jizdoplan
