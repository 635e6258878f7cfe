#pragma once

// A lower bound on the minutes from each stop to the target, whatever the mode, the time of
// day and the minutes walked: the shortest path over every ride of a segment and every walk,
// without waits and without the allowance. Where no step makes a label earlier than the one
// it starts from and no sum passes 16 bits, a label later than the best arrival minus its
// stop's bound leads to no label at the target by the best arrival, and every label it
// would lead to is as late against its own stop's bound; such labels dominate no label
// that is not as late, so leaving them out changes neither the labels that are made, nor
// their order, nor the best arrival (see rideStep and walkStep).

#include <span>

#include "core/query.hpp"
#include "network/network.hpp"
#include "search/search_state.hpp"

namespace jizdoplan {

// Whether no step of a search on the derived tables goes back in time or passes 16 bits,
// for a query within the form's limits: no negative walking time, and every line that
// serves a stop has periods from 0:00 up to the end of the day with headways of 0 to
// MAX_HEADWAY.
bool stepsNeverGoBack(const SearchState& state, const Network& network);

// Whether a line's periods (slots from 1) start at 0:00, go on in order with headways of 0 to
// MAX_HEADWAY and end with the end-of-day record.
bool periodsNeverWaitBack(std::span<const Period> periods);

// Whether a search of the query on the derived tables takes the bound: no step goes back in
// time, and the query is within the form's limits.
bool arrivalBoundHolds(const SearchState& state, const Query& query);

// Fills state.minutesToTarget for the query's destination from the tables derived for the
// query (the bound to each destination is kept while they are); all 0 (no bound) where a
// step could go back in time or a time pass 16 bits, or the query is outside the form's
// limits.
void boundArrivals(SearchState& state, const Network& network, const Query& query);

}  // namespace jizdoplan
