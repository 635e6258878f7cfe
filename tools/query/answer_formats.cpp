#include "tools/query/answer_formats.hpp"

#include <algorithm>
#include <cstdint>
#include <nlohmann/json.hpp>

#include "core/cp852.hpp"
#include "core/day_minutes.hpp"
#include "core/no_route_text.hpp"
#include "present/leg_text.hpp"
#include "present/results_record.hpp"

namespace jizdoplan {

namespace {

using Json = nlohmann::ordered_json;

Json legsOf(const Journey& journey) {
    Json legs = Json::array();
    for (const JourneyLeg& leg : journey.legs) {
        legs.push_back({
            {"mode", leg.onFoot() ? "walk" : "line"},
            {"line", leg.onFoot() ? Json(nullptr) : Json(leg.mode)},
            {"from", leg.from},
            {"to", leg.to},
            {"departure", leg.departure},
            {"arrival", leg.arrival},
            {"wait", leg.wait},
        });
    }
    return legs;
}

// The fields of a route, the same for the route found and for each of its alternatives.
Json routeFields(const Journey& journey) {
    return {
        {"departure", journey.departure},
        {"arrival", journey.arrival},
        {"total_minutes", journey.totalMinutes},
        {"walked_minutes", journey.walked},
        {"legs", legsOf(journey)},
    };
}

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
Json withRoute(Json answer, const Journey* journey) {
    answer["found"] = journey != nullptr;
    if (journey != nullptr) {
        answer.update(routeFields(*journey));
    }
    return answer;
}

Json jsonAnswer(const Query& query, std::string_view speedText, const Journey* journey) {
    return withRoute({{"query", queryFields(query, speedText)}}, journey);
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

// The line before the route of the latest departure, and its record as the query leaving
// then gives it.
std::string latestDepartureRecord(const Query& arriveBy, const Journey& journey) {
    Query leaving = arriveBy;
    leaving.departure = journey.departure;
    std::string record = std::string("Odjezd nejpozději v "_cp852) + clockText(journey.departure);
    if (journey.departure > arriveBy.departure) {
        record += " předchozího dne"_cp852;
    }
    return record + "\r\n" + routeRecord(journey, leaving);
}

// The record in its format: as it is, or as text.
std::string inFormat(AnswerFormat format, const std::string& record) {
    return format == AnswerFormat::text ? asText(record) : record;
}

}  // namespace

std::string answerText(AnswerFormat format, const Query& query, std::string_view speedText,
                       const Journey* journey) {
    if (format == AnswerFormat::json) {
        return jsonAnswer(query, speedText, journey).dump() + "\n";
    }
    return inFormat(format, recordAnswer(query, journey));
}

std::string optionsText(AnswerFormat format, const Query& query, std::string_view speedText,
                        std::span<const Journey> options) {
    if (format == AnswerFormat::json) {
        Json answer = jsonAnswer(query, speedText, options.empty() ? nullptr : &options.front());
        answer["alternatives"] = Json::array();
        for (const Journey& option : options.subspan(options.empty() ? 0 : 1)) {
            answer["alternatives"].push_back(routeFields(option));
        }
        return answer.dump() + "\n";
    }
    if (options.empty()) {
        return inFormat(format, recordAnswer(query, nullptr));
    }
    std::string records;
    for (const Journey& option : options) {
        records += recordAnswer(query, &option);
    }
    return inFormat(format, records);
}

std::string arriveByText(AnswerFormat format, const Query& arriveBy, std::string_view speedText,
                         const Journey* journey) {
    if (format == AnswerFormat::json) {
        const Json answer = withRoute(
            {{"query", queryFields(arriveBy, speedText)}, {"arrive_by", arriveBy.departure}},
            journey);
        return answer.dump() + "\n";
    }
    if (journey == nullptr) {
        return inFormat(format, recordAnswer(arriveBy, nullptr));
    }
    return inFormat(format, latestDepartureRecord(arriveBy, *journey));
}

std::string refusalText(AnswerFormat format, const LineRefusal& refusal) {
    if (format != AnswerFormat::json) {
        return {};
    }
    const Json answer = {{"refused", {{"field", refusal.field}, {"reason", refusal.reason}}}};
    return answer.dump() + "\n";
}

}  // namespace jizdoplan
