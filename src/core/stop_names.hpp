#pragma once

#include <array>
#include <string>
#include <utility>

#include "core/query.hpp"

namespace jizdoplan {

// The most characters of a stop's name, in the names file and wherever it is shown.
inline constexpr int MAX_NAME_CHARACTERS = 30;

// The stops' names as UTF-8 text, each of 1 to MAX_NAME_CHARACTERS characters; a stop
// without one, and a number that is no stop, has the empty name.
class StopNames {
public:
    const std::string& of(int stop) const {
        return stop >= LOWEST_STOP && stop <= HIGHEST_STOP ? names_[static_cast<std::size_t>(stop)]
                                                           : NONE;
    }
    void name(int stop, std::string name) {
        names_.at(static_cast<std::size_t>(stop)) = std::move(name);
    }

private:
    static inline const std::string NONE;
    std::array<std::string, HIGHEST_STOP + 1> names_;  // [stop 1..60]; element 0 is spare
};

}  // namespace jizdoplan
