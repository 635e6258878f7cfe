/*
 * Checks a journey planner's query tool from the text of a query line to the finished answer, and
 * its command line reader on plain argument lists. Most tests write a small network into a
 * temporary directory, load it into a PlanningCore, read a line into a Query, plan it and compare
 * the whole text made from the journey and the stop names. The data files are written before the
 * session is made, and the lines are loaded before the first plan. Some tests use a ready-made
 * route of a larger network, with no session at all. Expected texts are either spelled out or
 * built from a simpler function's answer, so a change to answerText moves both sides of some
 * comparisons, and the spelled-out texts have to catch it.
 */
#include <gtest/gtest.h>

#include <optional>

#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/cp852.hpp"
#include "core/query_line.hpp"
#include "planning/planning_core.hpp"
#include "present/results_record.hpp"
#include "present/test_journey.hpp"
#include "support/temp_data_dir.hpp"
#include "tools/query/answer_formats.hpp"
#include "tools/query/query_command_line.hpp"
#include "tools/query/travel_time_matrix.hpp"

namespace jizdoplan {
namespace {

// Line 1 rides 1-2-3 (5 minutes each), every 10 minutes all day; line 2 rides 3-4 in 4
// minutes every 15. Stop 5 lies 10 units from stop 1 and no line serves it; stops 6 to 60
// lie far off in a row.
struct SmallCity {
    fixtures::TempDataDir dir;

    SmallCity() {
        // A row that starts with 0 opens the line with the number after it; each row below gives
        // two neighbouring stops and the minutes between them. A link is written in one direction,
        // yet the matrix test expects routes both ways.
        dir.write("linky.txt", "0 1\n1 2 5\n2 3 5\n0 2\n3 4 4\n");
        // A row that starts with -1 opens the headways of a line. The rows below give hour, minute
        // and headway, so 0 0 10 means every 10 minutes from midnight, and the row at hour 24
        // closes the day.
        dir.write("interval.txt", "-1 1\n0 0 10\n24 0 0\n-1 2\n0 0 15\n24 0 0\n");
        // Each row is a stop and its two coordinates. Moving stop 1 or 5 changes the 6 minute walk
        // that the JSON test spells out.
        std::string coords = "1 0 0\n2 0 50\n3 0 100\n4 50 100\n5 10 0\n";
        // The matrix tests expect 60 rows and 60 columns, so this upper end and their loops have
        // to change together.
        for (int stop = 6; stop <= 60; ++stop) {
            coords += std::to_string(stop) + " 100 " + std::to_string(stop) + "\n";
        }
        dir.write("sourad.txt", coords);
    }
};

// Works for a line that reads well. A refused line holds a LineRefusal instead, and std::get then
// throws std::bad_variant_access, which fails the test at once rather than planning a half-read
// query.
Query queryOfLine(const std::string& line) { return std::get<Query>(readQueryLine(line)); }

// The pointer leads into the caller's optional and is good only as long as that optional lives. A
// temporary passed straight from plan lasts until the end of the full expression, long enough for
// an answerText call in that same expression but not for a pointer kept in a variable.
const Journey* journeyOrNull(const std::optional<Journey>& journey) {
    return journey ? &*journey : nullptr;
}

// The city's planning, its lines read, as the tool starts.
PlanningCore planningOf(const SmallCity& city) {
    PlanningCore planning(city.dir.base());
    planning.loadLines();
    return planning;
}

// Hands on the speed as the word typed in the line, not as the number read from it, because the
// JSON repeats it unchanged: "1,5", "1.5" and "10" each come back as written.
std::string jsonAnswerOf(PlanningCore& session, const std::string& line, bool byRides = false) {
    const Query query = queryOfLine(line);
    return answerText({AnswerFormat::json, byRides}, query, splitWords(line).words[WALK_SPEED],
                      journeyOrNull(session.plan(query)), session.names());
}

// The first case by hand: 7:03 is minute 7 * 60 + 3 = 423. A wait of 10 gives 433, two rides of 5
// give 438 and 443, the change adds 15 to reach 458, and the last ride of 4 ends at 462. The total
// is 462 - 423 = 39. In the last case no line serves stop 5 and the walking allowance is 0, so the
// object ends after "found".
TEST(QueryToolJson, GivesTheRouteLegByLegInMinutesOfTheTravelDay) {
    const SmallCity city;
    PlanningCore session = planningOf(city);
    struct Case {
        const char* line;
        const char* json;
    } cases[] = {
        // A wait of one headway at the origin and at the change of line.
        {"1 4 1,5 0 7 3",
         R"({"query":{"origin":1,"destination":4,"speed":"1,5","allowance":0,"hour":7,"minute":3},)"
         R"("found":true,"departure":423,"arrival":462,"total_minutes":39,"walked_minutes":0,"legs":[)"
         R"({"mode":"line","line":1,"from":1,"to":2,"departure":433,"arrival":438,"wait":10},)"
         R"({"mode":"line","line":1,"from":2,"to":3,"departure":438,"arrival":443,"wait":0},)"
         R"({"mode":"line","line":2,"from":3,"to":4,"departure":458,"arrival":462,"wait":15}]})"},
        // A walk that ends past midnight counts on beyond 1439.
        {"5 1 10 10 23 58",
         R"({"query":{"origin":5,"destination":1,"speed":"10","allowance":10,"hour":23,"minute":58},)"
         R"("found":true,"departure":1438,"arrival":1444,"total_minutes":6,"walked_minutes":6,"legs":[)"
         R"({"mode":"walk","line":null,"from":5,"to":1,"departure":1438,"arrival":1444,"wait":0}]})"},
        {"1 5 1.5 0 7 0",
         R"({"query":{"origin":1,"destination":5,"speed":"1.5","allowance":0,"hour":7,"minute":0},)"
         R"("found":false})"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(jsonAnswerOf(session, c.line), std::string(c.json) + "\n") << c.line;
    }
}

TEST(QueryToolJson, NamesTheRefusedLineFieldAndEntryAndWritesNothingElse) {
    // The speed has to stay below 30, so 30 itself is the smallest value refused at the upper end.
    // The other five fields are valid, which leaves the speed as the one field to name.
    const auto refusal = std::get<LineRefusal>(readQueryLine("1 4 30 0 7 3"));
    EXPECT_EQ(
        refusalText(AnswerFormat::json, 7, refusal),
        R"({"refused":{"line_number":7,"field":"speed","entry":"30","reason":"musí být větší než 0 a menší než 30"}})"
        "\n");
    // Only the JSON format puts a refusal among the answers. The other two give an empty text
    // here, so a caller writing them adds nothing for a refused line.
    EXPECT_EQ(refusalText(AnswerFormat::record, 7, refusal), "");
    EXPECT_EQ(refusalText(AnswerFormat::text, 7, refusal), "");
    // The whole line for a wrong count; a control byte escaped as JSON escapes it, a byte that
    // is no UTF-8 replaced.
    const auto count = std::get<LineRefusal>(readQueryLine("1 4\x1b \xff"));
    // The line has three words, since the control byte stays part of the second and the last byte
    // stands alone. The replacement character is a plain literal because raw strings take no
    // escapes, and the reason needs the x delimiter because its closing bracket and quote would
    // end a plain raw string early.
    EXPECT_EQ(refusalText(AnswerFormat::json, 1, count),
              R"({"refused":{"line_number":1,"field":"line","entry":"1 4\u001b )"
              "\xEF\xBF\xBD"
              R"x(","reason":"počet údajů je 3, má být 6 (nástupní zastávka, výstupní zastávka, )x"
              R"x(rychlost chůze, nejdelší chůze, hodina nástupu, minuta nástupu)"}})x"
              "\n");
}

