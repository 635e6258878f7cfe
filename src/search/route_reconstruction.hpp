#pragma once

#include <cstdint>
#include <span>

#include "core/query.hpp"
#include "search/journey.hpp"
#include "search/search_state.hpp"

namespace jizdoplan {

// The journey that findRoute found: the chain of the steps that made the arrival, from the
// label it ends at (state.arrivalLabel) back through the labels expanded to make each one,
// to a seed at the origin, listed in travel order. Each label's predecessor record is its
// leg; boarding where the traveller stands adds none. Call it right after findRoute, only
// when bestTime is below NO_TIME; `journey` keeps its storage from one query to the next.
void reconstructRoute(const SearchState& state, const Query& query, Journey& journey);

// The same from the links of the pass that reached the arrival at `bestTime` with the label
// `arrival`, in a network whose walk is `walkMode`.
void reconstructJourney(std::span<const LabelLink> links, std::uint32_t arrival,
                        std::uint16_t bestTime, const Query& query, Mode walkMode,
                        Journey& journey);

// A seed, or a boarding after walking to this very stop: no leg of the journey (the walk
// into the stop is the leg, and the wait before the next one shows the boarding). A ride
// along a segment that joins a stop to itself is a leg.
bool boardsWhereStanding(const PredRecord& record, StopNo stop, Mode walkMode = MODE_WALK);

// The waits before the legs of a journey whose legs, origin and departure are set.
void setWaits(Journey& journey);

}  // namespace jizdoplan
