/*
 * Turns the program's arguments into a map request, a request for help or version, or a usage
 * error. One pass over the words sorts them into options and operands; matchQueryOption recognises
 * the options that carry a query. The number of operands is checked after the pass, and the
 * query's text is handed on without a look at its content.
 */
#include "tools/map/map_command_line.hpp"

#include <string_view>
#include <vector>

#include "core/shown_bytes.hpp"

namespace jizdoplan {

namespace {

struct QueryOption {
    std::string_view name;
    MapKind kind;
};

constexpr QueryOption QUERY_OPTIONS[] = {{"--route", MapKind::route}, {"--reach", MapKind::reach}};

// `option` points into QUERY_OPTIONS and `value` into the argument's own text, so neither owns
// anything.
struct QueryOptionMatch {
    const QueryOption* option = nullptr;
    std::optional<std::string_view> value;  // given in the same word, after "="
};

std::optional<QueryOptionMatch> matchQueryOption(std::string_view arg) {
    for (const QueryOption& option : QUERY_OPTIONS) {
        if (arg == option.name) {
            return QueryOptionMatch{&option, std::nullopt};
        }
        // An exact match was ruled out above, so a word that starts with the name is longer and
        // the index is in range. "--router" has an r there and does not match.
        if (arg.starts_with(option.name) && arg[option.name.size()] == '=') {
            // "--route=" yields an empty value, not an absent one, so the next word is not taken
            // as the query.
            return QueryOptionMatch{&option, arg.substr(option.name.size() + 1)};
        }
    }
    return std::nullopt;
}

}  // namespace

const char* mapUsageText() {
    return "Použití: jizdoplan-map [VOLBA] ADRESÁŘ [VÝSTUP.svg]\n"
           "Nakreslí mapu sítě z ADRESÁŘ/data/ jako obrázek SVG do souboru VÝSTUP.svg,\n"
           "bez něj na standardní výstup.\n"
           "  --route \"Z DO RYCHLOST MINUT_PĚŠKY HODINA MINUTA\"\n"
           "                 zakreslí cestu, kterou program najde pro tento dotaz\n"
           "                 (hodnoty jako ve formuláři, např. \"9 30 1,5 10 7 30\")\n"
           "  --reach \"Z RYCHLOST MINUT_PĚŠKY HODINA MINUTA\"\n"
           "                 obarví zastávky podle celkového času cesty ze zastávky Z\n"
           "  -h, --help     vypíše tento návod\n"
           "  -V, --version  vypíše název a verzi\n"
           "Návratový kód: 0 mapa zapsána, 3 cesta neexistuje (mapa s oznámením se\n"
           "zapíše), 64 chybné volby nebo argumenty, 65 dotaz, který formulář nepřijme,\n"
           "jiný kód při chybě dat nebo souboru (viz man jizdoplan-map).\n";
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
        // A lone "-" and an empty word count as operands, and so does every word after "--".
        if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
            operands.push_back(arg);
        } else if (arg == "--") {
            optionsEnded = true;
        } else if (arg == "-h" || arg == "--help") {
            // Returns at once, so help or version wins over a problem noted earlier in the line.
            return InfoRequest::help;
        } else if (arg == "-V" || arg == "--version") {
            return InfoRequest::version;
        } else if (const auto match = matchQueryOption(arg); !match) {
            problem = problem.empty() ? "neznámá volba „" + shownBytes(arg) + "“" : problem;
        } else if (!match->value && i + 1 == args.size()) {
            problem = problem.empty() ? "volbě " + std::string(match->option->name) + " chybí dotaz"
                                      : problem;
        } else {
            // The next word is taken whatever it looks like, even with a leading dash, and ++i
            // keeps the loop from reading it again as an option or operand.
            const std::string_view value = match->value ? *match->value : args[++i];
            // A repeated option still uses up its value, so that value is not counted as an
            // operand.
            if (queryGiven && problem.empty()) {
                problem = "jen jedna z voleb --route a --reach, a jen jednou";
            }
            queryGiven = true;
            request.kind = match->option->kind;
            request.queryText = value;
        }
    }
    // A problem with an option is reported ahead of a wrong number of operands.
    if (!problem.empty()) {
        return UsageError{problem};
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

}  // namespace jizdoplan
