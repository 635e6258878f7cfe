/*
 * Prepares the storage and lookup tables that the search passes work on. The tables taken from the
 * network and the walking times are costly to fill, so they outlive a query and are refilled only
 * when the identity of their source changes. Label sets are emptied between passes, while the
 * links of a pass stay in their slot until beginPass clears that slot. Tables must be derived
 * before a pass runs, because the steps read them without checking.
 */
#include "search/search_state.hpp"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "network/wait_time.hpp"
#include "search/arrival_bound.hpp"

namespace jizdoplan {

namespace {

// Room for the labels of a pass in the usual case: every state at its usual size.
constexpr std::size_t LINKS_PER_PASS = static_cast<std::size_t>(MAX_STOPS) * MAX_MODES * MAX_LABELS;

// The leg fields of the predecessor records keep old values here; recordPredecessor later
// overwrites the whole record.
void emptyLabelSets(SearchState& state) {
    for (int stop = 1; stop <= MAX_STOPS; ++stop) {
        for (int mode = 1; mode <= MAX_MODES; ++mode) {
            const auto s = static_cast<std::size_t>(stop);
            const auto m = static_cast<std::size_t>(mode);
            state.labels[s][m].labelCount = 0;
            state.labels[s][m].front.clear();
            state.pred[s][m].prevStop = 0;
            state.pred[s][m].prevMode = 0;
        }
    }
    for (auto& times : state.latestTime) {
        times.fill(NO_LABEL_TIME);
    }
    for (auto& walked : state.latestWalked) {
        walked.fill(NO_LABEL_TIME);
    }
}

void deriveLineTables(SearchState& state, const Network& network) {
    state.servingLines.fill(0);
    for (auto& served : state.servedBy) {
        served.fill(0);
    }
    // The fill leaves 0 minutes where no link leads. Should a stop be linked twice, the last link
    // listed wins.
    for (std::size_t s = 1; s <= MAX_STOPS; ++s) {
        auto& minutes = state.rideMinutes[s];
        minutes.fill(0);
        for (const RideLink& link : network.rideLinks(static_cast<int>(s))) {
            minutes[link.stop] = link.minutes;
        }
        for (const LineNo line : network.linesAt(static_cast<int>(s))) {
            state.servingLines[s] |= 1U << line;
            state.servedBy[line][s] = 1;
        }
    }
    for (std::size_t line = 1; line <= MAX_LINES; ++line) {
        auto& neighbours = state.lineNeighbours[line];
        neighbours.fill(0);
        const auto segments = network.segments(static_cast<int>(line));
        for (std::size_t k = 1; k < segments.size(); ++k) {
            const Segment& segment = segments[k];
            // Stop numbers become array indices and shift counts below, so a segment with an end
            // outside 1..MAX_STOPS is left out.
            if (segment.stopA >= 1 && segment.stopA <= MAX_STOPS && segment.stopB >= 1 &&
                segment.stopB <= MAX_STOPS) {
                // Segments are ridden both ways: one joining 3 and 7 sets bit 7 for stop 3 and bit
                // 3 for stop 7. One joining a stop to itself sets that stop's own bit, which the
                // full pass masks out.
                neighbours[segment.stopA] |= std::uint64_t{1} << segment.stopB;
                neighbours[segment.stopB] |= std::uint64_t{1} << segment.stopA;
            }
        }
        const auto periods = network.periods(static_cast<int>(line));
        for (int minute = 0; minute < MINUTES_PER_DAY; ++minute) {
            const auto t = static_cast<std::int16_t>(minute);
            const auto inForce = static_cast<std::size_t>(
                periodInForce(network, static_cast<std::int16_t>(line), t));
            // Reads the entry after the period in force, so the last period needs one behind it.
            // At minute 450 with the next start at 480, untilNext is 30; a start beyond the day
            // counts as the day's end, and one already past gives 0.
            const int nextStart = std::min<int>(periods[inForce + 1].start, MINUTES_PER_DAY);
            const LineWait wait = waitTime(network, static_cast<std::int16_t>(line), t);
            LineWaitAt& at = state.waitAt[line][static_cast<std::size_t>(minute)];
            at.wait = wait.minutes;
            at.hasService = wait.runsAtAll;
            at.runs = periods[inForce].headway != 0;
            at.untilNext = static_cast<std::uint16_t>(std::max(nextStart - minute, 0));
        }
    }
}

// The two tables are transposes of each other: for 3 to 7, walkStepTime holds minutes(7, 3) and
// rideWalkTime minutes(3, 7). They differ only where walking times are not symmetric, so swapping
// them would go unnoticed on a symmetric matrix.
void deriveWalkTables(SearchState& state, const WalkTimes& walkTimes) {
    for (std::size_t from = 1; from <= MAX_STOPS; ++from) {
        auto& walks = state.walkStepTime[from];
        auto& rides = state.rideWalkTime[from];
        walks.fill(0);
        rides.fill(0);
        for (std::size_t to = 1; to <= MAX_STOPS; ++to) {
            walks[to] = walkTimes.minutes(static_cast<int>(to), static_cast<int>(from));
            rides[to] = walkTimes.minutes(static_cast<int>(from), static_cast<int>(to));
        }
    }
}

}  // namespace

void initialiseAll(SearchState& state) {
    state.bestTime = NO_TIME;
    state.arrivalAwaited = false;

    emptyLabelSets(state);

    for (auto& stopSets : state.labels) {
        for (auto& set : stopSets) {
            set.front.reserve(MAX_LABELS);
        }
    }
    // One more than STACK_SIZE, since entries[0] is never used.
    state.workStack.entries.resize(STACK_SIZE + 1);
    for (auto& links : state.passLinks) {
        links.reserve(LINKS_PER_PASS);
    }
}

// bestTime is left alone, so the arrival found by the transit pass goes on pruning the full pass.
void resetSearch(SearchState& state) { emptyLabelSets(state); }

// From 601 entries to 1203. Resizing may move the entries, so no reference into them may be held
// across a push.
void growStack(WorkStack& stack) { stack.entries.resize(2 * stack.entries.size() + 1); }

void deriveQueryTables(SearchState& state, const Network& network, const WalkTimes& walkTimes) {
    bool derived = false;
    // The flag is tested as well as the identity, because the initial 0 in derivedLines says
    // nothing about whether tables exist.
    if (!state.linesDerived || state.derivedLines != network.identity()) {
        // The tables are fixed arrays, so the sizes are checked before anything is written to
        // them.
        if (network.stopCount() != MAX_STOPS || network.lineCount() != MAX_LINES ||
            network.limits().segments > MAX_SEGMENTS || network.limits().periods > MAX_PERIODS) {
            throw std::invalid_argument("hledání: síť jiných rozměrů než 60 zastávek a 4 linky");
        }
        deriveLineTables(state, network);
        state.derivedLines = network.identity();
        state.linesDerived = true;
        derived = true;
    }
    if (!state.walksDerived || state.derivedWalks != walkTimes.identity()) {
        if (walkTimes.stopCount() != MAX_STOPS) {
            throw std::invalid_argument("hledání: doby chůze jiného počtu zastávek než 60");
        }
        deriveWalkTables(state, walkTimes);
        state.derivedWalks = walkTimes.identity();
        state.walksDerived = true;
        derived = true;
    }
    if (derived) {
        // Runs after both kinds of table are in place, as a change in either can alter the result.
        // Bounds kept for earlier destinations rest on the old tables and are dropped too.
        state.stepsNeverGoBack = stepsNeverGoBack(state, network);
        state.boundKnown.fill(false);
    }
}

void beginPass(SearchState& state, std::uint8_t slot) {
    state.passSlot = slot;
    // Indices in this slot start again at 0, so a LabelRef into its earlier links no longer holds;
    // the other slot is untouched.
    state.passLinks[slot].clear();
}

}  // namespace jizdoplan
