/*
 * Builds the text in two steps: the code's meaning from a table or, failing that, its number, and
 * then the system's own message where the library says that the code carries one. The code and
 * errno are passed in separately, so the caller must have kept both from the same failure.
 */
#include "tools/import/zip_error_text.hpp"

#include <zip.h>

#include <array>
#include <utility>

#include "core/system_error_text.hpp"

namespace jizdoplan {

namespace {

// The size must equal the number of rows. A spare row would be {0, nullptr}, and code 0 would then
// assign a null pointer to the string.
constexpr std::array<std::pair<int, const char*>, 32> ZIP_ERROR_TEXTS = {{
    {ZIP_ER_MULTIDISK, "archiv na více discích se nečte"},
    {ZIP_ER_RENAME, "nelze přejmenovat dočasný soubor"},
    {ZIP_ER_CLOSE, "nelze zavřít archiv"},
    {ZIP_ER_SEEK, "nelze se v archivu přesunout"},
    {ZIP_ER_READ, "chyba čtení"},
    {ZIP_ER_WRITE, "chyba zápisu"},
    {ZIP_ER_CRC, "kontrolní součet CRC nesouhlasí"},
    {ZIP_ER_ZIPCLOSED, "archiv byl zavřen"},
    {ZIP_ER_NOENT, "soubor v archivu není"},
    {ZIP_ER_EXISTS, "soubor už existuje"},
    {ZIP_ER_OPEN, "nelze otevřít soubor"},
    {ZIP_ER_TMPOPEN, "nelze vytvořit dočasný soubor"},
    {ZIP_ER_ZLIB, "chyba dekomprese"},
    {ZIP_ER_MEMORY, "nedostatek paměti"},
    {ZIP_ER_CHANGED, "položka archivu byla změněna"},
    {ZIP_ER_COMPNOTSUPP, "metoda komprese není podporována"},
    {ZIP_ER_EOF, "archiv předčasně končí"},
    {ZIP_ER_INVAL, "neplatný argument"},
    {ZIP_ER_NOZIP, "soubor není archiv zip"},
    {ZIP_ER_INTERNAL, "vnitřní chyba čtení archivu"},
    {ZIP_ER_INCONS, "archiv je nekonzistentní"},
    {ZIP_ER_REMOVE, "nelze smazat soubor"},
    {ZIP_ER_DELETED, "položka archivu byla smazána"},
    {ZIP_ER_ENCRNOTSUPP, "metoda šifrování není podporována"},
    {ZIP_ER_RDONLY, "archiv je jen ke čtení"},
    {ZIP_ER_NOPASSWD, "archiv je zašifrovaný a heslo nebylo zadáno"},
    {ZIP_ER_WRONGPASSWD, "chybné heslo archivu"},
    {ZIP_ER_OPNOTSUPP, "operace není podporována"},
    {ZIP_ER_INUSE, "zdroj se stále používá"},
    {ZIP_ER_TELL, "nelze zjistit pozici v archivu"},
    {ZIP_ER_COMPRESSED_DATA, "komprimovaná data jsou poškozená"},
    {ZIP_ER_CANCELLED, "operace byla zrušena"},
}};

}  // namespace

std::string zipErrorText(int zipError, int systemError) {
    // Stands unless a row matches, so code 0, which has no row, gives "chyba archivu č. 0".
    std::string text = "chyba archivu č. " + std::to_string(zipError);
    for (const auto& [code, meaning] : ZIP_ERROR_TEXTS) {
        if (code == zipError) {
            text = meaning;
        }
    }
    // Made only to ask libzip for the kind of the code; the errno shown is the caller's.
    zip_error_t error;
    zip_error_init_with_code(&error, zipError);
    const bool fromSystem = zip_error_system_type(&error) == ZIP_ET_SYS;
    zip_error_fini(&error);
    // ZIP_ER_OPEN is of the system kind, so its errno text follows after a colon; ZIP_ER_NOZIP is
    // not, and systemError is ignored. An errno of 0 adds nothing.
    if (fromSystem && systemError != 0) {
        text += ": " + systemErrorText(systemError);
    }
    return text;
}

}  // namespace jizdoplan
