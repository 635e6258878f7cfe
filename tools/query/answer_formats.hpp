#pragma once

#include <span>
#include <string>
#include <string_view>

#include "core/query.hpp"
#include "core/query_line.hpp"
#include "search/journey.hpp"

namespace jizdoplan {

enum class AnswerFormat {
    record,  // the results file's bytes: code page 852, CR LF; the no-route notice's text
    text,    // the same in UTF-8 with LF line ends
    json,    // one JSON object per query line
};

// The answer to one query: its journey, or nullptr when there is none. speedText is the
// walking speed as typed.
std::string answerText(AnswerFormat format, const Query& query, std::string_view speedText,
                       const Journey* journey);

// The options of one query (see journey_options.hpp), none when it has no route: in JSON
// the first as answerText gives it, with an "alternatives" array of the others' route
// fields; otherwise each one's record, one after another.
std::string optionsText(AnswerFormat format, const Query& query, std::string_view speedText,
                        std::span<const Journey> options);

// The latest departure for a query whose time is the latest arrival: the line "Odjezd
// nejpozději v HH:MM" (with "předchozího dne" when it leaves the day before) and the record
// of the query leaving then; in JSON the query as read, "arrive_by" (its time in minutes)
// and the route's fields. Without a journey, the answer to a query without a route.
std::string arriveByText(AnswerFormat format, const Query& arriveBy, std::string_view speedText,
                         const Journey* journey);

// What a refused line gives on standard output: a JSON object naming the field and the
// reason; nothing in the other formats, where standard error tells.
std::string refusalText(AnswerFormat format, const LineRefusal& refusal);

}  // namespace jizdoplan
