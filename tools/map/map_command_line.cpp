/*
 * Sorts the words after the program's name into a map request, a call for help or version, or one
 * usage error. A single pass from left to right takes each word as an operand, an option or an
 * option's value, and goes on after a mistake so that a later help or version option can still
 * win. The first problem found is the one reported. Checks that need the whole line, such as the
 * number of operands, wait until the pass is over.
 */
#include "tools/map/map_command_line.hpp"

#include <charconv>
#include <string_view>
#include <utility>
#include <vector>

#include "core/shown_bytes.hpp"

namespace jizdoplan {

namespace {

struct QueryOption {
    std::string_view name;
    MapKind kind;
};

// A row here is enough for a new query option to be matched, but the message about a repeated
// query spells the names out and finishedRequest() ties --option to the route kind.
constexpr QueryOption QUERY_OPTIONS[] = {{"--route", MapKind::route}, {"--reach", MapKind::reach}};

// `option` points into QUERY_OPTIONS, which lasts as long as the program. Without a `value` the
// query is the next word; "--reach=" has one, though empty, so the next word is left alone.
struct QueryOptionMatch {
    const QueryOption* option = nullptr;
    std::optional<std::string_view> value;  // given in the same word, after "="
};

std::optional<QueryOptionMatch> matchQueryOption(std::string_view arg) {
    for (const QueryOption& option : QUERY_OPTIONS) {
        if (arg == option.name) {
            return QueryOptionMatch{&option, std::nullopt};
        }
        // A word equal to the name has returned above, so one that starts with it is longer and
        // the index is in range. "--routes" has an 's' where the '=' must be and matches nothing.
        if (arg.starts_with(option.name) && arg[option.name.size()] == '=') {
            return QueryOptionMatch{&option, arg.substr(option.name.size() + 1)};
        }
    }
    return std::nullopt;
}

// The highest option number taken: no query has more options than minutes of allowance.
constexpr int MAX_OPTION = 1000;

// "--option N" or "--option=N", N a whole number from 1: the value, or why not.
std::variant<int, std::string> optionNumber(std::string_view text) {
    int number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // from_chars skips no blanks and takes no plus sign, and the end check turns down trailing
    // text, so "+3" and "3x" fail. "-2" parses but falls to the lower bound, "1001" to the upper
    // one, and a number too big for int comes back as an error.
    if (text.empty() || error != std::errc{} || end != text.data() + text.size() || number < 1 ||
        number > MAX_OPTION) {
        return "číslo možnosti „" + shownBytes(text) + "“ musí být celé číslo od 1 do " +
               std::to_string(MAX_OPTION);
    }
    return number;
}

// --option at args[i] and its number into the request; the problem with them, unless one
// was found before.
void takeOptionNumber(std::span<const char* const> args, std::size_t& i, MapRequest& request,
                      std::string& problem) {
    const std::string_view arg = args[i];
    const bool apart = arg == "--option";
    std::string found;
    if (apart && i + 1 == args.size()) {
        found = "volbě --option chybí číslo možnosti";
    } else {
        // Stepping `i` takes the number's word away from the caller's loop, which goes on after
        // it. For the joined form the caller has already made sure of the '=', so "--option=3"
        // leaves "3".
        const std::string_view value = apart ? args[++i] : arg.substr(arg.find('=') + 1);
        const auto number = optionNumber(value);
        if (const auto* why = std::get_if<std::string>(&number)) {
            found = *why;
        } else if (request.option) {
            found = "volbu --option lze zadat jen jednou";
        }
        if (const auto* n = std::get_if<int>(&number)) {
            request.option = *n;
        }
    }
    if (problem.empty()) {
        problem = found;
    }
}

// The request with the directory and the optional output, or the first problem of the line.
std::variant<MapRequest, InfoRequest, UsageError> finishedRequest(
    MapRequest request, const std::vector<std::string_view>& operands, std::string problem) {
    // Asked only after the pass because --option may stand before --route.
    if (problem.empty() && request.option && request.kind != MapKind::route) {
        problem = "volba --option platí jen s --route";
    }
    if (!problem.empty()) {
        return UsageError{std::move(problem)};
    }
    if (operands.empty()) {
        return UsageError{"chybí ADRESÁŘ"};
    }
    if (operands.size() > 2) {
        return UsageError{"příliš mnoho argumentů (nejvýše 2)"};
    }
    request.baseDir = operands[0];
    if (operands.size() == 2) {
        request.outPath = operands[1];
    }
    return request;
}

}  // namespace

const char* mapUsageText() {
    return "Použití: jizdoplan-map [VOLBA] ADRESÁŘ [VÝSTUP.svg]\n"
           "Nakreslí mapu sítě z ADRESÁŘ/data/ jako obrázek SVG do souboru VÝSTUP.svg,\n"
           "bez něj na standardní výstup.\n"
           "  --route \"Z DO RYCHLOST MINUT_PĚŠKY HODINA MINUTA\"\n"
           "                 zakreslí cestu, kterou program najde pro tento dotaz\n"
           "                 (hodnoty jako ve formuláři, např. \"9 30 1,5 10 7 30\")\n"
           "  --option N     s --route zakreslí N-tou z cest s méně chůzí, které\n"
           "                 přijedou později (1 je nejdřívější příjezd)\n"
           "  --reach \"Z RYCHLOST MINUT_PĚŠKY HODINA MINUTA\"\n"
           "                 obarví zastávky podle celkového času cesty ze zastávky Z\n"
           "  -h, --help     vypíše tento návod\n"
           "  -V, --version  vypíše název a verzi\n"
           "Návratový kód: 0 mapa zapsána, 3 cesta neexistuje (mapa s oznámením se\n"
           "zapíše), 4 dotaz nemá tolik možností, bez cesty žádnou (mapa se nezapíše),\n"
           "64 chybné volby nebo argumenty, 65 dotaz, který formulář nepřijme, jiný kód\n"
           "při chybě dat nebo souboru (viz man jizdoplan-map).\n";
}

std::variant<MapRequest, InfoRequest, UsageError> parseMapCommandLine(
    std::span<const char* const> args) {
    MapRequest request;
    bool queryGiven = false;
    std::vector<std::string_view> operands;
    bool optionsEnded = false;
    std::string problem;  // the first, reported unless help or version is asked for later
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        // A lone "-" and an empty word count as operands, and so does everything after "--", even
        // "-h".
        if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
            operands.push_back(arg);
        } else if (arg == "--") {
            optionsEnded = true;
        } else if (arg == "-h" || arg == "--help") {
            // Drops any problem found so far and leaves the rest of the line unread.
            return InfoRequest::help;
        } else if (arg == "-V" || arg == "--version") {
            return InfoRequest::version;
        } else if (arg == "--option" || arg.starts_with("--option=")) {
            takeOptionNumber(args, i, request, problem);
        } else if (const auto match = matchQueryOption(arg); !match) {
            problem = problem.empty() ? "neznámá volba „" + shownBytes(arg) + "“" : problem;
        } else if (!match->value && i + 1 == args.size()) {
            problem = problem.empty() ? "volbě " + std::string(match->option->name) + " chybí dotaz"
                                      : problem;
        } else {
            // The next word is taken whatever it looks like: in "--route --help" the query text is
            // "--help".
            const std::string_view value = match->value ? *match->value : args[++i];
            if (queryGiven && problem.empty()) {
                problem = "jen jedna z voleb --route a --reach, a jen jednou";
            }
            // A second query overwrites the first below, but a problem is set by then, so
            // finishedRequest() does not return the mixed request.
            queryGiven = true;
            request.kind = match->option->kind;
            request.queryText = value;
        }
    }
    return finishedRequest(std::move(request), operands, std::move(problem));
}

}  // namespace jizdoplan
