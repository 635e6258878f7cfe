// jizdoplan-query: answers queries on the network in DIR/data for scripts and for checking
// data, as the program would answer them typed into its form; see QUERY_USAGE.
#include <sysexits.h>

#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "core/command_line.hpp"
#include "core/missing_directory_hint.hpp"
#include "core/query_fields.hpp"
#include "core/query_line.hpp"
#include "core/run_time_error.hpp"
#include "core/shown_bytes.hpp"
#include "core/stop_finder.hpp"
#include "planning/planning_core.hpp"
#include "tools/query/answer_formats.hpp"
#include "tools/query/output_sink.hpp"
#include "tools/query/query_command_line.hpp"
#include "tools/query/query_input.hpp"
#include "tools/query/travel_time_matrix.hpp"

namespace {

using namespace jizdoplan;

// A query that the form would not take, as the map tool answers it.
constexpr int EXIT_REFUSED_QUERY = EX_DATAERR;
// Its data() goes to printf as a plain %s, which needs the terminating zero that a string literal
// has.
constexpr std::string_view PROGRAM = "jizdoplan-query";

// Goes to standard error, apart from the answers on standard output. where and title are printed
// with a precision because a string_view need not end in a zero.
void reportRefusal(std::string_view where, const LineRefusal& refusal) {
    std::fprintf(stderr, "%s: %.*s: %.*s „%s“: %s\n", PROGRAM.data(),
                 static_cast<int>(where.size()), where.data(),
                 static_cast<int>(refusal.title.size()), refusal.title.data(),
                 shownBytes(refusal.entry).c_str(), refusal.reason.c_str());
}

// The planning on the directory's network; without its data/ the hint shows this tool's
// command on the example city.
PlanningCore planningOn(const std::filesystem::path& baseDir) {
    requireDataDirectory(baseDir, "jizdoplan-query /usr/share/jizdoplan/example dotazy.txt");
    PlanningCore planning(baseDir);
    planning.loadLines();
    return planning;
}

// The answer to one query line as the request asks it.
std::string answerOf(const QueryToolRequest& request, PlanningCore& planning, const Query& query,
                     std::string_view speedText) {
    // Both references point into planning, which outlives them in every caller.
    const StopNames& names = planning.names();
    const LineNames& lineNames = planning.lineNames();
    switch (request.question) {
        case QueryToolRequest::Question::options:
            return optionsText(request.style, query, speedText, planning.options(query), names,
                               lineNames);
        case QueryToolRequest::Question::arriveBy: {
            const std::optional<Journey> journey = planning.latestDeparture(query);
            return arriveByText(request.style, query, speedText, journey ? &*journey : nullptr,
                                names, lineNames);
        }
        // An ordinary route leaves the switch and is planned below, so the function returns an
        // answer whatever the question holds.
        case QueryToolRequest::Question::route:
            break;
    }
    const std::optional<Journey> journey = planning.plan(query);
    return answerText(request.style, query, speedText, journey ? &*journey : nullptr, names,
                      lineNames);
}

// Answers the lines in their order. A refused line does not stop the run: it is reported, the next
// line is read, and the exit code remembers it.
int answerQueries(const QueryToolRequest& request) {
    OutputSink out;
    // Held whole until the end of the function, since each line below is only a view into it.
    const std::string input = readQueryInput(request.input);
    PlanningCore planning = planningOn(request.baseDir);
    const std::string inputName =
        request.input == "-" ? "standardní vstup" : shownName(request.input);
    // The stops of the network in force, by number or, where it has names, by name.
    const auto highestStop = static_cast<std::uint16_t>(planning.network().limits().stops);
    // named keeps pointers to this finder and to the names in planning, so both must live as long
    // as the loop reads lines.
    const StopFinder stops(planning.names(), highestStop);
    const NamedStops named{&stops, &planning.names()};
    int exitCode = 0;
    int lineNumber = 0;
    for (std::size_t start = 0; start < input.size();) {
        // Without a further LF, find gives npos and min makes it the end of the input. For "a\nb"
        // the lines end at 1 and 3, and start goes 0, 2, 4, which ends the loop. An LF at the very
        // end adds no empty line after it.
        const std::size_t end = std::min(input.find('\n', start), input.size());
        const std::string_view line = std::string_view(input).substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        // Blank lines get no answer but were already counted, so the reported number is that of
        // the line in the input. CR is in the set for the blank lines of a CR LF file.
        if (line.find_first_not_of(" \t\r") == std::string_view::npos) {
            continue;
        }
        const auto parsed = readQueryLine(line, highestStop, named);
        if (const auto* refusal = std::get_if<LineRefusal>(&parsed)) {
            reportRefusal(inputName + ":" + std::to_string(lineNumber), *refusal);
            // In JSON this puts an object where the answer would have been, keeping the output in
            // step with the query lines; in the other formats the text is empty.
            out.write(refusalText(request.style.format, lineNumber, *refusal));
            // Later lines that are answered do not set it back to 0.
            exitCode = EXIT_REFUSED_QUERY;
            continue;
        }
        // The speed is cut out of the line again because the answer shows it as typed, "1,5" for
        // example, while the query holds it parsed. The words are split with the same named.any()
        // for each line.
        out.write(answerOf(request, planning, *std::get_if<Query>(&parsed),
                           splitWords(line, named.any()).words[WALK_SPEED]));
    }
    out.finish();
    return exitCode;
}

// The traveller's four entries are read before the network is loaded, so a refused entry ends the
// run without that work.
int answerMatrix(const QueryToolRequest& request) {
    constexpr QueryField TRAVELLER[] = {WALK_SPEED, WALK_ALLOWANCE, HOUR, MINUTE};
    const auto entries = readEntries(request.traveller, TRAVELLER);
    if (const auto* refusal = std::get_if<LineRefusal>(&entries)) {
        reportRefusal("--matrix", *refusal);
        return EXIT_REFUSED_QUERY;
    }
    // The values come in the order of TRAVELLER: "1,5 10 7 30" gives the speed, 10 minutes of
    // walking, hour 7 and minute 30.
    const auto& values = *std::get_if<0>(&entries);
    // queryOf wants two stops as well; the lowest stop fills both places, as a matrix has no
    // single origin or destination.
    const Query traveller = queryOf({std::uint16_t{LOWEST_STOP}, std::uint16_t{LOWEST_STOP},
                                     values[0], values[1], values[2], values[3]});
    OutputSink out;
    PlanningCore planning = planningOn(request.baseDir);
    out.write(travelTimeMatrix(planning.network(), planning.walkTimes(traveller.walkSpeed),
                               traveller, request.names ? &planning.names() : nullptr));
    out.finish();
    return 0;
}

// --stops: the stops that the text finds by their names, or every stop of the network, one
// a line: its number, a tab and its name (empty for a stop without one).
int listStops(const QueryToolRequest& request) {
    OutputSink out;
    PlanningCore planning = planningOn(request.baseDir);
    const int highestStop = planning.network().limits().stops;
    std::vector<std::uint16_t> listed;
    // Asks whether a text was given, not whether it is empty: an empty one still goes to the
    // finder.
    if (request.stopsText) {
        listed = StopFinder(planning.names(), highestStop).find(*request.stopsText);
    } else {
        // The counter is an int so that it can pass highestStop; a 16-bit one would wrap at 65535
        // and the loop would not end.
        for (int stop = LOWEST_STOP; stop <= highestStop; ++stop) {
            listed.push_back(static_cast<std::uint16_t>(stop));
        }
    }
    std::string text;
    for (const std::uint16_t stop : listed) {
        text += std::to_string(stop) + "\t" + planning.names().of(stop) + "\n";
    }
    out.write(text);
    out.finish();
    return 0;
}

// Help, version and usage errors, answered as every program of the project answers them.
int answerInfo(CommandLine::Request request, std::string problem = {}) {
    return answerCommandLine({request, {}, std::move(problem)},
                             {PROGRAM, JIZDO_VERSION, QUERY_USAGE});
}

// Each kind ends in its own function, whose result becomes the exit code of the program.
int run(const QueryToolRequest& request) {
    switch (request.kind) {
        case QueryToolRequest::Kind::help:
            return answerInfo(CommandLine::Request::help);
        case QueryToolRequest::Kind::version:
            return answerInfo(CommandLine::Request::version);
        case QueryToolRequest::Kind::matrix:
            return answerMatrix(request);
        case QueryToolRequest::Kind::stops:
            return listStops(request);
        case QueryToolRequest::Kind::answer:
            return answerQueries(request);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // argv[0] is left out, so index 0 of the span is the first argument after the program's name.
    const auto request = readQueryCommandLine(
        std::span<const char* const>(argv + 1, static_cast<std::size_t>(argc - 1)));
    if (const auto* error = std::get_if<QueryUsageError>(&request)) {
        return answerInfo(CommandLine::Request::usageError, error->problem);
    }
    try {
        return run(*std::get_if<QueryToolRequest>(&request));
    } catch (const RunTimeError& error) {
        std::fputs(runTimeReport(PROGRAM, error).c_str(), stderr);
        // The error's number is the exit code, so a script can tell a failure of data or output
        // from a refused query.
        return error.errorNumber();
    }
}
