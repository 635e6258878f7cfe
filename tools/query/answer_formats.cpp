#include "tools/query/answer_formats.hpp"

#include <algorithm>
#include <cstdint>
#include <nlohmann/json.hpp>

#include "core/day_minutes.hpp"
#include "present/results_file.hpp"
#include "search/travel_mode.hpp"
#include "ui/cp852.hpp"
#include "ui/notices.hpp"

namespace jizdoplan {

namespace {

using Json = nlohmann::ordered_json;

// Route times are 16-bit cells that the listing reads unsigned: past midnight they go on
// counting beyond 1439.
std::uint16_t minutesOf(std::int16_t cell) { return static_cast<std::uint16_t>(cell); }

Json legsOf(const Route& route, std::uint16_t& walked) {
    Json legs = Json::array();
    for (int k = route.legCount - 1; k >= 1; --k) {
        const RouteLeg& leg = route.legs[static_cast<std::size_t>(k)];
        const RouteLeg& previous = route.legs[static_cast<std::size_t>(k) + 1];
        const bool onFoot = leg.legMode == MODE_WALK;
        if (onFoot) {
            walked = static_cast<std::uint16_t>(walked + minutesOf(leg.arrival) -
                                                minutesOf(leg.departure));
        }
        legs.push_back({
            {"mode", onFoot ? "walk" : "line"},
            {"line", onFoot ? Json(nullptr) : Json(leg.legMode)},
            {"from", previous.stop},
            {"to", leg.stop},
            {"departure", minutesOf(leg.departure)},
            {"arrival", minutesOf(leg.arrival)},
            {"wait", static_cast<std::int16_t>(leg.departure - previous.arrival)},
        });
    }
    return legs;
}

Json jsonAnswer(const Query& query, std::string_view speedText, const Route* route) {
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
        Json legs = legsOf(*route, walked);
        answer["departure"] = query.departure;
        answer["arrival"] = minutesOf(route->legs[1].arrival);
        answer["total_minutes"] = route->totalMinutes;
        answer["walked_minutes"] = walked;
        answer["legs"] = std::move(legs);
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

}  // namespace

std::string answerText(AnswerFormat format, const Query& query, std::string_view speedText,
                       const Route* route) {
    switch (format) {
        case AnswerFormat::record:
            return recordAnswer(query, route);
        case AnswerFormat::text:
            return asText(recordAnswer(query, route));
        case AnswerFormat::json:
            return jsonAnswer(query, speedText, route).dump() + "\n";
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
