/*
 * Turns a parsed GTFS feed into the planner's network, together with a full Czech report of what
 * became what and a short summary in figures. The service day is chosen first, then the lines, the
 * station numbers, the places and the segments, each step using results of the ones before; the
 * loops after them fill the network and write the texts. A line has one index in the chosen lines,
 * the segments and the periods, and the texts show it plus one. Names with characters that a
 * stop's name may not hold are refused before they are cut.
 */
#include "tools/import/feed_import.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <unordered_map>
#include <unordered_set>

#include "core/name_characters.hpp"
#include "core/shown_bytes.hpp"
#include "core/stop_names.hpp"
#include "core/utf8.hpp"
#include "tools/import/chosen_lines.hpp"
#include "tools/import/import_failure.hpp"
#include "tools/import/named_stations.hpp"
#include "tools/import/service_day.hpp"
#include "tools/import/shown_text.hpp"
#include "tools/import/station_numbers.hpp"
#include "tools/import/stop_places.hpp"

namespace jizdoplan {

namespace {

constexpr int SECONDS_PER_MINUTE = 60;

// Six decimals of a degree are about 0.1 m of latitude. The longest coordinate, such as
// "-180.000000", takes 11 characters, so the buffer has room to spare.
std::string degrees(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.6f", value);
    return text;
}

std::string placeText(StopCoord place) {
    return "[" + std::to_string(place.x) + ", " + std::to_string(place.y) + "]";
}

// Per station of the network, its platforms, in the order of stops.txt.
std::unordered_map<std::size_t, std::vector<std::size_t>> platformsOf(const GtfsFeed& feed) {
    std::unordered_map<std::size_t, std::vector<std::size_t>> platforms;
    for (std::size_t k = 0; k < feed.stops.size(); ++k) {
        // A stop that is its own station is no platform, so a station without platforms has no
        // entry in the map and stationText must look it up with find. Going up through k keeps the
        // order of stops.txt within each list.
        if (feed.stops[k].station != k) {
            platforms[feed.stops[k].station].push_back(k);
        }
    }
    return platforms;
}

// Gives the station's name, its id in brackets and then the ids of its platforms. Without a name
// the id stands in its place, and an id equal to the name is not repeated.
std::string stationText(const GtfsFeed& feed, std::size_t station,
                        const std::unordered_map<std::size_t, std::vector<std::size_t>>& all) {
    const GtfsStop& stop = feed.stops[station];
    std::string platforms;
    if (const auto found = all.find(station); found != all.end()) {
        for (const std::size_t platform : found->second) {
            platforms += (platforms.empty() ? "" : ", ") + shownName(feed.stops[platform].id);
        }
    }
    std::string text = shownName(stop.name.empty() ? stop.id : stop.name);
    if (!stop.name.empty() && stop.name != stop.id) {
        text += " (" + shownName(stop.id) + ")";
    }
    return text + (platforms.empty() ? "" : ", nástupiště " + platforms);
}

// A station's name may hold only what a stop's name may: it is shown on the screen, in the
// tools' texts and in the maps' SVG. The name itself is not shown, as what it holds is the
// trouble; the character is named by its code and place.
void refuseUnfitName(const std::string& name, const std::string& what) {
    // Counts characters from 1 while `at` counts bytes, as the message names the character's
    // place. After two letters of two bytes each, a control character is at byte 4 and is reported
    // as the 3rd character.
    std::size_t place = 1;
    for (std::size_t at = 0; at < name.size(); ++place) {
        const auto character = utf8CharacterAt(name, at);
        if (!character) {
            return;  // the table's reading has refused bytes that are not UTF-8
        }
        const NameCharacter kind = classifyNameCharacter(character->ch);
        if (kind != NameCharacter::ALLOWED) {
            // At least four hexadecimal digits, so code 9 is written U+0009. Even eight digits
            // with "U+" and the closing zero take 11 of the 16 bytes.
            char code[16];
            std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(character->ch));
            const char* which = kind == NameCharacter::CONTROL ? "řídicí znak"
                                : kind == NameCharacter::BIDI_CONTROL
                                    ? "znak obracející směr textu"
                                    : "znak, který XML nedovoluje";
            refuseFeed(what + " má na " + std::to_string(place) + ". znaku " + which + " " + code +
                       ", který jméno zastávky mít nesmí");
        }
        at += character->length;
    }
}

// 150 gives "2 min 30 s", and 120 only "2 min".
std::string secondsText(int seconds) {
    const int rest = seconds % SECONDS_PER_MINUTE;
    return std::to_string(seconds / SECONDS_PER_MINUTE) + " min" +
           (rest == 0 ? "" : " " + std::to_string(rest) + " s");
}

// A start is in minutes from midnight: 365 with headway 10 gives "6:05 á 10 min", the zero being
// put in by hand for minutes under 10. Hours are not wrapped at 24, so 1500 is shown as 25:00. A
// headway of 0 means that nothing runs in the period.
std::string periodsText(const std::vector<PeriodRecord>& periods) {
    std::string text;
    for (const PeriodRecord& period : periods) {
        const int minute = period.start % 60;
        text += (text.empty() ? "" : ", ") + std::to_string(period.start / 60) +
                (minute < 10 ? ":0" : ":") + std::to_string(minute) + " " +
                (period.headway == 0 ? std::string("nejede")
                                     : "á " + std::to_string(period.headway) + " min");
    }
    return text;
}

// The line's name: its route's short name, or where that is empty its long one, cut as
// stop names are.
std::string lineName(const GtfsRoute& route) {
    // The whole name is checked before the cut, so an unfit character is refused even where the
    // cut would have dropped it. When both names are empty the result is empty too, which
    // importFeed puts in the report instead of refusing.
    const bool shortOne = !route.shortName.empty();
    const std::string& name = shortOne ? route.shortName : route.longName;
    refuseUnfitName(name, "routes.txt:" + std::to_string(route.line) + ": " +
                              (shortOne ? "route_short_name" : "route_long_name") + " trasy „" +
                              shownBytes(route.id) + "“");
    return cutName(name, static_cast<std::size_t>(MAX_NAME_CHARACTERS));
}

// How many of the stops' names stand for more than one stop.
std::size_t splitNames(const std::vector<std::string>& names) {
    // Works on the names as cut, so two stations whose names differ only past the cut count as one
    // split name. The names A, A, B, B, B, C give 2. Empty names are left out, as they stand for
    // stops without a name, not for a shared one.
    std::unordered_map<std::string, std::size_t> stops;
    for (const std::string& name : names) {
        if (!name.empty()) {
            ++stops[name];
        }
    }
    return static_cast<std::size_t>(std::count_if(
        stops.begin(), stops.end(), [](const auto& named) { return named.second > 1; }));
}

// The platforms that the lines' trips call at.
std::size_t platformsCalledAt(const GtfsFeed& feed, const std::vector<ChosenLine>& lines) {
    // A set of positions in feed.stops, so a platform that several trips or lines call at counts
    // once. Platforms of a station that no chosen trip calls at are not counted, though
    // stationText still lists them.
    std::unordered_set<std::size_t> platforms;
    for (const ChosenLine& line : lines) {
        for (const TripPath& trip : line.trips) {
            for (const GtfsStopTime& time : feed.trips[trip.trip].stopTimes) {
                platforms.insert(time.stop);
            }
        }
    }
    return platforms.size();
}

}  // namespace

