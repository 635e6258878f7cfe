#include "tools/query/answer_formats.hpp"

#include <algorithm>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <vector>

#include "core/cp852.hpp"
#include "core/day_minutes.hpp"
#include "core/no_route_text.hpp"
#include "present/results_record.hpp"
#include "present/ride_text.hpp"
#include "present/rides.hpp"
#include "search/travel_mode.hpp"

namespace jizdoplan {

namespace {

using Json = nlohmann::ordered_json;

// "from_name" and "to_name" where the stops have names.
void addNames(Json& item, int from, int to, const StopNames& names) {
    if (!names.of(from).empty()) {
        item["from_name"] = names.of(from);
    }
    if (!names.of(to).empty()) {
        item["to_name"] = names.of(to);
    }
}

Json ridesOf(const Journey& journey, const StopNames& names) {
    Json rides = Json::array();
    for (const Ride& ride : ridesOf(journey.legs)) {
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

Json legsOf(const Journey& journey, const StopNames& names) {
    Json legs = Json::array();
    for (const JourneyLeg& leg : journey.legs) {
        Json item = {
            {"mode", leg.onFoot() ? "walk" : "line"},
            {"line", leg.onFoot() ? Json(nullptr) : Json(leg.mode)},
            {"from", leg.from},
            {"to", leg.to},
        };
        addNames(item, leg.from, leg.to, names);
        item["departure"] = leg.departure;
        item["arrival"] = leg.arrival;
        item["wait"] = leg.wait;
        legs.push_back(std::move(item));
    }
    return legs;
}

Json jsonAnswer(const AnswerStyle& style, const Query& query, std::string_view speedText,
                const Journey* journey, const StopNames& names) {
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
        {"found", journey != nullptr},
    };
    if (journey != nullptr) {
        answer["departure"] = journey->departure;
        answer["arrival"] = journey->arrival;
        answer["total_minutes"] = journey->totalMinutes;
        answer["walked_minutes"] = journey->walked;
        answer["legs"] = legsOf(*journey, names);
        if (style.byRides) {
            answer["rides"] = ridesOf(*journey, names);
        }
    }
    return answer;
}

std::string recordAnswer(const Query& query, const Journey* journey) {
    if (journey == nullptr) {
        return std::string(NO_ROUTE_TEXT) + "\r\n";
    }
    return routeRecord(*journey, query);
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
std::string ridesAnswer(const Query& query, const Journey& journey, const StopNames& names) {
    constexpr std::size_t QUERY_LINES = 3;
    constexpr std::size_t TAIL_LINES = 4;
    const std::string record = asText(routeRecord(journey, query));
    std::vector<std::size_t> lineStarts{0};
    for (std::size_t i = 0; i < record.size(); ++i) {
        if (record[i] == '\n') {
            lineStarts.push_back(i + 1);
        }
    }
    const std::size_t lines = lineStarts.size() - 1;
    std::string text = record.substr(0, lineStarts[QUERY_LINES]);
    text += ridesHeader(query.origin, names) + "\n" + RIDE_TITLES + "\n";
    for (const Ride& ride : ridesOf(journey.legs)) {
        text += rideRow(ride, names) + "\n";
    }
    return text + record.substr(lineStarts[lines - TAIL_LINES]);
}

}  // namespace

std::string answerText(const AnswerStyle& style, const Query& query, std::string_view speedText,
                       const Journey* journey, const StopNames& names) {
    switch (style.format) {
        case AnswerFormat::record:
            return recordAnswer(query, journey);
        case AnswerFormat::text:
            if (style.byRides && journey != nullptr) {
                return ridesAnswer(query, *journey, names);
            }
            return asText(recordAnswer(query, journey));
        case AnswerFormat::json:
            return jsonAnswer(style, query, speedText, journey, names).dump() + "\n";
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
