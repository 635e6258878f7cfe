#include "tools/query/answer_formats.hpp"

#include <algorithm>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <vector>

#include "core/day_minutes.hpp"
#include "present/results_file.hpp"
#include "present/ride_text.hpp"
#include "present/rides.hpp"
#include "search/travel_mode.hpp"
#include "ui/cp852.hpp"
#include "ui/notices.hpp"

namespace jizdoplan {

namespace {

using Json = nlohmann::ordered_json;

// Route times are 16-bit cells that the listing reads unsigned: past midnight they go on
// counting beyond 1439.
std::uint16_t minutesOf(std::int16_t cell) { return static_cast<std::uint16_t>(cell); }

// "from_name" and "to_name" where the stops have names.
void addNames(Json& item, int from, int to, const StopNames& names) {
    if (!names.of(from).empty()) {
        item["from_name"] = names.of(from);
    }
    if (!names.of(to).empty()) {
        item["to_name"] = names.of(to);
    }
}

Json ridesOf(const Route& route, const StopNames& names) {
    Json rides = Json::array();
    for (const Ride& ride : ridesOf(travelLegs(route))) {
        const bool onFoot = ride.mode == MODE_WALK;
        Json item = {
            {"mode", onFoot ? "walk" : "line"},
            {"line", onFoot ? Json(nullptr) : Json(ride.mode)},
            {"from", ride.from},
            {"to", ride.to},
        };
        addNames(item, ride.from, ride.to, names);
        item["departure"] = ride.departure;
        item["arrival"] = ride.arrival;
        item["wait"] = ride.wait;
        item["stops"] = ride.stops;
        rides.push_back(std::move(item));
    }
    return rides;
}

Json legsOf(const Route& route, std::uint16_t& walked, const StopNames& names) {
    Json legs = Json::array();
    for (int k = route.legCount - 1; k >= 1; --k) {
        const RouteLeg& leg = route.legs[static_cast<std::size_t>(k)];
        const RouteLeg& previous = route.legs[static_cast<std::size_t>(k) + 1];
        const bool onFoot = leg.legMode == MODE_WALK;
        if (onFoot) {
            walked = static_cast<std::uint16_t>(walked + minutesOf(leg.arrival) -
                                                minutesOf(leg.departure));
        }
        Json item = {
            {"mode", onFoot ? "walk" : "line"},
            {"line", onFoot ? Json(nullptr) : Json(leg.legMode)},
            {"from", previous.stop},
            {"to", leg.stop},
        };
        addNames(item, previous.stop, leg.stop, names);
        item["departure"] = minutesOf(leg.departure);
        item["arrival"] = minutesOf(leg.arrival);
        item["wait"] = static_cast<std::int16_t>(leg.departure - previous.arrival);
        legs.push_back(std::move(item));
    }
    return legs;
}

Json jsonAnswer(const AnswerStyle& style, const Query& query, std::string_view speedText,
                const Route* route, const StopNames& names) {
    Json answer = {
        {"query",
         {
             {"origin", query.origin},
             {"destination", query.destination},
             {"speed", speedText},
             {"allowance", query.walkAllowance},
             {"hour", query.departure / MINUTES_PER_HOUR},
             {"minute", query.departure % MINUTES_PER_HOUR},
         }},
        {"found", route != nullptr},
    };
    if (route != nullptr) {
        std::uint16_t walked = 0;
        Json legs = legsOf(*route, walked, names);
        answer["departure"] = query.departure;
        answer["arrival"] = minutesOf(route->legs[1].arrival);
        answer["total_minutes"] = route->totalMinutes;
        answer["walked_minutes"] = walked;
        answer["legs"] = std::move(legs);
        if (style.byRides) {
            answer["rides"] = ridesOf(*route, names);
        }
    }
    return answer;
}

std::string recordAnswer(const Query& query, const Route* route) {
    if (route == nullptr) {
        return std::string(NO_ROUTE_TEXT) + "\r\n";
    }
    return routeRecord(*route, query);
}

// UTF-8 with LF line ends; the line ends are no characters of the code page's screen.
std::string asText(std::string_view record) {
    std::string text;
    for (std::size_t start = 0; start < record.size();) {
        const std::size_t end = std::min(record.find("\r\n", start), record.size());
        text += cp852ToUtf8(record.substr(start, end - start));
        text += '\n';
        start = end + 2;
    }
    return text;
}

// The record's text with the listing by rides in place of the legs: its three lines of the
// query before, its last four lines (the empty line, the total, the rule and the empty line
// that ends the record) after.
std::string ridesAnswer(const Query& query, const Route& route, const StopNames& names) {
    constexpr std::size_t QUERY_LINES = 3;
    constexpr std::size_t TAIL_LINES = 4;
    const std::string record = asText(routeRecord(route, query));
    std::vector<std::size_t> lineStarts{0};
    for (std::size_t i = 0; i < record.size(); ++i) {
        if (record[i] == '\n') {
            lineStarts.push_back(i + 1);
        }
    }
    const std::size_t lines = lineStarts.size() - 1;
    std::string text = record.substr(0, lineStarts[QUERY_LINES]);
    text += ridesHeader(query.origin, names) + "\n" + RIDE_TITLES + "\n";
    for (const Ride& ride : ridesOf(travelLegs(route))) {
        text += rideRow(ride, names) + "\n";
    }
    return text + record.substr(lineStarts[lines - TAIL_LINES]);
}

}  // namespace

std::string answerText(const AnswerStyle& style, const Query& query, std::string_view speedText,
                       const Route* route, const StopNames& names) {
    switch (style.format) {
        case AnswerFormat::record:
            return recordAnswer(query, route);
        case AnswerFormat::text:
            if (style.byRides && route != nullptr) {
                return ridesAnswer(query, *route, names);
            }
            return asText(recordAnswer(query, route));
        case AnswerFormat::json:
            return jsonAnswer(style, query, speedText, route, names).dump() + "\n";
    }
    return {};
}

std::string refusalText(AnswerFormat format, const LineRefusal& refusal) {
    if (format != AnswerFormat::json) {
        return {};
    }
    const Json answer = {{"refused", {{"field", refusal.field}, {"reason", refusal.reason}}}};
    return answer.dump() + "\n";
}

}  // namespace jizdoplan
