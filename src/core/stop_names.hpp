#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace jizdoplan {

// The most characters of a stop's or a line's name, in the names files and wherever it is
// shown.
inline constexpr int MAX_NAME_CHARACTERS = 30;

// Names of numbered things, stops or lines, as UTF-8 text, each of 1 to
// MAX_NAME_CHARACTERS characters; a number without one, and a number that names nothing,
// has the empty name.
class NumberedNames {
public:
    const std::string& of(int number) const {
        return number >= 1 && static_cast<std::size_t>(number) < names_.size()
                   ? names_[static_cast<std::size_t>(number)]
                   : NONE;
    }
    void name(int number, std::string name) {
        if (number < 1) {
            throw std::out_of_range("jméno pro číslo " + std::to_string(number));
        }
        const auto place = static_cast<std::size_t>(number);
        if (place >= names_.size()) {
            names_.resize(place + 1);
        }
        names_[place] = std::move(name);
    }

private:
    static inline const std::string NONE;
    std::vector<std::string> names_;  // [number]; element 0 is spare
};

using StopNames = NumberedNames;
using LineNames = NumberedNames;

}  // namespace jizdoplan
