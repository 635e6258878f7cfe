#include "tools/query/answer_formats.hpp"

#include <algorithm>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <vector>

#include "core/cp852.hpp"
#include "core/day_minutes.hpp"
#include "core/no_route_text.hpp"
#include "present/leg_text.hpp"
#include "present/results_record.hpp"
#include "present/ride_text.hpp"
#include "present/rides.hpp"
#include "search/travel_mode.hpp"

namespace jizdoplan {

namespace {

using Json = nlohmann::ordered_json;

// "from_name" and "to_name" where the stops have names.
void addNames(Json& item, int from, int to, const StopNames& names) {
    // An unnamed stop gets no key at all, neither an empty string nor null, so a reader of the
    // JSON has to test for the key.
    if (!names.of(from).empty()) {
        item["from_name"] = names.of(from);
    }
    if (!names.of(to).empty()) {
        item["to_name"] = names.of(to);
    }
}

// The names that an answer shows: the stops' and the lines'.
struct Names {
    const StopNames& stops;
    const LineNames& lines;
};

// One move of a route, a leg or a ride, in the fields and the order both have: "line_name"
// after "line" where the line has a name.
template <class Move>
Json moveOf(const Move& move, int mode, bool onFoot, const Names& names) {
    Json item = {
        {"mode", onFoot ? "walk" : "line"},
        {"line", onFoot ? Json(nullptr) : Json(mode)},
    };
    if (!onFoot && !names.lines.of(mode).empty()) {
        item["line_name"] = names.lines.of(mode);
    }
    item["from"] = move.from;
    item["to"] = move.to;
    addNames(item, move.from, move.to, names.stops);
    item["departure"] = move.departure;
    item["arrival"] = move.arrival;
    item["wait"] = move.wait;
    return item;
}

Json ridesOf(const Journey& journey, const Names& names) {
    Json rides = Json::array();
    for (const Ride& ride : ridesOf(journey.legs)) {
        Json item = moveOf(ride, ride.mode, ride.onFoot, names);
        item["stops"] = ride.stops;
        rides.push_back(std::move(item));
    }
    return rides;
}

Json legsOf(const Journey& journey, const Names& names) {
    Json legs = Json::array();
    for (const JourneyLeg& leg : journey.legs) {
        legs.push_back(moveOf(leg, leg.mode, leg.onFoot(), names));
    }
    return legs;
}

// The fields of a route, the same for the route found and for each of its alternatives.
Json routeFields(const AnswerStyle& style, const Journey& journey, const Names& names) {
    Json fields = {
        {"departure", journey.departure},        {"arrival", journey.arrival},
        {"total_minutes", journey.totalMinutes}, {"walked_minutes", journey.walked},
        {"legs", legsOf(journey, names)},
    };
    if (style.byRides) {
        fields["rides"] = ridesOf(journey, names);
    }
    return fields;
}

// The speed is the typed text, so "1,5" stays a string with its comma. The departure is split back
// into the form's two fields: 450 minutes give hour 7 and minute 30.
Json queryFields(const Query& query, std::string_view speedText) {
    return {
        {"origin", query.origin},
        {"destination", query.destination},
        {"speed", speedText},
        {"allowance", query.walkAllowance},
        {"hour", query.departure / MINUTES_PER_HOUR},
        {"minute", query.departure % MINUTES_PER_HOUR},
    };
}

// "found" and, when there is one, the route's fields after what `answer` already holds.
Json withRoute(Json answer, const AnswerStyle& style, const Journey* journey, const Names& names) {
    answer["found"] = journey != nullptr;
    if (journey != nullptr) {
        answer.update(routeFields(style, *journey, names));
    }
    return answer;
}

Json jsonAnswer(const AnswerStyle& style, const Query& query, std::string_view speedText,
                const Journey* journey, const Names& names) {
    return withRoute({{"query", queryFields(query, speedText)}}, style, journey, names);
}

std::string recordAnswer(const Query& query, const Journey* journey, const LineNames& lineNames) {
    if (journey == nullptr) {
        return std::string(NO_ROUTE_TEXT) + "\r\n";
    }
    return routeRecord(*journey, query, lineNames);
}

// UTF-8 with LF line ends; the line ends are no characters of the code page's screen.
std::string asText(std::string_view record) {
    std::string text;
    for (std::size_t start = 0; start < record.size();) {
        // With no further CR LF, find gives npos and the minimum falls back to the end of the
        // record. A last line without a line end is thus kept and gains one: "A\r\nB" is cut at 0
        // to 1 and 3 to 4 and becomes "A\nB\n".
        const std::size_t end = std::min(record.find("\r\n", start), record.size());
        text += cp852ToUtf8(record.substr(start, end - start));
        text += '\n';
        start = end + 2;
    }
    return text;
}

// The record's text with the listing by rides in place of the legs: the record's lines of
// the query before it, its end after it.
std::string ridesAnswer(const Query& query, const Journey& journey, const Names& names) {
    const std::vector<Ride> rides = ridesOf(journey.legs);
    const RideColumns columns = rideColumns(rides, names.lines);
    std::string text = asText(recordQueryLines(query));
    text += ridesHeader(query.origin, names.stops) + "\n" + rideTitles(columns) + "\n";
    for (const Ride& ride : rides) {
        text += rideRow(ride, names.stops, columns, names.lines) + "\n";
    }
    return text + asText(recordEndLines(journey.totalMinutes));
}

// One route, or none, in the record or the text format.
std::string routeText(const AnswerStyle& style, const Query& query, const Journey* journey,
                      const Names& names) {
    if (style.format == AnswerFormat::record) {
        return recordAnswer(query, journey, names.lines);
    }
    if (style.byRides && journey != nullptr) {
        return ridesAnswer(query, *journey, names);
    }
    return asText(recordAnswer(query, journey, names.lines));
}

constexpr auto AT_STOP_BY = "Na nástupní zastávce "_cp852;
constexpr auto AT_STOP_BY_TIME = " buďte nejpozději v "_cp852;
constexpr auto DAY_BEFORE = " předchozího dne"_cp852;

// The line before the route of the latest departure, in the record or the text format: when
// the traveller must be at the origin, which is before the vehicle leaves when they wait.
std::string latestDepartureLine(AnswerFormat format, const Query& arriveBy,
                                const Journey& journey) {
    std::string line = std::string(AT_STOP_BY) + numberText(journey.origin, 0) +
                       std::string(AT_STOP_BY_TIME) + clockText(journey.departure);
    if (journey.departure > arriveBy.departure) {
        line += DAY_BEFORE;
    }
    line += "\r\n";
    return format == AnswerFormat::record ? line : asText(line);
}

// "1 minuta", "3 minuty", "5 minut" (nominative) or "o 1 minutu", "o 3 minuty", "o 5 minut"
// (after "o"); 0 and from 5 on, as 22 and 101 written in digits, take "minut".
enum class MinutesCase { nominative, afterO };

std::string minutesText(int minutes, MinutesCase grammaticalCase) {
    const char* word = "minut";
    if (minutes == 1) {
        word = grammaticalCase == MinutesCase::nominative ? "minuta" : "minutu";
    } else if (minutes >= 2 && minutes <= 4) {
        word = "minuty";
    }
    return std::to_string(minutes) + " " + word;
}

// The line before option `number` (from 1) of `count` in the text format: the first is the
// earliest arrival, each later one says how much later it arrives and how much less it
// walks than the first.
std::string optionLine(std::size_t number, std::size_t count, const Journey& option,
                       const Journey& first) {
    std::string line = "Možnost " + std::to_string(number) + " z " + std::to_string(count) + ": ";
    if (number == 1) {
        line += "nejdřívější příjezd, ";
        line += option.walked == 0 ? std::string("bez chůze")
                                   : minutesText(option.walked, MinutesCase::nominative) + " pěšky";
    } else {
        line += "o " + minutesText(option.arrival - first.arrival, MinutesCase::afterO) +
                " později, o " + minutesText(first.walked - option.walked, MinutesCase::afterO) +
                " méně pěšky";
    }
    return line + "\n";
}

}  // namespace

std::string answerText(const AnswerStyle& style, const Query& query, std::string_view speedText,
                       const Journey* journey, const StopNames& stopNames,
                       const LineNames& lineNames) {
    const Names names{stopNames, lineNames};
    if (style.format == AnswerFormat::json) {
        return jsonAnswer(style, query, speedText, journey, names).dump() + "\n";
    }
    return routeText(style, query, journey, names);
}

std::string optionsText(const AnswerStyle& style, const Query& query, std::string_view speedText,
                        std::span<const Journey> options, const StopNames& stopNames,
                        const LineNames& lineNames) {
    const Names names{stopNames, lineNames};
    if (style.format == AnswerFormat::json) {
        Json answer = jsonAnswer(style, query, speedText,
                                 options.empty() ? nullptr : &options.front(), names);
        answer["alternatives"] = Json::array();
        for (const Journey& option : options.subspan(options.empty() ? 0 : 1)) {
            answer["alternatives"].push_back(routeFields(style, option, names));
        }
        return answer.dump() + "\n";
    }
    if (options.empty()) {
        return routeText(style, query, nullptr, names);
    }
    std::string texts;
    for (std::size_t i = 0; i < options.size(); ++i) {
        if (style.format == AnswerFormat::text) {
            texts += optionLine(i + 1, options.size(), options[i], options.front());
        }
        texts += routeText(style, query, &options[i], names);
    }
    return texts;
}

std::string arriveByText(const AnswerStyle& style, const Query& arriveBy,
                         std::string_view speedText, const Journey* journey,
                         const StopNames& stopNames, const LineNames& lineNames) {
    const Names names{stopNames, lineNames};
    if (style.format == AnswerFormat::json) {
        Json head = {{"query", queryFields(arriveBy, speedText)},
                     {"arrive_by", arriveBy.departure}};
        if (journey != nullptr) {
            head["at_stop_by"] = journey->departure;
        }
        const Json answer = withRoute(std::move(head), style, journey, names);
        return answer.dump() + "\n";
    }
    if (journey == nullptr) {
        return routeText(style, arriveBy, nullptr, names);
    }
    Query leaving = arriveBy;
    leaving.departure = journey->departure;
    return latestDepartureLine(style.format, arriveBy, *journey) +
           routeText(style, leaving, journey, names);
}

std::string refusalText(AnswerFormat format, int lineNumber, const LineRefusal& refusal) {
    if (format != AnswerFormat::json) {
        return {};
    }
    const Json answer = {{"refused",
                          {{"line_number", lineNumber},
                           {"field", refusal.field},
                           {"entry", refusal.entry},
                           {"reason", refusal.reason}}}};
    // The entry as given, but for bytes that are no UTF-8, which JSON cannot hold.
    return answer.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n";
}

}  // namespace jizdoplan
