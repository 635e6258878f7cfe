/*
 * Parses the importer's arguments into a request, a call for help or version, or a single Czech
 * message saying why they cannot be taken. One pass sorts the words into options and operands. The
 * helpers return a message on refusal and nothing on success, and the parser keeps the first
 * message while it reads on. Checks that depend on several words, the number of routes and of
 * operands, wait until the pass is over.
 */
#include "tools/import/import_command_line.hpp"

#include <algorithm>
#include <string_view>

#include "core/shown_bytes.hpp"
#include "network/network.hpp"
#include "network/network_limits.hpp"
#include "tools/import/gtfs_feed.hpp"

namespace jizdoplan {

namespace {

// The option's value: after "=" in the same word, or the next word.
std::optional<std::string_view> optionValue(std::string_view name,
                                            std::span<const char* const> args, std::size_t& i) {
    // The word must already have passed isOption, so anything longer than the name has "=" right
    // after it: "--routes=A,B" gives "A,B". A bare "--routes=" gives an empty value, not a missing
    // one.
    const std::string_view arg = args[i];
    if (arg.size() > name.size()) {
        return arg.substr(name.size() + 1);
    }
    if (i + 1 == args.size()) {
        return std::nullopt;
    }
    // Moves the caller's index too, so the value is not read again as an operand. The next word is
    // taken whatever it looks like: in "--date --help" the value is "--help", and no help is
    // shown.
    return std::string_view(args[++i]);
}

bool isOption(std::string_view arg, std::string_view name) {
    // The index is in range: a word that starts with the name but is not equal to it is longer.
    // "--dates" matches neither form and ends up as an unknown option.
    return arg == name || (arg.starts_with(name) && arg[name.size()] == '=');
}

std::optional<std::string> splitRoutes(std::string_view list, std::vector<std::string>& routes) {
    // A repeated --routes replaces the earlier list instead of adding to it.
    routes.clear();
    for (std::size_t start = 0;;) {
        // Without a further comma find gives npos, which std::min turns into the end of the list,
        // so the last id needs no case of its own.
        const std::size_t end = std::min(list.find(',', start), list.size());
        const std::string id(list.substr(start, end - start));
        // Catches an empty list, "A,,B" and also "A,": after a final comma the loop runs once more
        // with nothing left.
        if (id.empty()) {
            return "prázdné ID trasy ve volbě --routes";
        }
        if (std::find(routes.begin(), routes.end(), id) != routes.end()) {
            return "trasa „" + shownBytes(id) + "“ je ve volbě --routes dvakrát";
        }
        routes.push_back(id);
        if (end == list.size()) {
            break;
        }
        start = end + 1;
    }
    return std::nullopt;
}

// More routes than the format has lines: the original's four, the larger's 999.
std::optional<std::string> refuseManyRoutes(const ImportRequest& request) {
    // Must run after all the words are read, since --original may follow --routes.
    const int most = request.original ? MAX_LINES : MOST_DECLARED_LINES;
    if (request.routes.size() > static_cast<std::size_t>(most)) {
        // Czech uses "linky" after 2 to 4 and "linek" from 5 up.
        return "ve volbě --routes je " + std::to_string(request.routes.size()) +
               " tras, síť má nejvýše " + std::to_string(most) + (most < 5 ? " linky" : " linek");
    }
    return std::nullopt;
}

// --date or --routes at args[i], with its value; why the line cannot be taken, if it cannot.
std::optional<std::string> takeValueOption(std::span<const char* const> args, std::size_t& i,
                                           ImportRequest& request) {
    // The caller has matched one of the two names already, so what is not --date is --routes.
    const std::string_view name = isOption(args[i], "--date") ? "--date" : "--routes";
    const auto value = optionValue(name, args, i);
    if (name == "--routes") {
        if (!value) {
            return "volbě --routes chybí seznam tras";
        }
        return splitRoutes(*value, request.routes);
    }
    if (!value) {
        return "volbě --date chybí datum";
    }
    // On an unreadable date this leaves request.date empty, even if an earlier --date had set it.
    request.date = parseGtfsDate(std::string(*value));
    if (!request.date) {
        return "datum „" + shownBytes(*value) + "“ není den ve tvaru RRRRMMDD";
    }
    return std::nullopt;
}

}  // namespace

// Written by hand, not built from the parser, so a new option or default has to be changed in
// both. The codes 65 and 73 are EXIT_BAD_FEED and EXIT_DATA_EXISTS.
const char* importUsageText() {
    return "Použití: jizdoplan-import [VOLBY] JÍZDNÍ_ŘÁD ADRESÁŘ\n"
           "Převede jízdní řád GTFS (archiv zip nebo adresář) na síť v ADRESÁŘ/data/\n"
           "(sit.txt, linky.txt, interval.txt, sourad.txt, zastavky.txt,\n"
           "nazvy_linek.txt) a prázdný ADRESÁŘ/vysledky/.\n"
           "  --date RRRRMMDD   den, jehož spoje se převedou (nutný, má-li jízdní řád\n"
           "                    víc služeb)\n"
           "  --routes ID,ID,…  trasy, které se stanou linkami 1, 2, … v tomto pořadí\n"
           "                    (bez volby všechny trasy, které v ten den jedou)\n"
           "  --original        zapíše původní formát sítě (nejvýše 60 zastávek\n"
           "                    a 4 linky) místo většího se souborem data/sit.txt\n"
           "  --verbose         vypíše celou zprávu o převodu, ne jen její souhrn\n"
           "  --force           přepíše existující ADRESÁŘ/data/\n"
           "  -h, --help        vypíše tento návod\n"
           "  -V, --version     vypíše název a verzi\n"
           "Návratový kód: 0 síť zapsána, 64 chybné volby nebo argumenty, 65 jízdní řád\n"
           "nelze přečíst nebo volbám neodpovídá, 73 ADRESÁŘ/data/ už existuje, 150 síť\n"
           "by překročila meze modelu, jiný kód při chybě souboru\n"
           "(viz man jizdoplan-import).\n";
}

std::variant<ImportRequest, ImportInfo, ImportUsageError> parseImportCommandLine(
    std::span<const char* const> args) {
    ImportRequest request;
    std::vector<std::string_view> operands;
    bool optionsEnded = false;
    std::string problem;  // the first, reported unless help or version is asked for later
    // Later messages are dropped, so the user sees the leftmost problem among the options.
    const auto note = [&](std::string text) {
        if (problem.empty()) {
            problem = std::move(text);
        }
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        // A lone "-" and an empty word count as operands. The length test also keeps arg[0] from
        // being read in an empty word.
        if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
            operands.push_back(arg);
        } else if (arg == "--") {
            optionsEnded = true;
        } else if (arg == "-h" || arg == "--help") {
            // Returns at once, so help or version wins over a problem noted earlier, and the words
            // after it are not looked at.
            return ImportInfo::help;
        } else if (arg == "-V" || arg == "--version") {
            return ImportInfo::version;
        } else if (arg == "--force") {
            request.force = true;
        } else if (arg == "--original") {
            request.original = true;
        } else if (arg == "--verbose") {
            request.verbose = true;
        } else if (isOption(arg, "--date") || isOption(arg, "--routes")) {
            if (auto refused = takeValueOption(args, i, request)) {
                note(std::move(*refused));
            }
        } else {
            note("neznámá volba „" + shownBytes(arg) + "“");
        }
    }
    if (auto many = refuseManyRoutes(request)) {
        note(std::move(*many));
    }
    // Comes before the operand count, so a bad option is reported rather than a missing folder.
    if (!problem.empty()) {
        return ImportUsageError{problem};
    }
    if (operands.size() < 2) {
        return ImportUsageError{operands.empty() ? "chybí jízdní řád a adresář sítě"
                                                 : "chybí adresář sítě"};
    }
    if (operands.size() > 2) {
        return ImportUsageError{"příliš mnoho argumentů (právě 2)"};
    }
    // The request gets its own copies, while operands only holds views into the arguments.
    request.feed = operands[0];
    request.dir = operands[1];
    return request;
}

}  // namespace jizdoplan