FeedImport importFeed(GtfsFeed feed, std::optional<int> date,
                      const std::vector<std::string>& routes, NetworkFormat format) {
    const bool larger = format == NetworkFormat::LARGER;
    // The larger format's size is known only after the lines are chosen and the stations numbered,
    // so these two steps work under the most that can be declared; `limits` then narrows to the
    // real counts. The original format keeps its fixed bounds throughout.
    const NetworkLimits bounds =
        larger ? declaredLimits(MOST_DECLARED_STOPS, MOST_DECLARED_LINES) : ORIGINAL_LIMITS;
    FeedImport result;
    std::vector<std::string>& report = result.report;
    const ServiceDay day = chooseServiceDay(feed, date);
    report.push_back("jízdní řád: " + day.description);
    // Comes before the lines and station numbers, which are worked out from the same feed. The
    // original format does not join platforms by name.
    const NamedStations named = larger ? joinStationsByName(feed) : NamedStations{};

    const std::vector<ChosenLine> lines = chooseLines(feed, day, routes, bounds);
    const StationNumbers numbers = numberStations(feed, lines, bounds);
    const NetworkLimits limits =
        larger ? declaredLimits(numbers.stopCount(), static_cast<int>(lines.size())) : bounds;
    result.network.limits = limits;
    const StopPlaces places = placeStops(feed, numbers, limits);
    const auto segments = segmentMinutes(feed, lines, numbers, limits);

    std::size_t segmentCount = 0;
    for (std::size_t l = 0; l < lines.size(); ++l) {
        const GtfsRoute& route = feed.routes[lines[l].route];
        report.push_back("linka " + std::to_string(l + 1) + ": trasa " + routeText(route) +
                         ", spojů " + std::to_string(lines[l].trips.size()) + ", úseků " +
                         std::to_string(segments[l].size()));
        segmentCount += segments[l].size();
        if (larger) {
            result.network.lineNames.push_back(lineName(route));
            if (result.network.lineNames.back().empty()) {
                report.push_back("  bez jména: route_short_name i route_long_name jsou prázdné");
            }
        }
    }
    // Built once, as the same text goes into the report here and closes the summary at the end.
    const std::string origin = " [0, 0] je " + degrees(places.southLatitude) + " s. š., " +
                               degrees(places.westLongitude) + " v. d., x k východu, y k severu";
    const std::string coordinates = larger ? "souřadnice: v metrech," + origin
                                           : "souřadnice: jednotka " +
                                                 std::to_string(static_cast<int>(METRES_PER_UNIT)) +
                                                 " m," + origin;
    report.push_back(coordinates);
    if (named.stations > 0) {
        report.push_back("stanic z nástupišť bez parent_station se stejným jménem do " +
                         std::to_string(static_cast<int>(SAME_STATION_METRES)) +
                         " m od prvního z nich: " + std::to_string(named.stations));
    }
    // Sized to the limit, not to the stations found, so in the original format the stops past the
    // last station keep empty names.
    result.network.names.resize(static_cast<std::size_t>(limits.stops));
    const auto platforms = platformsOf(feed);
    // Stops are numbered from 1. The station and name vectors are indexed by the number less one,
    // while places.coords is indexed by the number itself; mixing the two would give a stop its
    // neighbour's place.
    for (int stop = 1; stop <= numbers.stopCount(); ++stop) {
        const std::size_t station = numbers.stationOfStop[static_cast<std::size_t>(stop - 1)];
        report.push_back("zastávka " + std::to_string(stop) + ": stanice " +
                         stationText(feed, station, platforms) + " " +
                         placeText(places.coords[static_cast<std::size_t>(stop)]));
        const std::string& fullName = feed.stops[station].name;
        const GtfsStop& stationStop = feed.stops[station];
        // Like a line's name, it is checked whole, before cutName shortens it.
        refuseUnfitName(fullName, "stops.txt:" + std::to_string(stationStop.line) +
                                      ": stop_name stanice „" + shownBytes(stationStop.id) + "“");
        const std::string name = cutName(fullName, static_cast<std::size_t>(MAX_NAME_CHARACTERS));
        if (name.empty()) {
            report.push_back("  bez jména: stop_name je prázdné");
        } else if (name != fullName) {
            report.push_back("  jméno zkráceno na " + std::to_string(MAX_NAME_CHARACTERS) +
                             " znaků: " + name);
        }
        result.network.names[static_cast<std::size_t>(stop - 1)] = name;
    }
    // With 45 stations in a format of 60 stops, this line speaks of stops 46 to 60, which share
    // one place.
    if (places.unusedPlace) {
        report.push_back(
            "zastávky " + std::to_string(numbers.stopCount() + 1) + " až " +
            std::to_string(limits.stops) + ": bez stanice, linky a jména, všechny na " +
            placeText(*places.unusedPlace) + ", kde je chůze přes ně vždy delší než přímá");
    }
    result.network.coords = places.coords;

    std::size_t roundedRides = 0;
    std::size_t roundedHeadways = 0;
    std::size_t merged = 0;
    std::size_t periodCount = 0;
    for (std::size_t l = 0; l < lines.size(); ++l) {
        const std::string line = "linka " + std::to_string(l + 1);
        for (const SegmentRecord& segment : segments[l]) {
            // Counts segments, not single rides: each has one median of its rides, and only a
            // median that is no whole number of minutes is reported. The rounding itself was done
            // in segmentMinutes.
            if (segment.medianSeconds % SECONDS_PER_MINUTE != 0) {
                ++roundedRides;
                report.push_back(line + ", úsek " + std::to_string(segment.stopA) + "–" +
                                 std::to_string(segment.stopB) + ": medián " +
                                 secondsText(segment.medianSeconds) + " z jízd " +
                                 std::to_string(segment.rides) + ", zaokrouhlen na " +
                                 std::to_string(segment.minutes) + " min");
            }
        }
        LinePeriods periods = linePeriods(feed, lines[l], limits);
        for (const std::string& note : periods.notes) {
            report.push_back(std::string(line).append(", ").append(note));
        }
        report.push_back(line + ", období: " + periodsText(periods.periods));
        roundedHeadways += periods.rounded;
        merged += periods.merged;
        periodCount += periods.periods.size();
        // Moved out last, as the text and the count above still read the periods. One push for
        // each line keeps this vector in step with the segments.
        result.network.periods.push_back(std::move(periods.periods));
    }
    result.network.segments = segments;

    std::vector<std::string>& summary = result.summary;
    // With one service the summary repeats what follows the day in the description. This needs the
    // description to begin with dayText and two more characters of separator; substr throws if it
    // is shorter than that. With several services only their number is given.
    summary.push_back("jízdní řád: " + day.dayText + ", " +
                      (day.services == 1 ? day.description.substr(day.dayText.size() + 2)
                                         : "služeb: " + std::to_string(day.services)));
    std::string stations = "zastávek (stanic): " + std::to_string(numbers.stopCount()) + " z " +
                           std::to_string(platformsCalledAt(feed, lines)) + " nástupišť";
    if (larger) {
        stations +=
            ", jmen rozdělených na víc stanic: " + std::to_string(splitNames(result.network.names));
    } else if (places.unusedPlace) {
        stations += ", zastávky " + std::to_string(numbers.stopCount() + 1) + " až " +
                    std::to_string(limits.stops) + " bez stanice";
    }
    summary.push_back(stations);
    summary.push_back("linek: " + std::to_string(lines.size()) +
                      (routes.empty() ? " (trasy v pořadí routes.txt)" : " (trasy z --routes)") +
                      ", úseků: " + std::to_string(segmentCount) +
                      ", období: " + std::to_string(periodCount));
    summary.push_back("zaokrouhlených dob jízdy: " + std::to_string(roundedRides) +
                      ", intervalů: " + std::to_string(roundedHeadways) +
                      "; sloučených období: " + std::to_string(merged));
    // The fifth and last line here, which leaves ten of SUMMARY_LINES for those that the tool adds
    // on the written files.
    summary.push_back(coordinates);
    return result;
}

}  // namespace jizdoplan
