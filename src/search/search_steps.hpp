#pragma once

#include <cstdint>

#include "network/network.hpp"
#include "network/wait_time.hpp"
#include "search/search_state.hpp"

namespace jizdoplan {

// Moves from (fromStop, fromMode), whose label time is `time`, to toStop: along a line, or,
// from on foot, a walk to toStop and boarding there. Makes a label for every line the
// traveller can leave toStop on. The parent of the new labels is state.current unless
// fromMode is MODE_START.
void rideStep(SearchState& state, WaitFlags& flags, const Network& network, std::uint8_t toStop,
              std::uint8_t fromMode, std::uint16_t time, std::uint8_t fromStop, std::uint16_t walked);

// Walks from (fromStop, fromMode) to toStop and makes the on-foot label there.
void walkStep(SearchState& state, const Network& network, std::uint8_t toStop, std::uint8_t fromMode,
              std::uint16_t time, std::uint8_t fromStop, std::uint16_t walked);

// The reconstruction's rule for a ride-step label met at the target with the sought time:
// one reached by staying on board is taken only when that line is the sought mode or the
// sought mode is on foot; one reached by boarding or changing always is.
bool acceptsMet(std::uint8_t fromMode, std::uint8_t line, std::uint16_t soughtMode);

}  // namespace jizdoplan
