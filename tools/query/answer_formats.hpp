#pragma once

#include <span>
#include <string>
#include <string_view>

#include "core/query.hpp"
#include "core/query_line.hpp"
#include "core/stop_names.hpp"
#include "search/journey.hpp"

namespace jizdoplan {

enum class AnswerFormat {
    record,  // the results file's bytes: code page 852, CR LF; the no-route notice's text
    text,    // the same in UTF-8 with LF line ends
    json,    // one JSON object per query line
};

// How the answers are given beyond their format.
struct AnswerStyle {
    AnswerFormat format = AnswerFormat::record;
    bool byRides = false;  // text: the listing by rides; json: a "rides" array as well
};

// The answer to one query: its journey, or nullptr when there is none. speedText is the
// walking speed as typed. The record and the text show a line that has a name by its name;
// JSON gives each move's "line" number and, where the line has a name, "line_name", and
// names each leg's stops that have a name ("from_name", "to_name").
std::string answerText(const AnswerStyle& style, const Query& query, std::string_view speedText,
                       const Journey* journey, const StopNames& names,
                       const LineNames& lineNames = {});

// The options of one query (see journey_options.hpp), none when it has no route: in JSON
// the first as answerText gives it, with an "alternatives" array of the others' route
// fields (those of the first, legs, rides and names alike); otherwise each one's answer,
// one after another.
std::string optionsText(const AnswerStyle& style, const Query& query, std::string_view speedText,
                        std::span<const Journey> options, const StopNames& names,
                        const LineNames& lineNames = {});

// The latest departure for a query whose time is the latest arrival: the line "Na nástupní
// zastávce N buďte nejpozději v HH:MM" (with "předchozího dne" when it is the day before),
// when the traveller must be at the origin, and the answer of the query leaving then; in
// JSON the query as read, "arrive_by" (its time in minutes), "at_stop_by" (that latest
// time) and the route's fields. Without a journey, the answer to a query without a route.
std::string arriveByText(const AnswerStyle& style, const Query& arriveBy,
                         std::string_view speedText, const Journey* journey, const StopNames& names,
                         const LineNames& lineNames = {});

// What the refused line of that number (from 1) gives on standard output: a JSON object
// naming the line, the field, the entry as given (a byte that is no UTF-8 as U+FFFD) and the
// reason; nothing in the other formats, where standard error tells.
std::string refusalText(AnswerFormat format, int lineNumber, const LineRefusal& refusal);

}  // namespace jizdoplan