// Turns the text back into the record line by line, so the two formats cannot drift apart in
// wording or layout. One query has a route and the other has none, which covers both shapes of the
// answer.
TEST(QueryToolText, IsTheRecordInUtf8WithLfLineEnds) {
    const SmallCity city;
    PlanningCore session = planningOf(city);
    for (const char* line : {"1 4 1,5 0 7 3", "1 5 1,5 0 7 0"}) {
        const Query query = queryOfLine(line);
        const auto journey = session.plan(query);
        const std::string record =
            answerText({AnswerFormat::record}, query, "", journeyOrNull(journey), session.names());
        const std::string text =
            answerText({AnswerFormat::text}, query, "", journeyOrNull(journey), session.names());
        // Checked before the lines are split: getline cuts at the line feed alone, so a carriage
        // return would stay at the end of a line and confuse the comparison below.
        ASSERT_EQ(text.find('\r'), std::string::npos) << line;
        std::string back;
        std::istringstream lines(text);
        for (std::string textLine; std::getline(lines, textLine);) {
            back += utf8ToCp852(textLine) + "\r\n";
        }
        EXPECT_EQ(back, record) << line;
    }
    const Query query = queryOfLine("1 5 1,5 0 7 0");
    EXPECT_EQ(answerText({AnswerFormat::text}, query, "", nullptr, session.names()),
              "Cesta podle vašich požadavků neexistuje!\n");
}

// With names, each leg names its stops that have one; --by-rides adds the rides, the legs
// on one line without a wait taken as one.
TEST(QueryToolJson, NamesTheStopsAndGivesTheRidesWhenAsked) {
    const SmallCity city;
    // Stops 1 and 3 get names while 2 and 4 stay without, so the legs show a name key present and
    // left out. The quotes in the second name have to come out escaped in the JSON.
    city.dir.write("zastavky.txt", "1 Pošta\n3 Na \"Kopci\"\n");
    PlanningCore session = planningOf(city);
    // Stops short of the object's closing brace, so that the same text serves both answers: a
    // brace ends the plain one, while "rides" is put in before the brace in the other.
    const std::string legs =
        R"({"query":{"origin":1,"destination":4,"speed":"1,5","allowance":0,"hour":7,"minute":3},)"
        R"("found":true,"departure":423,"arrival":462,"total_minutes":39,"walked_minutes":0,"legs":[)"
        R"({"mode":"line","line":1,"from":1,"to":2,"from_name":"Pošta","departure":433,"arrival":438,"wait":10},)"
        R"({"mode":"line","line":1,"from":2,"to":3,"to_name":"Na \"Kopci\"","departure":438,"arrival":443,"wait":0},)"
        R"({"mode":"line","line":2,"from":3,"to":4,"from_name":"Na \"Kopci\"","departure":458,"arrival":462,"wait":15}])";
    EXPECT_EQ(jsonAnswerOf(session, "1 4 1,5 0 7 3"), legs + "}\n");
    EXPECT_EQ(
        jsonAnswerOf(session, "1 4 1,5 0 7 3", true),
        legs +
            R"(,"rides":[)"
            R"({"mode":"line","line":1,"from":1,"to":3,"from_name":"Pošta","to_name":"Na \"Kopci\"","departure":433,"arrival":443,"wait":10,"stops":2},)"
            R"({"mode":"line","line":2,"from":3,"to":4,"from_name":"Na \"Kopci\"","departure":458,"arrival":462,"wait":15,"stops":1}]})"
            "\n");
}

// --by-rides: the record's text with the rides in place of the legs.
TEST(QueryToolText, ByRidesListsTheRidesWithTheNamesBetweenTheQueryAndTheTotal) {
    const SmallCity city;
    city.dir.write("zastavky.txt", "1 Pošta\n4 Nádraží\n");
    PlanningCore session = planningOf(city);
    const Query query = queryOfLine("1 4 1,5 0 7 3");
    // The times are the minutes of the JSON test shown as clock times: 433 is 07:13, 443 is 07:23,
    // 458 is 07:38 and 462 is 07:42. The name of the origin stands in the heading, and stop 3,
    // which has no name, shows its number alone.
    EXPECT_EQ(answerText({AnswerFormat::text, true}, query, "", journeyOrNull(session.plan(query)),
                         session.names()),
              "Nástupní zastávka: 1       Výstupní zastávka: 4\n"
              "Rychlost chůze: 1.50 m/s    Maximálně pěšky: 0 minut\n"
              "\n"
              "Ze zastávky číslo 1 (Pošta):\n"
              "Čekání  Odjezd Příjezd Jízda   Odkud                Kam                  Zast.\n"
              " 10 min 07:13  07:23   linka 1  1 Pošta              3                     2\n"
              " 15 min 07:38  07:42   linka 2  3                    4 Nádraží             1\n"
              "\n"
              "Celkový čas cesty:  0 hod 39 min.\n" +
                  std::string(70, '-') + "\n\n");
}

