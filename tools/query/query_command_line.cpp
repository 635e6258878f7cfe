/*
 * Turns the program's arguments into one QueryToolRequest, or into a QueryUsageError with a Czech
 * message for the user. A first pass looks only for help and version. A second pass sorts the
 * arguments into options, which change the request at once, and operands, which are kept aside.
 * Only after both are options checked against each other and operands counted, because either may
 * come in any order and the number of operands depends on the kind of request.
 */
#include "tools/query/query_command_line.hpp"

#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "core/shown_bytes.hpp"

namespace jizdoplan {

// The exit codes at its end must agree with the code: 65 is EX_DATAERR, which the query program
// returns for a refused entry.
const char* const QUERY_USAGE =
    "Použití: jizdoplan-query [--format json|text [--by-rides]]\n"
    "                         [--alternatives|--arrive-by] ADRESÁŘ SOUBOR\n"
    "        jizdoplan-query --matrix \"RYCHLOST MINUT_PĚŠKY HODINA MINUTA\" [--names]\n"
    "                        ADRESÁŘ\n"
    "        jizdoplan-query --stops ADRESÁŘ [TEXT]\n"
    "Odpoví na dotazy ze SOUBORU (\"-\" je standardní vstup) na síti z ADRESÁŘ/data/,\n"
    "jeden na řádek, jako by je cestující zadal do formuláře:\n"
    "  Z DO RYCHLOST MINUT_PĚŠKY HODINA MINUTA, např. \"9 30 1,5 10 7 30\"\n"
    "(nástupní a výstupní zastávka, rychlost chůze v m/s, nejvýše minut pěšky,\n"
    "hodina a minuta nástupu). Vypíše záznam, který by program zapsal do souboru\n"
    "výsledků (kódová stránka 852, řádky CR LF), nebo oznámení, že cesta\n"
    "neexistuje.\n"
    "  --format json  jeden objekt JSON na každý řádek dotazu\n"
    "  --format text  záznam v UTF-8 s konci řádků LF\n"
    "  --by-rides     s --format: text po jízdách, JSON i s polem rides\n"
    "  --alternatives také cesty s méně chůzí, které přijedou později\n"
    "  --arrive-by    hodina a minuta dotazu jsou nejpozdější příjezd; vypíše, kdy\n"
    "                 nejpozději být na nástupní zastávce, a cestu odtud\n"
    "  --matrix \"1,5 10 7 30\"\n"
    "                 tabulka CSV celkových časů cesty ze všech zastávek do všech\n"
    "  --names        s --matrix: záhlaví tabulky i s jmény zastávek\n"
    "  --stops        vypíše zastávky, jejichž jméno TEXT najde (bez TEXTU všechny),\n"
    "                 na řádek číslo, tabulátor a jméno; v dotazu lze zastávku zadat\n"
    "                 i jménem v uvozovkách: \"Náměstí\" \"Lipová\" 1,5 10 7 30\n"
    "  -h, --help     vypíše tento návod\n"
    "  -V, --version  vypíše název a verzi\n"
    "Návratový kód: 0 vše zodpovězeno, 64 chybné volby nebo argumenty, 65 některý\n"
    "dotaz formulář nepřijme, jiný kód při chybě dat, souboru nebo výstupu\n"
    "(viz man jizdoplan-query).\n";

namespace {

std::string quoted(std::string_view text) { return "„" + std::string(text) + "“"; }

// "record" is no name here: that format is the default, had by leaving --format out. A given
// --format therefore means JSON or text.
std::optional<AnswerFormat> formatNamed(std::string_view name) {
    if (name == "json") {
        return AnswerFormat::json;
    }
    if (name == "text") {
        return AnswerFormat::text;
    }
    return std::nullopt;
}

// "--name VALUE" or "--name=VALUE": the value, taking the next argument when it is apart.
std::optional<std::string_view> optionValue(std::span<const char* const> args, std::size_t& i,
                                            std::string_view name) {
    const std::string_view arg = args[i];
    if (arg == name) {
        // The name was the last argument, so there is no value to take.
        if (i + 1 == args.size()) {
            return std::nullopt;
        }
        // Moving i on keeps the caller's loop from reading the value as an argument of its own.
        // The value is taken whatever it looks like: in "--format --names" it is "--names",
        // refused as an unknown format.
        return std::string_view(args[++i]);
    }
    // Needs an argument that isOption accepted. In "--format=json" the name has 8 characters, so
    // the value starts at 9; "--format=" gives an empty value, not a missing one.
    return arg.substr(name.size() + 1);
}

// The character after the name must be "=", so "--formats" does not pass for "--format".
bool isOption(std::string_view arg, std::string_view name) {
    return arg == name ||
           (arg.starts_with(name) && arg.size() > name.size() && arg[name.size()] == '=');
}

QueryToolRequest infoRequest(QueryToolRequest::Kind kind) {
    QueryToolRequest request;
    request.kind = kind;
    return request;
}

// Which of the options the line has given so far.
struct OptionsGiven {
    // Kept beside the request because the request alone cannot tell: --stops and --matrix both
    // write its kind, and the later one wins there.
    bool stops = false;
    bool format = false;
    bool matrix = false;
    bool alternatives = false;
    bool arriveBy = false;
};

// The options that ask a query line something other than its route.
struct QuestionOption {
    std::string_view name;
    QueryToolRequest::Question question;
    // A pointer to member, so that one loop can test and set the flag of whichever option matched.
    bool OptionsGiven::*given;
};

// A new row gets its parsing and its check for repetition from takeOption; which options it may
// not join is still decided in readQueryCommandLine.
constexpr QuestionOption QUESTION_OPTIONS[] = {
    {"--alternatives", QueryToolRequest::Question::options, &OptionsGiven::alternatives},
    {"--arrive-by", QueryToolRequest::Question::arriveBy, &OptionsGiven::arriveBy},
};

// The option at args[i] (and its value) into the request, or why it cannot be taken.
std::optional<std::string> takeOption(std::span<const char* const> args, std::size_t& i,
                                      QueryToolRequest& request, OptionsGiven& given) {
    const std::string_view arg = args[i];
    for (const QuestionOption& option : QUESTION_OPTIONS) {
        // The whole argument must match, as these options take no value: "--arrive-by=7" ends as
        // an unknown option.
        if (arg != option.name) {
            continue;
        }
        if (given.*option.given) {
            return "volbu " + std::string(option.name) + " lze zadat jen jednou";
        }
        given.*option.given = true;
        request.question = option.question;
        return std::nullopt;
    }
    if ((isOption(arg, "--format") && given.format) ||
        (isOption(arg, "--matrix") && given.matrix)) {
        // Cuts "--format=json" down to "--format"; without "=" find gives npos and substr keeps
        // the whole argument.
        return "volbu " + std::string(arg.substr(0, arg.find('='))) + " lze zadat jen jednou";
    }
    if (isOption(arg, "--format")) {
        const auto value = optionValue(args, i, "--format");
        if (!value) {
            return "volbě --format chybí formát (json nebo text)";
        }
        const auto format = formatNamed(*value);
        if (!format) {
            return "neznámý formát " + quoted(shownBytes(*value)) + " (json nebo text)";
        }
        request.style.format = *format;
        given.format = true;
        return std::nullopt;
    }
    if (isOption(arg, "--matrix")) {
        const auto value = optionValue(args, i, "--matrix");
        if (!value) {
            return "volbě --matrix chybí \"RYCHLOST MINUT_PĚŠKY HODINA MINUTA\"";
        }
        request.kind = QueryToolRequest::Kind::matrix;
        given.matrix = true;
        // Kept as text. Its entries are read only when the matrix is made, so a wrong speed counts
        // as a refused query and not as a usage error.
        request.traveller = *value;
        return std::nullopt;
    }
    if (arg == "--stops") {
        request.kind = QueryToolRequest::Kind::stops;
        given.stops = true;
        return std::nullopt;
    }
    if (arg == "--by-rides") {
        request.style.byRides = true;
        return std::nullopt;
    }
    if (arg == "--names") {
        request.names = true;
        return std::nullopt;
    }
    return "neznámá volba " + quoted(shownBytes(arg));
}

// The directory and, but for the matrix, the query file; or why they are not as wanted.
std::optional<std::string> takeOperands(const std::vector<std::string_view>& operands,
                                        QueryToolRequest& request) {
    if (request.kind == QueryToolRequest::Kind::stops) {
        if (operands.empty()) {
            return "chybí ADRESÁŘ";
        }
        if (operands.size() > 2) {
            return "příliš mnoho argumentů (" + std::to_string(operands.size()) +
                   ", čeká se ADRESÁŘ a nejvýš TEXT)";
        }
        request.baseDir = operands[0];
        if (operands.size() == 2) {
            // Left unset with one operand, which later means every stop.
            request.stopsText = std::string(operands[1]);
        }
        return std::nullopt;
    }
    const bool matrix = request.kind == QueryToolRequest::Kind::matrix;
    // The matrix covers all stops and reads no query file, so it takes the directory alone.
    const std::size_t wanted = matrix ? 1 : 2;
    if (operands.size() > wanted) {
        return "příliš mnoho argumentů (" + std::to_string(operands.size()) + ", čeká se " +
               std::to_string(wanted) + ")";
    }
    if (operands.size() < wanted) {
        if (matrix) {
            return "chybí ADRESÁŘ";
        }
        return operands.empty() ? "chybí ADRESÁŘ a SOUBOR" : "chybí SOUBOR";
    }
    request.baseDir = operands[0];
    if (!matrix) {
        request.input = operands[1];
    }
    return std::nullopt;
}

}  // namespace

std::variant<QueryToolRequest, QueryUsageError> readQueryCommandLine(
    std::span<const char* const> args) {
    // Help and version win over any mistake elsewhere on the line. This pass does not know which
    // arguments are values, so "--matrix -h" shows the help too. After "--" the same words are
    // operands.
    for (const std::string_view arg : args) {
        if (arg == "--") {
            break;
        }
        if (arg == "-h" || arg == "--help") {
            return infoRequest(QueryToolRequest::Kind::help);
        }
        if (arg == "-V" || arg == "--version") {
            return infoRequest(QueryToolRequest::Kind::version);
        }
    }
    QueryToolRequest request;
    OptionsGiven given;
    bool optionsEnded = false;
    std::vector<std::string_view> operands;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        // A lone "-" is an operand, the standard input, and so is an empty argument; the length is
        // tested first so that arg[0] exists. After "--" even a name that starts with a dash is an
        // operand.
        if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
            operands.push_back(arg);
        } else if (arg == "--") {
            optionsEnded = true;
        } else if (auto problem = takeOption(args, i, request, given)) {
            return QueryUsageError{std::move(*problem)};
        }
    }
    // Tests the flags and not request.kind, which "--stops --matrix X" leaves as matrix. It comes
    // first, so --stops with --names gets this message and not the one about --matrix below.
    if (given.stops && (given.matrix || given.format || given.alternatives || given.arriveBy ||
                        request.names || request.style.byRides)) {
        return QueryUsageError{"volba --stops nejde spolu s jinými volbami"};
    }
    if (given.matrix && given.format) {
        return QueryUsageError{"volby --matrix a --format nejdou spolu"};
    }
    if (given.alternatives && given.arriveBy) {
        return QueryUsageError{"volby --alternatives a --arrive-by nejdou spolu"};
    }
    if (given.matrix && (given.alternatives || given.arriveBy)) {
        return QueryUsageError{"volba --matrix nejde spolu s --alternatives ani --arrive-by"};
    }
    if (request.kind != QueryToolRequest::Kind::matrix && request.names) {
        return QueryUsageError{"volba --names patří k volbě --matrix"};
    }
    // Checked only now because --format may follow --by-rides. It refuses --matrix with --by-rides
    // too: --format was ruled out beside --matrix above, so the format is still record.
    if (request.style.byRides && request.style.format == AnswerFormat::record) {
        return QueryUsageError{"volba --by-rides patří k --format json nebo text"};
    }
    // Comes last, when the kind that sets the number of operands is final.
    if (auto problem = takeOperands(operands, request)) {
        return QueryUsageError{std::move(*problem)};
    }
    return request;
}

}  // namespace jizdoplan
