#pragma once

#include <cstdio>
#include <cstdlib>

namespace jizdoplan::fuzz {

// A property of the program that an input broke: libFuzzer records the input as a crash.
[[noreturn]] inline void fail(const char* what) {
    std::fprintf(stderr, "property broken: %s\n", what);
    std::abort();
}

inline void require(bool holds, const char* what) {
    if (!holds) {
        fail(what);
    }
}

}  // namespace jizdoplan::fuzz