using Json = nlohmann::ordered_json;

// A route of a larger network, from 1234 to 60 over stops 9999 and 9998 on the lines named
// 2A and N7 and on line 123, which has no name.
struct LargerNetworkAnswer {
    // The defaults here and the constructor below fit each other: departure 450 is 7:30, four
    // minutes before the first ride at 07:34, and the arrival at 08:20 makes the 50 minutes in
    // total that the text shows.
    Journey journey = largerNetworkRoute();
    LineNames lineNames = largerNetworkLineNames();
    StopNames names;
    Query query{1234, 60, 1.5, 15, 450};

    LargerNetworkAnswer() {
        // Set to the length of the one walk on the route, from 07:43 to 07:50.
        journey.walked = 7;
        // Only these two stops are named. Stops 9999, 9998 and 60 stay bare numbers, so one answer
        // shows named and unnamed stops side by side.
        names.name(1234, "Masarykovo náměstí");
        names.name(7, "Pošta");
    }
    std::string answer(const AnswerStyle& style) const {
        return answerText(style, query, "1,5", &journey, names, lineNames);
    }
};

// The fields widen only as far as the route's numbers and names need; a named line stands
// right-aligned in the line's field.
TEST(QueryToolText, WidensTheFieldsForTheStopsOfALargerNetworkAndTheLinesNames) {
    const LargerNetworkAnswer route;
    const std::string query =
        "Nástupní zastávka: 1234       Výstupní zastávka: 60\n"
        "Rychlost chůze: 1.50 m/s    Maximálně pěšky: 15 minut\n"
        "\n";
    const std::string end = "\nCelkový čas cesty:  0 hod 50 min.\n" + std::string(70, '-') + "\n\n";
    EXPECT_EQ(route.answer({AnswerFormat::text}),
              query +
                  "Ze zastávky číslo 1234:\n"
                  "Čekání   4 min. Linkou č.  2A do zast. 9999, odjezd 07:34, příjezd 07:40\n"
                  "                Linkou č.  2A do zast. 9998, odjezd 07:40, příjezd 07:43\n"
                  "                Pěšky         do zast.    7, odchod 07:43, příchod 07:50\n"
                  "Čekání   5 min. Linkou č.  N7 do zast. 1234, odjezd 07:55, příjezd 08:10\n"
                  "Čekání   5 min. Linkou č. 123 do zast.   60, odjezd 08:15, příjezd 08:20\n" +
                  end);
    // The two legs on 2A join into one ride from 07:34 to 07:43. The long name is cut to 13
    // characters and an ellipsis, which keeps the columns in line. The walk leaves its wait and
    // its count of stops blank.
    EXPECT_EQ(route.answer({AnswerFormat::text, true}),
              query +
                  "Ze zastávky číslo 1234 (Masarykovo náměstí):\n"
                  "Čekání  Odjezd Příjezd Jízda     Odkud               Kam                 Zast.\n"
                  "  4 min 07:34  07:43   linka  2A 1234 Masarykovo ná… 9998                  2\n"
                  "        07:43  07:50   pěšky     9998                   7 Pošta\n"
                  "  5 min 07:55  08:10   linka  N7    7 Pošta          1234 Masarykovo ná…   1\n"
                  "  5 min 08:15  08:20   linka 123 1234 Masarykovo ná…   60                  1\n" +
                  end);
    // The record format has to equal what routeRecord gives for the same route, so the tool adds
    // nothing of its own to it.
    EXPECT_EQ(route.answer({AnswerFormat::record}),
              routeRecord(route.journey, route.query, route.lineNames));
}

// "line_name" follows "line" where the line has a name, in the legs and the rides alike;
// a walk and a line without a name have none.
TEST(QueryToolJson, GivesTheNameOfANamedLineAfterItsNumber) {
    const LargerNetworkAnswer route;
    // The ordered kind of JSON keeps the keys as they were written, which lets the test below
    // check their order. The default nlohmann::json sorts its keys and would hide a change of
    // order.
    const Json answer = Json::parse(route.answer({AnswerFormat::json, true}));
    const Json& first = answer["legs"][0];
    std::vector<std::string> keys;
    for (const auto& item : first.items()) {
        keys.push_back(item.key());
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"mode", "line", "line_name", "from", "to",
                                              "from_name", "departure", "arrival", "wait"}));
    std::set<std::string> named;
    for (const char* moves : {"legs", "rides"}) {
        for (const Json& move : answer[moves]) {
            // The test for a number comes first because a walk has null as its line, and get<int>
            // on null throws.
            const bool hasName =
                move["line"].is_number() && !route.lineNames.of(move["line"].get<int>()).empty();
            // An ASSERT, not an EXPECT: indexing a const object with a key it lacks is undefined
            // in nlohmann::json, so the test has to stop before it reads a name that is missing.
            ASSERT_EQ(move.contains("line_name"), hasName) << move.dump();
            if (hasName) {
                EXPECT_EQ(move["line_name"], route.lineNames.of(move["line"].get<int>()));
                named.insert(move["line_name"].get<std::string>());
            }
        }
    }
    // Shows that both names did turn up. Without this, an answer whose moves were empty would pass
    // the loop above.
    EXPECT_EQ(named, (std::set<std::string>{"2A", "N7"}));
    EXPECT_EQ(answer["legs"][0]["from"], 1234);
    EXPECT_EQ(answer["legs"][0]["to"], 9999);
}

