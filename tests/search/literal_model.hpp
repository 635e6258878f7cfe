#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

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
    // Whether a line joins two stops is found by scanning every segment slot of the line, and
    // the lines at a stop by testing every line 1..L, as the search's steps are written. Off,
    // from the segments and the lines at each stop, which answers the same in the same order:
    // on a town of thousands of stops and hundreds of lines the scans would take a test
    // minutes a query. The speed of the plain transcription is measured with them on.
    bool literalScans = true;
    // The most labels the query may make before the model gives it up (ModelResult::gaveUp),
    // 0 for no limit: on a large network a test can leave out the queries whose literal
    // search would take minutes. A query within the limit is answered as without it.
    std::uint64_t mostLabels = 0;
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
    bool gaveUp = false;               // made more labels than ModelOptions::mostLabels
};

// The minutes on foot between every two stops 1..N of a network at one speed: a plain table
// of N + 1 rows of N + 1, row and column 0 spare.
class ModelWalkTimes {
public:
    explicit ModelWalkTimes(int stops);
    // The times between every two stops of the walking times given.
    explicit ModelWalkTimes(const WalkTimes& walks);

    int stops() const { return static_cast<int>(side_) - 1; }
    std::int16_t operator()(int from, int to) const { return minutes_[index(from, to)]; }
    void set(int from, int to, std::int16_t minutes) { minutes_[index(from, to)] = minutes; }

private:
    std::size_t index(int from, int to) const {
        return static_cast<std::size_t>(from) * side_ + static_cast<std::size_t>(to);
    }

    std::size_t side_;
    std::vector<std::int16_t> minutes_;
};

// One query the way the program runs it (reset, bestTime NO_TIME, forward search, total,
// route when found), on plain tables and loops exactly as the search's steps are written,
// with no speed-up of any kind: every stop 1..N tried from every state expanded, every line
// 1..L at every stop reached, the label sets, predecessor records and the stack sized to the
// network and grown as they fill. The walking times cover the network's stops.
ModelResult runModelQuery(const Network& network, const ModelWalkTimes& walkTimes,
                          const Query& query, const ModelOptions& options, Journey& journey);
// The same on the walking times as the program keeps them.
ModelResult runModelQuery(const Network& network, const WalkTimes& walkTimes, const Query& query,
                          const ModelOptions& options, Journey& journey);

}  // namespace jizdoplan::model
