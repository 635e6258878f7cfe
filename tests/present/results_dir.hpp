/*
 * Gives a test a temporary directory of its own and reads files back byte for byte. Only the base
 * is created here; the directory that holds the results file is left to the test, since some tests
 * need it absent.
 */
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace jizdoplan::fixtures {

// A fresh base directory, removed with everything below it at the end; the results file
// is below it.
class ResultsDir {
public:
    ResultsDir() {
        std::string name =
            (std::filesystem::temp_directory_path() / "jizdo_results_XXXXXX").string();
        // mkdtemp writes the name it chose over the X's, so it needs the string's own buffer.
        if (mkdtemp(name.data()) == nullptr) {
            throw std::runtime_error("no temporary directory");
        }
        base_ = name;
    }
    ~ResultsDir() {
        // With an error_code a failed removal does not throw out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(base_, ignored);
    }
    ResultsDir(const ResultsDir&) = delete;
    ResultsDir& operator=(const ResultsDir&) = delete;
    ResultsDir(ResultsDir&&) = delete;
    ResultsDir& operator=(ResultsDir&&) = delete;

    const std::filesystem::path& base() const { return base_; }
    std::filesystem::path file() const { return base_ / "vysledky" / "vysledky.txt"; }

private:
    std::filesystem::path base_;
};

// A file that cannot be opened reads as empty.
inline std::string fileContent(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace jizdoplan::fixtures
