#pragma once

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
// walking speed as typed. JSON names each leg's stops that have a name.
std::string answerText(const AnswerStyle& style, const Query& query, std::string_view speedText,
                       const Journey* journey, const StopNames& names);

// What a refused line gives on standard output: a JSON object naming the field and the
// reason; nothing in the other formats, where standard error tells.
std::string refusalText(AnswerFormat format, const LineRefusal& refusal);

}  // namespace jizdoplan
