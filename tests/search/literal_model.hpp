#pragma once

#include <cstdint>

#include "core/query.hpp"
#include "network/network.hpp"
#include "network/walk_times.hpp"
#include "search/journey.hpp"

namespace jizdoplan::model {

// The three mended faults, each of which a test can switch back to the literal rule to show
// that its fixture meets the fault.
struct ModelOptions {
    // The route as the chain of the steps that made the arrival; off, the literal
    // reconstruction: a re-run of the full pass for every leg, back from the destination.
    bool routeAsChainOfSteps = true;
    bool boardWhereStanding = true;             // the walking change of line
    bool waitFromArrivalWhenNotRunning = true;  // a change to a line that does not run yet
};

struct ModelResult {
    std::uint16_t bestTime = 0;
    std::uint16_t bestMode = 0;
    std::uint64_t forwardStepCalls = 0;   // ride and walk steps of the forward search
    std::uint64_t stepCalls = 0;          // and of the reconstruction's re-runs
    std::uint64_t forwardLabelsMade = 0;  // by the forward search
    // Those of them not later than the best arrival when they were made: the others are
    // never expanded, never the best arrival and never met by a re-run.
    std::uint64_t forwardLabelsInTime = 0;
    std::uint64_t labelsMade = 0;      // by all passes of the query
    std::uint16_t walked = 0;          // the minutes on foot of the route's last label
    bool completedAlongLinks = false;  // a literal re-run did not meet its label
};

// One query the way the program runs it (reset, bestTime NO_TIME, forward search, total,
// route when found), on plain tables and loops exactly as the search's steps are written,
// with no speed-up of any kind.
ModelResult runModelQuery(const Network& network, const WalkTimes& walkTimes, const Query& query,
                          const ModelOptions& options, Journey& journey);

}  // namespace jizdoplan::model