// The options and the latest departure show the lines by their names as the route does.
TEST(QueryToolOptions, ShowTheLinesByTheirNamesInEveryFormat) {
    const LargerNetworkAnswer route;
    const std::vector<Journey> options{route.journey, route.journey};
    Query arriveBy = route.query;
    // A query about the latest departure uses the same Query type, and its departure field then
    // holds the latest arrival. Here that is the route's own arrival, 08:20.
    arriveBy.departure = route.journey.arrival;
    for (const AnswerFormat format :
         {AnswerFormat::record, AnswerFormat::text, AnswerFormat::json}) {
        const AnswerStyle style{format};
        // The record is written in CP852, so the text to look for is converted first; the UTF-8
        // bytes of the accented letter would not be found there.
        const std::string named = format == AnswerFormat::json   ? R"("line_name":"N7")"
                                  : format == AnswerFormat::text ? "Linkou č.  N7"
                                                                 : utf8ToCp852("Linkou č.  N7");
        const std::string texts[] = {
            optionsText(style, route.query, "1,5", options, route.names, route.lineNames),
            arriveByText(style, arriveBy, "1,5", &route.journey, route.names, route.lineNames),
        };
        for (const std::string& text : texts) {
            EXPECT_NE(text.find(named), std::string::npos) << text;
        }
    }
}

// The city's planning with names for stops 1 and 3.
PlanningCore namedPlanningOf(const SmallCity& city) {
    // Writes the names before planningOf builds the session from the directory. Writing the file
    // is allowed on a const city because the helper's state does not change.
    city.dir.write("zastavky.txt", "1 Pošta\n3 Na \"Kopci\"\n");
    return planningOf(city);
}

// The answers of two queries of the named city, taken for the options of the first.
struct TwoRoutes {
    // The order of the members matters, since C++ initialises them as they are declared: the
    // session reads the city's files, and the options need the session and both queries. The city
    // also has to outlive the session, so it stands first.
    SmallCity city;
    PlanningCore session = namedPlanningOf(city);
    Query query = queryOfLine("1 4 1,5 0 7 3");
    Query other = queryOfLine("5 1 10 10 23 58");
    // Both queries must have a route, because the optionals are dereferenced unchecked. The first
    // rides two lines and the second is a single walk, so the two options differ in the shape of
    // their legs.
    std::vector<Journey> options{*session.plan(query), *session.plan(other)};
};

// Whatever fields the main object's route has, its names and its rides included, each
// alternative has them too, in the same order.
TEST(QueryToolOptions, GiveEachAlternativeTheRouteFieldsOfTheMainObjectInTheirOrder) {
    TwoRoutes routes;
    const StopNames& names = routes.session.names();
    for (const AnswerStyle style :
         {AnswerStyle{AnswerFormat::json}, AnswerStyle{AnswerFormat::json, true}}) {
        // The second option is also answered on its own, as the query it came from. Without
        // "query" and "found", which belong to the main object, what remains has to be the
        // alternative. Comparing the dumped texts makes the order of the fields count too.
        Json answer = Json::parse(optionsText(style, routes.query, "1,5", routes.options, names));
        Json second = Json::parse(answerText(style, routes.other, "10", &routes.options[1], names));
        second.erase("query");
        second.erase("found");
        ASSERT_TRUE(answer.contains("alternatives"));
        EXPECT_EQ(answer["alternatives"].dump(), Json::array({second}).dump());
        // Without the alternatives, the main object has to be exactly the answer to the plain
        // question, so a reader that knows only that answer can still use this one.
        answer.erase("alternatives");
        EXPECT_EQ(answer.dump() + "\n",
                  answerText(style, routes.query, "1,5", routes.options.data(), names));
        EXPECT_EQ(answer.contains("rides"), style.byRides);
    }
    const AnswerStyle json{AnswerFormat::json};
    // The comparisons above would also hold if names were missing from both sides, so one name is
    // looked for by its exact text.
    EXPECT_NE(optionsText(json, routes.query, "1,5", routes.options, names)
                  .find("\"from_name\":\"Pošta\""),
              std::string::npos);
    // One option has no alternatives, and no route none at all.
    const std::vector<Journey> one{routes.options[0]};
    EXPECT_EQ(Json::parse(optionsText(json, routes.query, "1,5", one, names))["alternatives"],
              Json::array());
    // The key "alternatives" stays in the object even without a route, so a reader finds a list in
    // both cases.
    EXPECT_EQ(
        optionsText(json, routes.query, "1,5", {}, names),
        R"({"query":{"origin":1,"destination":4,"speed":"1,5","allowance":0,"hour":7,"minute":3},)"
        R"("found":false,"alternatives":[]})"
        "\n");
}

// The record format gives the records alone, as the results file holds them; the text
// format numbers each option on a line before it.
TEST(QueryToolOptions, AreTheRecordsOneAfterAnotherInTheRecordAndTextFormats) {
    TwoRoutes routes;
    const StopNames& names = routes.session.names();
    Journey first = routes.options[0];
    first.walked = 9;
    Journey later = routes.options[1];
    // Gives the second option known differences from the first: 462 + 4 = 466 for the arrival and
    // 9 - 0 = 9 minutes less on foot. The cast is needed because the sum is an int while the field
    // has 16 bits.
    later.arrival = static_cast<std::uint16_t>(first.arrival + 4);
    later.walked = 0;
    const std::vector<Journey> options{first, later};
    for (const AnswerStyle style :
         {AnswerStyle{AnswerFormat::record}, AnswerStyle{AnswerFormat::text},
          AnswerStyle{AnswerFormat::text, true}}) {
        const bool text = style.format == AnswerFormat::text;
        // Each option is written as answerText writes a single route for the same query, one after
        // another. In the text format its numbering line comes first; the record format has
        // nothing between the records.
        EXPECT_EQ(optionsText(style, routes.query, "", options, names),
                  (text ? "Možnost 1 z 2: nejdřívější příjezd, 9 minut pěšky\n" : "") +
                      answerText(style, routes.query, "", options.data(), names) +
                      (text ? "Možnost 2 z 2: o 4 minuty později, o 9 minut méně pěšky\n" : "") +
                      answerText(style, routes.query, "", &options[1], names));
        // With no options there is nothing to number, so both formats fall back to the plain
        // answer for a query without a route.
        EXPECT_EQ(optionsText(style, routes.query, "", {}, names),
                  answerText(style, routes.query, "", nullptr, names));
    }
}

