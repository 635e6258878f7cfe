#include "tools/query/answer_formats.hpp"

#include <algorithm>
#include <cstdint>
#include <nlohmann/json.hpp>

#include "core/cp852.hpp"
#include "core/day_minutes.hpp"
#include "core/no_route_text.hpp"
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

Json jsonAnswer(const Query& query, std::string_view speedText, const Journey* journey) {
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
        answer["legs"] = legsOf(*journey);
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

}  // namespace

std::string answerText(AnswerFormat format, const Query& query, std::string_view speedText,
                       const Journey* journey) {
    switch (format) {
        case AnswerFormat::record:
            return recordAnswer(query, journey);
        case AnswerFormat::text:
            return asText(recordAnswer(query, journey));
        case AnswerFormat::json:
            return jsonAnswer(query, speedText, journey).dump() + "\n";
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
