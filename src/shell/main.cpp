// Until the program flow exists: load the bundled network and end.
#include <cstdio>

#include "core/run_time_error.hpp"

int main() {
    try {
        return 0;
    } catch (const jizdoplan::RunTimeError& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return error.errorNumber();
    }
}