// Each later option against the first, in the plural that its number of minutes takes.
TEST(QueryToolOptions, TheTextSaysHowMuchLaterEachArrivesAndHowMuchLessItWalks) {
    const SmallCity city;
    PlanningCore session = planningOf(city);
    const Query query = queryOfLine("1 4 1,5 30 7 3");
    // Czech uses one form for 1, another for 2 to 4 and a third from 5 up. The form follows the
    // whole number and not its last digit, so 22 and 21 take "minut" although 2 and 1 do not. The
    // first option has "minuta" where a difference of one has "minutu".
    struct Case {
        int firstWalked;
        int later;  // minutes
        int less;
        const char* first;
        const char* other;
    } cases[] = {
        {1, 1, 1, "nejdřívější příjezd, 1 minuta pěšky", "o 1 minutu později, o 1 minutu méně"},
        {9, 4, 9, "nejdřívější příjezd, 9 minut pěšky", "o 4 minuty později, o 9 minut méně"},
        {3, 22, 2, "nejdřívější příjezd, 3 minuty pěšky", "o 22 minut později, o 2 minuty méně"},
        {25, 5, 21, "nejdřívější příjezd, 25 minut pěšky", "o 5 minut později, o 21 minut méně"},
    };
    for (const Case& c : cases) {
        // Built by hand with no legs, because the numbering lines need just the arrival and the
        // minutes walked. In the last case the others arrive at 500 + 5 = 505 and walk 25 - 21 = 4
        // minutes. No case takes away more than the first walks, as the field is unsigned.
        Journey first;
        first.origin = 1;
        first.arrival = 500;
        first.walked = static_cast<std::uint16_t>(c.firstWalked);
        Journey other = first;
        other.arrival = static_cast<std::uint16_t>(first.arrival + c.later);
        other.walked = static_cast<std::uint16_t>(first.walked - c.less);
        // The third option equals the second on purpose. Measured against its neighbour it would
        // show a difference of 0, so the same wording for both proves that each is measured
        // against the first.
        const std::vector<Journey> options{first, other, other};
        const std::string text =
            optionsText({AnswerFormat::text}, query, "1,5", options, session.names());
        EXPECT_TRUE(text.starts_with(std::string("Možnost 1 z 3: ") + c.first + "\n")) << text;
        for (const char* number : {"2", "3"}) {
            // The line feeds at both ends tie the match to a whole line, so extra words before or
            // after the sentence would fail it.
            EXPECT_NE(
                text.find(std::string("\nMožnost ") + number + " z 3: " + c.other + " pěšky\n"),
                std::string::npos)
                << text;
        }
    }
}

// Line 1 waits 10 minutes and rides 10, line 2 waits 15 and rides 4: 39 minutes from 1 to 4.
TEST(QueryToolArriveBy, GivesTheDepartureAndTheRouteAsTheQueryLeavingThenWould) {
    const SmallCity city;
    PlanningCore session = planningOf(city);
    const StopNames& names = session.names();
    const AnswerStyle record{AnswerFormat::record};
    const AnswerStyle json{AnswerFormat::json};
    // The journey takes 39 minutes, waits included. For an arrival by 8:00 that gives 480 - 39 =
    // 441, or 07:21. For 0:10 it gives 10 - 39 = -29, which wraps by 1440 to 1411, or 23:31, and
    // the sentence then has to mention the day before.
    struct Case {
        const char* line;
        const char* departureLine;  // of the text; its record follows
        int departure;
    } cases[] = {
        // When the traveller must be at the stop: line 1 leaves only after its wait.
        {"1 4 1,5 0 8 0", "Na nástupní zastávce 1 buďte nejpozději v 07:21", 441},
        {"1 4 1,5 0 0 10", "Na nástupní zastávce 1 buďte nejpozději v 23:31 předchozího dne", 1411},
    };
    for (const Case& c : cases) {
        const Query arriveBy = queryOfLine(c.line);
        const auto journey = session.latestDeparture(arriveBy);
        ASSERT_TRUE(journey) << c.line;
        ASSERT_EQ(journey->departure, c.departure) << c.line;
        // The same query with the departure found put in place of the latest arrival. The answer
        // under the first sentence has to be the one that a traveller asking for this departure
        // would get.
        Query leaving = arriveBy;
        leaving.departure = journey->departure;
        for (const AnswerStyle style :
             {AnswerStyle{AnswerFormat::text}, AnswerStyle{AnswerFormat::text, true}}) {
            EXPECT_EQ(arriveByText(style, arriveBy, "1,5", &*journey, names),
                      std::string(c.departureLine) + "\n" +
                          answerText(style, leaving, "1,5", &*journey, names))
                << c.line;
        }
        EXPECT_EQ(arriveByText(record, arriveBy, "1,5", &*journey, names),
                  utf8ToCp852(c.departureLine) + "\r\n" +
                      answerText(record, leaving, "1,5", &*journey, names))
            << c.line;
        // JSON: the query as read, the latest arrival, the latest time at the stop, then the
        // route's fields as the query leaving then gives them.
        Json expected = Json::parse(answerText(json, leaving, "1,5", &*journey, names));
        // The query has to stay as it was asked, with the latest arrival as its time, while the
        // expected object carries the departure instead. So "query" is checked apart, against an
        // answer without a route, and then removed from both sides along with the two added
        // fields.
        Json answer = Json::parse(arriveByText(json, arriveBy, "1,5", &*journey, names));
        EXPECT_EQ(answer["query"].dump(),
                  Json::parse(answerText(json, arriveBy, "1,5", nullptr, names))["query"].dump())
            << c.line;
        EXPECT_EQ(answer["arrive_by"], arriveBy.departure) << c.line;
        EXPECT_EQ(answer["at_stop_by"], c.departure) << c.line;
        answer.erase("query");
        answer.erase("arrive_by");
        answer.erase("at_stop_by");
        expected.erase("query");
        EXPECT_EQ(answer.dump(), expected.dump()) << c.line;
    }
    // With no walking allowed, stop 5 cannot be reached at any time. The text then leaves out the
    // sentence about being at the stop, and the JSON keeps "arrive_by" but has no "at_stop_by".
    const Query noRoute = queryOfLine("1 5 1,5 0 8 0");
    EXPECT_FALSE(session.latestDeparture(noRoute));
    EXPECT_EQ(arriveByText({AnswerFormat::text}, noRoute, "1,5", nullptr, names),
              "Cesta podle vašich požadavků neexistuje!\n");
    EXPECT_EQ(
        arriveByText(json, noRoute, "1,5", nullptr, names),
        R"({"query":{"origin":1,"destination":5,"speed":"1,5","allowance":0,"hour":8,"minute":0},)"
        R"("arrive_by":480,"found":false})"
        "\n");
}

