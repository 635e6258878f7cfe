#pragma once

#include <cstdint>

namespace jizdoplan {

// What a search counts of its work, chosen when it is compiled: the program counts nothing
// and pays nothing for it; the checks that compare the engine's work with the literal
// model's, and the benchmark, plan with the counting instantiation, which only they build.
struct NoStepCounts {
    static constexpr bool COUNTING = false;
};

// The ride and walk step calls, those the step filter answers without making them
// included, and the labels made.
struct StepCounts {
    static constexpr bool COUNTING = true;
    std::uint64_t stepCalls = 0;
    std::uint64_t labelsMade = 0;
};

template <class Counts>
void countStepCalls(Counts& counts, std::uint64_t calls) {
    if constexpr (Counts::COUNTING) {
        counts.stepCalls += calls;
    }
}

template <class Counts>
void countLabels(Counts& counts, std::uint64_t labels) {
    if constexpr (Counts::COUNTING) {
        counts.labelsMade += labels;
    }
}

}  // namespace jizdoplan
