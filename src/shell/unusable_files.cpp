/*
 * Runs the data-file check on each listed name under data/, then just the file-kind check on the
 * results file.
 */
#include "shell/unusable_files.hpp"

#include "core/file_kind.hpp"
#include "network/data_file.hpp"

namespace jizdoplan {

void refuseUnusableFiles(const std::filesystem::path& baseDir) {
    for (const char* name : DATA_FILE_NAMES) {
        checkDataFile(baseDir / "data" / name);
    }
    refuseSpecialFile(baseDir / "vysledky" / "vysledky.txt");
}

}  // namespace jizdoplan