TEST(PlanningCore, KeepsTheWalkingTimesOfEachSpeedApart) {
    const SmallCity city;
    PlanningCore mixed = planningOf(city);
    // The speeds alternate, and each comes back in another spelling, so the shared session returns
    // to a speed after using a different one. A new session for each line gives the answer that
    // cannot depend on earlier queries.
    const char* lines[] = {"5 2 10 10 7 0", "5 2 1,5 10 7 0", "5 2 10,0 10 7 0", "5 2 1.5 10 7 0"};
    for (const char* line : lines) {
        PlanningCore fresh = planningOf(city);
        const Query query = queryOfLine(line);
        const auto expected = fresh.plan(query);
        const auto got = mixed.plan(query);
        // Both sides must agree on whether a route exists before either is dereferenced; a speed
        // with no route within the allowance is a valid outcome here.
        ASSERT_EQ(got.has_value(), expected.has_value()) << line;
        if (expected) {
            EXPECT_EQ(routeRecord(*got, query), routeRecord(*expected, query)) << line;
        }
    }
}

TEST(TravelTimeMatrix, HoldsTheTotalOfEveryPairsRouteAndNothingWhereThereIsNone) {
    const SmallCity city;
    PlanningCore session = planningOf(city);
    // Only the speed, the allowance and the time matter to the matrix. The two stops merely
    // complete the line, as each cell has its own pair.
    const Query traveller = queryOfLine("1 1 1,5 0 7 3");
    std::istringstream csv(
        travelTimeMatrix(session.network(), session.walkTimes(traveller.walkSpeed), traveller));
    std::string row;
    std::getline(csv, row);
    std::string header = "stop";
    for (int stop = 1; stop <= 60; ++stop) {
        header += ',';
        header += std::to_string(stop);
    }
    EXPECT_EQ(row, header);
    int found = 0;
    for (int origin = 1; origin <= 60; ++origin) {
        ASSERT_TRUE(std::getline(csv, row));
        std::vector<std::string> cells;
        // The added comma keeps an empty last cell: getline reports no field after a final
        // delimiter, so a row that ends in an empty cell would come out one short of its 61.
        std::istringstream cellStream(row + ",");
        for (std::string cell; std::getline(cellStream, cell, ',');) {
            cells.push_back(cell);
        }
        ASSERT_EQ(cells.size(), 61U) << row;
        EXPECT_EQ(cells[0], std::to_string(origin));
        for (int destination = 1; destination <= 60; ++destination) {
            Query query = traveller;
            // The stops of a Query are 8 bits wide here, hence the cast; 60 is well within the 255
            // they can hold.
            query.origin = static_cast<std::uint8_t>(origin);
            query.destination = static_cast<std::uint8_t>(destination);
            const auto route = session.plan(query);
            const std::string expected = route ? std::to_string(route->totalMinutes) : "";
            // Column 0 holds the number of the origin, so the stop number serves as the index
            // without taking one off. A pair without a route has to be an empty cell, not a 0,
            // which would read as no travel time.
            EXPECT_EQ(cells[static_cast<std::size_t>(destination)], expected)
                << origin << " to " << destination;
            // Leaves out the diagonal, where a stop is reached from itself without travelling. The
            // count proves that the matrix holds real routes, since cells that were all empty on
            // both sides would also match.
            found += route && origin != destination ? 1 : 0;
        }
    }
    EXPECT_FALSE(std::getline(csv, row));
    EXPECT_EQ(found, 12);  // along the lines: 1-2, 1-3, 1-4, 2-3, 2-4, 3-4, both ways
}

// Each stop's header and first cell carry its name after the number; CSV quotes a name with
// a comma or a quote; the times stay as without names.
TEST(TravelTimeMatrix, NamesItsRowsAndColumnsWhenAsked) {
    const SmallCity city;
    // The name of stop 3 holds a comma and quotes, the two characters that force quoting. Stop 60
    // gets a name to check the last column, and stop 2 stays a bare number.
    city.dir.write("zastavky.txt", "1 Pošta\n3 Na \"Kopci\", sever\n60 Zahrádky\n");
    PlanningCore session = planningOf(city);
    const Query traveller = queryOfLine("1 1 1,5 0 7 3");
    const WalkTimes& walks = session.walkTimes(traveller.walkSpeed);
    const std::string plain = travelTimeMatrix(session.network(), walks, traveller);
    const std::string named =
        travelTimeMatrix(session.network(), walks, traveller, &session.names());

    std::istringstream csv(named);
    std::string row;
    std::getline(csv, row);
    // The whole cell, number included, goes inside the quotes, and each quote within it is
    // doubled.
    EXPECT_TRUE(row.starts_with("stop,1 Pošta,2,\"3 Na \"\"Kopci\"\", sever\",4,5,")) << row;
    EXPECT_TRUE(row.ends_with(",59,60 Zahrádky")) << row;
    std::getline(csv, row);
    EXPECT_TRUE(row.starts_with("1 Pošta,0,")) << row;
    std::getline(csv, row);
    EXPECT_TRUE(row.starts_with("2,")) << row;
    std::getline(csv, row);
    EXPECT_TRUE(row.starts_with("\"3 Na \"\"Kopci\"\", sever\",")) << row;
    // Below the header, the rows from their first comma on are the plain matrix's.
    std::istringstream plainRows(plain);
    std::istringstream namedRows(named);
    std::string plainRow;
    std::string namedRow;
    std::getline(plainRows, plainRow);
    std::getline(namedRows, namedRow);
    while (std::getline(plainRows, plainRow) && std::getline(namedRows, namedRow)) {
        // A plain row starts with a bare number, so its first comma ends that cell. The named row
        // is compared from its end instead, because its first cell may itself hold a comma.
        EXPECT_TRUE(namedRow.ends_with(plainRow.substr(plainRow.find(',')))) << namedRow;
    }
}

