#pragma once

#include <cstdint>

#include "network/network.hpp"

namespace jizdoplan {

// The waiting-time lookup as the model computes it: a recursion over the periods, which
// tells the top-level call from its nested ones, and a day without service from one with
// it, by these flags. waitTime arms them for every lookup; the recursion is kept visible
// so that its exact steps can be checked against the model's.
struct WaitFlags {
    bool waitFirstCall = false;        // the next call is a top-level call
    std::uint8_t waitFirstPeriod = 0;  // scan index found by the top-level call
    bool lineHasService = false;       // false after a call that found no period with service
};

// One call of the recursion. Armed flags (waitFirstCall and lineHasService set) make it a
// top-level lookup; when the line runs at no time of day it clears flags.lineHasService
// and the result is of no use.
std::int16_t waitTimeRecursion(const Network& network, WaitFlags& flags, std::int16_t line,
                               std::int16_t t);

}  // namespace jizdoplan
