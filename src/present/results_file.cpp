/*
 * Asks on the console whether to save a route and how to treat an existing results file, then
 * writes the record and confirms it. A first answer other than yes returns before the disk is
 * touched.
 */
#include "present/results_file.hpp"

#include "core/cp852.hpp"
#include "present/results_record.hpp"
#include "present/results_writer.hpp"
#include "ui/answer_keys.hpp"

namespace jizdoplan {

void saveRoute(Console& console, const Journey& journey, const Query& query,
               const std::filesystem::path& baseDir, const LineNames& lineNames) {
    console.writeLine();
    console.writeText("Zapsat tuto cesu do souboru? (A/N)"_cp852);
    console.writeLine();
    if (!meansYes(readOneOf(console, YES_NO_KEYS))) {
        return;
    }
    const std::filesystem::path file = baseDir / "vysledky" / "vysledky.txt";
    std::error_code unreadable;  // a file that cannot be examined counts as absent
    ResultsWrite how = ResultsWrite::create;
    if (std::filesystem::is_regular_file(file, unreadable)) {
        console.writeText(
            "Soubor výsledků již existuje, chcete k němu toto hledání připojit? (A/N)"_cp852);
        console.writeLine();
        console.writeText("   - pokud zvolíte nepřipojit, bude přepsán!"_cp852);
        console.writeLine();
        how = meansYes(readOneOf(console, YES_NO_KEYS)) ? ResultsWrite::append
                                                        : ResultsWrite::rewrite;
    }
    // The choice passed here is provisional: under its lock the writer looks at the file again,
    // appending where create finds one and creating where append or rewrite finds none. A failed
    // write throws, so the confirmation below is shown only after success.
    writeResultsRecord(file, how, routeRecord(journey, query, lineNames));
    console.writeLine();
    console.writeText("Cesta zapsána do souboru VYSLEDKY.TXT v adresáři VYSLEDKY."_cp852);
    console.writeLine();
}

}  // namespace jizdoplan