TEST(QueryCommandLine, TakesTheFormatsTheQuestionsTheMatrixAndTheInfoRequests) {
    using Kind = QueryToolRequest::Kind;
    using Question = QueryToolRequest::Question;
    // The arguments come without the program's name. The cases also fix some rules of reading:
    // options may stand after the operands, a value may follow a space or an equals sign, "--"
    // ends the options so that a directory may start with a dash, and a lone "-" is an operand. A
    // request for help or the version wins over an unknown option or too many arguments.
    struct Case {
        std::vector<const char*> args;
        Kind kind;
        AnswerFormat format;
        const char* baseDir;
        const char* input;
        const char* traveller;
        bool names = false;
        bool byRides = false;
        Question question = Question::route;
    } cases[] = {
        {{"--by-rides", "--format", "text", "city", "q.txt"},
         Kind::answer,
         AnswerFormat::text,
         "city",
         "q.txt",
         "",
         false,
         true},
        {{"city", "q.txt"}, Kind::answer, AnswerFormat::record, "city", "q.txt", ""},
        {{"--names", "--matrix", "1,5 10 7 30", "city"},
         Kind::matrix,
         AnswerFormat::record,
         "city",
         "",
         "1,5 10 7 30",
         true},
        {{"--format", "json", "city", "-"}, Kind::answer, AnswerFormat::json, "city", "-", ""},
        {{"city", "--format=text", "q.txt"}, Kind::answer, AnswerFormat::text, "city", "q.txt", ""},
        {{"--matrix", "1,5 10 7 30", "city"},
         Kind::matrix,
         AnswerFormat::record,
         "city",
         "",
         "1,5 10 7 30"},
        {{"--", "-dir", "q.txt"}, Kind::answer, AnswerFormat::record, "-dir", "q.txt", ""},
        {{"--bogus", "--help"}, Kind::help, AnswerFormat::record, "", "", ""},
        {{"a", "b", "c", "-V"}, Kind::version, AnswerFormat::record, "", "", ""},
        {{"city", "q.txt", "--alternatives"},
         Kind::answer,
         AnswerFormat::record,
         "city",
         "q.txt",
         "",
         false,
         false,
         Question::options},
        {{"--format", "json", "--by-rides", "--arrive-by", "city", "q.txt"},
         Kind::answer,
         AnswerFormat::json,
         "city",
         "q.txt",
         "",
         false,
         true,
         Question::arriveBy},
    };
    for (const Case& c : cases) {
        const auto read = readQueryCommandLine(c.args);
        // An ASSERT because std::get on the next line throws if the arguments were refused.
        ASSERT_TRUE(std::holds_alternative<QueryToolRequest>(read)) << c.args.size();
        const auto& request = std::get<QueryToolRequest>(read);
        EXPECT_EQ(request.kind, c.kind);
        EXPECT_EQ(request.names, c.names);
        EXPECT_EQ(request.style.format, c.format);
        EXPECT_EQ(request.style.byRides, c.byRides);
        EXPECT_EQ(request.question, c.question);
        EXPECT_EQ(request.baseDir, c.baseDir);
        EXPECT_EQ(request.input, c.input);
        EXPECT_EQ(request.traveller, c.traveller);
    }
}

TEST(QueryCommandLine, RefusesWhatItCannotTakeWithTheReason) {
    // A value that belongs to an option is not counted as an argument: with --matrix, two operands
    // are reported as 2 where 1 is expected. A repeat is refused even when both values agree. The
    // escape byte comes back as the visible text \x1B, so the message does not act on the
    // terminal.
    struct Case {
        std::vector<const char*> args;
        const char* problem;
    } cases[] = {
        {{"--bogus", "city", "q.txt"}, "neznámá volba „--bogus“"},
        {{"city", "q.txt", "extra"}, "příliš mnoho argumentů (3, čeká se 2)"},
        {{"city"}, "chybí SOUBOR"},
        {{}, "chybí ADRESÁŘ a SOUBOR"},
        {{"--matrix", "1,5 10 7 30"}, "chybí ADRESÁŘ"},
        {{"-\x1b[2J", "city", "q.txt"}, "neznámá volba „-\\x1B[2J“"},
        // An option given twice would leave the reader to guess which one is meant.
        {{"--format", "json", "--format=text", "city", "q.txt"},
         "volbu --format lze zadat jen jednou"},
        {{"--format", "json", "--format", "json", "city", "q.txt"},
         "volbu --format lze zadat jen jednou"},
        {{"--matrix", "1,5 10 7 30", "--matrix=1 10 7 30", "city"},
         "volbu --matrix lze zadat jen jednou"},
        {{"--format", "xml", "city", "q.txt"}, "neznámý formát „xml“ (json nebo text)"},
        {{"city", "q.txt", "--format"}, "volbě --format chybí formát (json nebo text)"},
        {{"--matrix", "1,5 10 7 30", "city", "q.txt"}, "příliš mnoho argumentů (2, čeká se 1)"},
        {{"--matrix", "1,5 10 7 30", "--format", "json", "city"},
         "volby --matrix a --format nejdou spolu"},
        {{"--names", "city", "q.txt"}, "volba --names patří k volbě --matrix"},
        {{"--by-rides", "city", "q.txt"}, "volba --by-rides patří k --format json nebo text"},
        {{"--alternatives", "city", "q.txt", "--alternatives"},
         "volbu --alternatives lze zadat jen jednou"},
        {{"--arrive-by", "--arrive-by", "city", "q.txt"}, "volbu --arrive-by lze zadat jen jednou"},
        {{"--alternatives", "--arrive-by", "city", "q.txt"},
         "volby --alternatives a --arrive-by nejdou spolu"},
        {{"--matrix", "1,5 10 7 30", "--arrive-by", "city"},
         "volba --matrix nejde spolu s --alternatives ani --arrive-by"},
        {{"--alternatives=1", "city", "q.txt"}, "neznámá volba „--alternatives=1“"},
    };
    for (const Case& c : cases) {
        const auto read = readQueryCommandLine(c.args);
        ASSERT_TRUE(std::holds_alternative<QueryUsageError>(read)) << c.problem;
        EXPECT_EQ(std::get<QueryUsageError>(read).problem, c.problem);
    }
}

