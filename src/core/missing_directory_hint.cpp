#include "core/missing_directory_hint.hpp"

namespace jizdoplan {

std::string missingDirectoryHint(const std::filesystem::path& file) {
    const std::filesystem::path directory = file.parent_path();
    std::error_code unknown;
    if (std::filesystem::exists(directory, unknown) || unknown) {
        return "";
    }
    // Named in full: the traveller may not know which directory the program worked in.
    const std::filesystem::path named = std::filesystem::absolute(directory, unknown);
    return " (adresář " + (unknown ? directory : named).lexically_normal().string() +
           " neexistuje; program pracuje v adresáři s podadresáři data a vysledky, na ukázkovém "
           "městě např.: cp -r /usr/share/jizdoplan/example ~/jizdoplan && jizdoplan "
           "~/jizdoplan)";
}

}  // namespace jizdoplan
