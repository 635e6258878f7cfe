/*
 * Turns a missing directory into Czech report text, either as a tail for a failed open or as a
 * thrown error. Both public functions ask the same existence test and show the directory through
 * the same naming helper, so they agree on what counts as missing.
 */
#include "core/missing_directory_hint.hpp"

#include <cerrno>

#include "core/run_time_error.hpp"
#include "core/shown_bytes.hpp"

namespace jizdoplan {

namespace {

// Named in full: the user may not know which directory the program worked in.
std::string fullName(const std::filesystem::path& directory) {
    std::error_code unknown;
    // If the absolute path cannot be formed, the name is shown as given.
    const std::filesystem::path named = std::filesystem::absolute(directory, unknown);
    return shownName((unknown ? directory : named).lexically_normal().string());
}

bool missing(const std::filesystem::path& directory) {
    std::error_code unknown;
    // A failed check, such as a denied search, is not absence: only a definite "not there" counts.
    return !std::filesystem::exists(directory, unknown) && !unknown;
}

}  // namespace

std::string missingDirectoryHint(const std::filesystem::path& file) {
    const std::filesystem::path directory = file.parent_path();
    // A bare file name has an empty parent and so gets no hint.
    if (directory.empty() || !missing(directory)) {
        return "";
    }
    return " (adresář " + fullName(directory) +
           " neexistuje; program pracuje v adresáři s podadresáři data a vysledky, na ukázkovém "
           "městě např.: cp -r /usr/share/jizdoplan/example ~/jizdoplan && jizdoplan "
           "~/jizdoplan)";
}

void requireDataDirectory(const std::filesystem::path& baseDir, std::string_view exampleCommand) {
    const std::filesystem::path directory = baseDir / "data";
    if (missing(directory)) {
        throw RunTimeError(ENOENT, "adresář " + fullName(directory) +
                                       " neexistuje; síť se čte z podadresáře data, na ukázkovém "
                                       "městě např.: " +
                                       std::string(exampleCommand));
    }
}

}  // namespace jizdoplan