// The usage lines at the head of --help show every option in the form it is used in.
TEST(QueryCommandLine, TheUsageLinesShowEveryOption) {
    const std::string usage(QUERY_USAGE);
    // Keeps just the part before the description, which starts a line with this word. If the help
    // text is reworded, this marker has to follow it, because without a match the cut takes in the
    // whole text and the check no longer looks at the usage lines alone.
    const std::string forms = usage.substr(0, usage.find("\nOdpoví"));
    for (const char* option : {"--format json|text", "[--by-rides]", "--alternatives|--arrive-by",
                               "--matrix \"RYCHLOST MINUT_PĚŠKY HODINA MINUTA\" [--names]"}) {
        EXPECT_NE(forms.find(option), std::string::npos) << option << " in\n" << forms;
    }
}

// Every stop of a network of any size has its row and its column, and every cell the total
// of its own pair (here a stand-in for the search that marks which pair it was asked).
TEST(TravelTimeMatrix, SpansEveryStopOfALargerNetwork) {
    constexpr int STOPS = 1200;
    // The matrix takes something that makes a search, not a finished search, so it may ask for as
    // many as it needs. Each one made here keeps no state and gives the same totals.
    const auto makeTotals = [] {
        return RouteTotals([](int origin, int destination) {
            // Since 10000 is more than the 1200 stops, the total tells exactly which pair was
            // asked: from 2 to 5 gives 20005. A swapped or shifted cell cannot pass, and each
            // seventh destination has no route. The largest total, 12001200, fits an int.
            return destination % 7 == 0 ? std::nullopt
                                        : std::optional<int>(origin * 10000 + destination);
        });
    };
    std::istringstream csv(travelTimeMatrix(STOPS, makeTotals));
    std::string row;
    std::getline(csv, row);
    EXPECT_TRUE(row.starts_with("stop,1,2,3,")) << row.substr(0, 40);
    EXPECT_TRUE(row.ends_with(",1198,1199,1200")) << row.substr(row.size() - 40);
    int rows = 0;
    while (std::getline(csv, row)) {
        ++rows;
        // Rows must come in the order of the stops, whatever order they were worked out in. Row 7,
        // for example, starts 7,70001 and has an empty cell between 70006 and 70008.
        std::string expected = std::to_string(rows);
        for (int destination = 1; destination <= STOPS; ++destination) {
            expected += ',';
            if (destination % 7 != 0) {
                expected += std::to_string(rows * 10000 + destination);
            }
        }
        ASSERT_EQ(row, expected) << "row " << rows;
    }
    EXPECT_EQ(rows, STOPS);
}

TEST(QueryCommandLine, TakesTheStopsListingWithOrWithoutItsText) {
    // A text that was not given has to stay apart from one that was, which is why the field is an
    // optional. A text with a space arrives as one argument, and "--" again lets the directory
    // start with a dash.
    const struct {
        std::vector<const char*> args;
        const char* baseDir;
        std::optional<std::string> text;
    } cases[] = {
        {{"--stops", "city"}, "city", std::nullopt},
        {{"city", "--stops", "nám rep"}, "city", "nám rep"},
        {{"--stops", "--", "-city", ""}, "-city", ""},
    };
    for (const auto& c : cases) {
        const auto read = readQueryCommandLine(c.args);
        ASSERT_TRUE(std::holds_alternative<QueryToolRequest>(read)) << c.baseDir;
        const auto& request = std::get<QueryToolRequest>(read);
        EXPECT_EQ(request.kind, QueryToolRequest::Kind::stops);
        EXPECT_EQ(request.baseDir, c.baseDir);
        EXPECT_EQ(request.stopsText, c.text);
    }
    // The listing needs its directory and takes at most one text, so a third operand is refused.
    // It also refuses the options of the other requests instead of ignoring them.
    const struct {
        std::vector<const char*> args;
        const char* problem;
    } refused[] = {
        {{"--stops"}, "chybí ADRESÁŘ"},
        {{"--stops", "city", "a", "b"},
         "příliš mnoho argumentů (3, čeká se ADRESÁŘ a nejvýš TEXT)"},
        {{"--stops", "--matrix", "1,5 10 7 30", "city"},
         "volba --stops nejde spolu s jinými volbami"},
        {{"--stops", "--alternatives", "city"}, "volba --stops nejde spolu s jinými volbami"},
    };
    for (const auto& c : refused) {
        const auto read = readQueryCommandLine(c.args);
        ASSERT_TRUE(std::holds_alternative<QueryUsageError>(read)) << c.problem;
        EXPECT_EQ(std::get<QueryUsageError>(read).problem, c.problem);
    }
}

}  // namespace
}  // namespace jizdoplan
