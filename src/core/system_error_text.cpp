/*
 * Translates an errno value by searching a fixed table of Czech texts, and falls back on the C
 * library's wording for the rest. The numbers are compared through the errno macros, so the table
 * does not depend on a platform's values, and its order does not matter.
 */
#include "core/system_error_text.hpp"

#include <cerrno>
#include <cstring>

namespace jizdoplan {

namespace {

// The text points to a string literal, so it stays valid for the whole run.
struct ErrorText {
    int error;
    const char* text;
};

// The failures that opening, reading and writing the program's files and terminal meet.
constexpr ErrorText CZECH_TEXTS[] = {
    {EPERM, "operace není povolena"},
    {ENOENT, "soubor nebo adresář neexistuje"},
    {EIO, "chyba vstupu nebo výstupu"},
    {EBADF, "neplatný popisovač souboru"},
    {EACCES, "přístup odepřen"},
    {EBUSY, "zařízení nebo prostředek je zaneprázdněn"},
    {EEXIST, "soubor už existuje"},
    {ENOTDIR, "část cesty není adresář"},
    {EISDIR, "je to adresář"},
    {EINVAL, "neplatný argument"},
    {ENFILE, "v systému je otevřeno příliš mnoho souborů"},
    {EMFILE, "program má otevřeno příliš mnoho souborů"},
    {ENOTTY, "není to terminál"},
    {EFBIG, "soubor by byl větší, než je dovoleno"},
    {ENOSPC, "na zařízení není volné místo"},
    {EROFS, "systém souborů je jen pro čtení"},
    {EPIPE, "druhá strana roury je zavřená"},
    {ENAMETOOLONG, "jméno souboru je příliš dlouhé"},
    {ELOOP, "příliš mnoho symbolických odkazů"},
    {EDQUOT, "disková kvóta je vyčerpána"},
};

}  // namespace

std::string systemErrorText(int error) {
    for (const ErrorText& known : CZECH_TEXTS) {
        if (known.error == error) {
            return known.text;
        }
    }
    // An error of 110 gives "systémová chyba 110 (", the system's text and ")". The strerror
    // buffer may be reused by a later call, so it is copied into the result at once.
    return "systémová chyba " + std::to_string(error) + " (" + std::strerror(error) + ")";
}

}  // namespace jizdoplan
