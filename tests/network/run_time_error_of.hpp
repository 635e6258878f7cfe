#pragma once

#include <optional>
#include <utility>

#include "core/run_time_error.hpp"

namespace jizdoplan::fixtures {

// The RunTimeError that the action stops with, or nothing when it completes.
template <typename Action>
std::optional<RunTimeError> runTimeErrorOf(Action&& action) {
    try {
        std::forward<Action>(action)();
    } catch (const RunTimeError& error) {
        return error;
    }
    return std::nullopt;
}

}  // namespace jizdoplan::fixtures
