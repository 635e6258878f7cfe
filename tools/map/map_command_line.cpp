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

}  // namespace

const char* mapUsageText() {
    return "Použití: jizdoplan-map [VOLBA] ADRESÁŘ [VÝSTUP.svg]\n"
           "Nakreslí mapu sítě z ADRESÁŘ/data/ jako obrázek SVG do souboru VÝSTUP.svg,\n"
           "bez něj na standardní výstup.\n"
           "  --route \"Z DO RYCHLOST CHŮZE HODINA MINUTA\"\n"
           "                 zakreslí cestu, kterou program najde pro tento dotaz\n"
           "                 (hodnoty jako ve formuláři, např. \"9 30 1,5 10 7 30\")\n"
           "  --reach \"Z RYCHLOST CHŮZE HODINA MINUTA\"\n"
           "                 obarví zastávky podle celkového času cesty ze zastávky Z\n"
           "  -h, --help     vypíše tento návod\n"
           "  -V, --version  vypíše název a verzi\n"
           "Návratový kód: 0 mapa zapsána, 3 cesta neexistuje (mapa s oznámením se zapíše),\n"
           "64 chybné volby nebo argumenty, 65 dotaz, který formulář nepřijme, jiný kód\n"
           "při chybě dat nebo souboru (viz man jizdoplan-map).\n";
}

std::variant<MapRequest, InfoRequest, UsageError> parseMapCommandLine(
    std::span<const char* const> args) {
    MapRequest request;
    bool queryGiven = false;
    std::vector<std::string_view> operands;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
            operands.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        if (arg == "-h" || arg == "--help") {
            return InfoRequest::help;
        }
        if (arg == "-V" || arg == "--version") {
            return InfoRequest::version;
        }
        const QueryOption* option = nullptr;
        std::optional<std::string_view> value;
        for (const QueryOption& candidate : QUERY_OPTIONS) {
            if (arg == candidate.name) {
                option = &candidate;
            } else if (arg.starts_with(candidate.name) && arg[candidate.name.size()] == '=') {
                option = &candidate;
                value = arg.substr(candidate.name.size() + 1);
            }
        }
        if (option == nullptr) {
            return UsageError{"neznámá volba „" + shownBytes(arg) + "“"};
        }
        if (!value) {
            if (i + 1 == args.size()) {
                return UsageError{"volbě " + std::string(option->name) + " chybí dotaz"};
            }
            value = args[++i];
        }
        if (queryGiven) {
            return UsageError{"jen jedna z voleb --route a --reach, a jen jednou"};
        }
        queryGiven = true;
        request.kind = option->kind;
        request.queryText = *value;
    }
    if (operands.empty()) {
        return UsageError{"chybí adresář s daty sítě"};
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
