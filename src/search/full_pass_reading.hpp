#pragma once

// The reconstruction's re-runs read off the forward search's full pass.
//
// A re-run of the full pass with the sought time T and the allowance left A makes, among
// its labels, those with a time of at most T and walked minutes of at most A: the labels
// within its limits. When no step ever leads to an earlier time or to fewer walked minutes
// than the label it starts from, a label outside the limits neither leads to one within
// them nor dominates one, and the last-in-first-out stack finishes an entry's descendants
// before it takes anything below it. So every pass whose limits hold the re-run's (the
// forward search's full pass: its best arrival never falls below the one found, and its
// allowance is the query's) makes the labels within the re-run's limits in the same order
// as the re-run does. The label the re-run meets, the first it makes at the target with the
// sought time that the meeting rule accepts, is therefore the first such label of the
// forward full pass, and a re-run that meets none is one where the full pass holds none.

#include <cstdint>

#include "core/query.hpp"
#include "network/network.hpp"
#include "search/search_state.hpp"

namespace jizdoplan {

// True when no step of the query's search leads to an earlier time or to fewer walked
// minutes than its state's label: walking times not negative, every line that serves a
// stop with periods from 0:00 in increasing order up to the end-of-day record and headways
// of 0 to MAX_HEADWAY (so that a wait is never negative and a time of at most NO_TIME plus a
// walk and a wait stays within 16 bits), and the departure and the allowance within the
// form's limits. The loader and the form guarantee all of it.
bool stepsNeverGoBack(const Network& network, const Query& query);

// Lists the labels of the pass written into `slot` by stop, in the order they were made.
void listLabelsByStop(SearchState& state, std::uint8_t slot);

// The label of the listed pass that a re-run for the sought label (target, bestTime,
// bestMode) within allowanceLeft would meet; NO_LABEL when it would meet none.
std::uint32_t labelAReRunMeets(const SearchState& state, std::uint8_t slot);

}  // namespace jizdoplan
