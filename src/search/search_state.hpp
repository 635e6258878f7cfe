#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "core/day_minutes.hpp"
#include "network/network.hpp"
#include "network/walk_times.hpp"
#include "search/label_front.hpp"
#include "search/travel_mode.hpp"

namespace jizdoplan {

inline constexpr std::uint16_t NO_TIME = 32767;

// What the wait for a line comes to when looked up at one minute of the day.
struct LineWaitAt {
    std::int16_t wait = 0;
    std::uint16_t untilNext = 0;  // minutes to the next period, within the day
    bool hasService = false;      // some period of the day has a headway
    bool runs = false;            // the period in force has a headway
};

// Stop-indexed tables of the step filter have room for stops 0..63, a whole number of
// vector registers; only 1..60 are read.
inline constexpr std::size_t STOP_WIDTH = 64;
static_assert(MAX_STOPS < STOP_WIDTH, "every stop has its place in the stop-indexed tables");

// The usual sizes of a state's label set and of the work stack. Storage starts at these
// sizes and grows when a search needs more, so no search is ever cut short by them.
inline constexpr std::size_t MAX_LABELS = 36;
inline constexpr std::size_t STACK_SIZE = 600;

inline constexpr std::uint32_t NO_LABEL = 0xFFFFFFFFU;
inline constexpr std::uint16_t NO_LABEL_TIME = 0xFFFF;  // the latest label of an empty state

// Labels are never removed within a pass, but one that a newer label dominates can never
// again decide a dominance test (dominance is transitive), so only the non-dominated
// labels are kept for the test; labelCount still counts every label added.
struct LabelSet {
    std::uint32_t labelCount = 0;
    LabelFront front;
};

// The leg into a stop and the state it started from.
struct PredRecord {
    std::uint16_t prevStop = 0;
    std::uint16_t prevMode = 0;
    std::uint16_t legMode = 0;       // the line ridden, the walk mode on foot, 0 the start
    std::uint16_t legDeparture = 0;  // label time of the state the leg started from
    std::uint16_t legArrival = 0;    // reaching the stop, before any wait
};

// `label` names the entry's label in the links of its pass.
struct StackEntry {
    StopNo stop = 0;
    Mode mode = 0;
    std::uint16_t time = 0;
    std::uint16_t walked = 0;
    std::uint32_t label = NO_LABEL;
};

// Last in, first out; entries[1..entryCount] are in use, entries[0] is spare.
struct WorkStack {
    std::vector<StackEntry> entries;
    std::int32_t entryCount = 0;
};

// One label of a pass as it was created: its state and values, the predecessor record
// written with it and the label expanded to make it. The route is the chain of these links
// from the label that reached the best arrival back to a seed (see route_reconstruction.hpp).
struct LabelLink {
    PredRecord pred;
    std::uint32_t parent = NO_LABEL;  // index in the same pass; none for a seed
    std::uint16_t time = 0;
    std::uint16_t walked = 0;
    StopNo stop = 0;
    Mode mode = 0;
};

// Each pass writes the links of its labels into a slot of its own, so the full pass leaves
// the transit-only pass's links intact.
inline constexpr std::uint8_t TRANSIT_SLOT = 0;
inline constexpr std::uint8_t FULL_SLOT = 1;
inline constexpr std::size_t PASS_SLOTS = 2;

struct LabelRef {
    std::uint8_t slot = 0;
    std::uint32_t index = NO_LABEL;
};

struct SearchState {
    std::array<std::array<LabelSet, MAX_MODES + 1>, MAX_STOPS + 1> labels{};  // [stop][mode]
    std::array<std::array<PredRecord, MAX_MODES + 1>, MAX_STOPS + 1> pred{};  // [stop][mode]
    WorkStack workStack;
    StackEntry current;
    std::uint16_t bestTime = 0;
    std::uint16_t bestMode = 0;
    StopNo target = 0;
    std::uint16_t allowanceLeft = 0;

    std::array<std::vector<LabelLink>, PASS_SLOTS> passLinks;
    std::uint8_t passSlot = TRANSIT_SLOT;  // where the running pass writes
    // The label the route ends at: the first that the latest pass to reach the target at
    // bestTime made there with that time.
    LabelRef arrivalLabel;
    // bestTime is an arrival known to be reached, the direct walk, that no label has reached
    // yet (see findRoute).
    bool arrivalAwaited = false;

    // The time and walked minutes of the latest label of every state's front, [mode][stop]:
    // NO_LABEL_TIME in both for an empty state. See step_filter.hpp.
    std::array<std::array<std::uint16_t, STOP_WIDTH>, MAX_MODES + 1> latestTime{};
    std::array<std::array<std::uint16_t, STOP_WIDTH>, MAX_MODES + 1> latestWalked{};

    // Derived from the network and the walking times (deriveQueryTables), and derived again
    // only when either differs from what they were derived from: bit b of
    // lineNeighbours[line][a] is set when lineLinks (line, a, b); servedBy[line][s] is 1
    // when the line serves stop s; waitAt[line][m] is the wait for the line looked up at
    // minute m of the day (the same on every day); walkStepTime[a][b] is the walk step's
    // time from a to b, walkTime[b][a], and rideWalkTime[a][b] the ride step's,
    // walkTime[a][b], each laid out by destination.
    std::array<std::array<std::uint64_t, MAX_STOPS + 1>, MAX_LINES + 1> lineNeighbours{};
    static_assert(MAX_STOPS < 64, "every stop has its bit in a 64-bit word of lineNeighbours");
    std::array<std::array<std::uint8_t, STOP_WIDTH>, MAX_LINES + 1> servedBy{};
    std::array<std::array<LineWaitAt, MINUTES_PER_DAY>, MAX_LINES + 1> waitAt{};
    std::array<std::array<std::int16_t, STOP_WIDTH>, MAX_STOPS + 1> walkStepTime{};
    std::array<std::array<std::int16_t, STOP_WIDTH>, MAX_STOPS + 1> rideWalkTime{};
    // servingLines[s] has bit l set when line l serves stop s; rideMinutes[a][b] is the
    // network's rideMinutes(a, b).
    std::array<unsigned, STOP_WIDTH> servingLines{};
    std::array<std::array<std::uint8_t, STOP_WIDTH>, MAX_STOPS + 1> rideMinutes{};
    // What they were derived from (the network's identity), and whether they were.
    bool linesDerived = false;
    std::uint64_t derivedLines = 0;
    bool walksDerived = false;
    std::uint64_t derivedWalks = 0;

    // The fewest minutes from each stop to the target (see arrival_bound.hpp); 0 where
    // there is no bound. Bounds to each destination, kept while the derived tables are.
    std::array<std::uint16_t, STOP_WIDTH> minutesToTarget{};
    bool stepsNeverGoBack = false;  // for the derived tables: see arrival_bound.hpp
    std::array<std::array<std::uint16_t, STOP_WIDTH>, MAX_STOPS + 1> boundTo{};
    std::array<bool, MAX_STOPS + 1> boundKnown{};
};

// Start-up: empties the whole search state and sizes the growing storage.
void initialiseAll(SearchState& state);

// Before every search pass: empty label sets, unlinked predecessor records, no cached
// waits. bestTime, bestMode, target, allowanceLeft and the stack stay.
void resetSearch(SearchState& state);

// False when the state holds a label not later and not more walked (unsigned, weak).
inline bool isUndominated(const SearchState& state, StopNo stop, Mode mode, std::uint16_t time,
                          std::uint16_t walked) {
    // Of the labels not later than `time`, the last in the front has walked least. Fronts
    // are short: a scan beats a binary search.
    const Label* notLater = nullptr;
    for (const Label& label : state.labels[stop][mode].front.labels()) {
        if (label.time > time) {
            break;
        }
        notLater = &label;
    }
    return notLater == nullptr || notLater->walked > walked;
}

// The mutations are defined here, inline, because the steps make every label through them.

// Adds the label to its state and to the links of the current pass, its parent being the
// state being expanded (none for a seed, fromMode MODE_START); returns its index there.
inline std::uint32_t appendLabel(SearchState& state, StopNo stop, Mode mode, std::uint16_t time,
                                 std::uint16_t walked, Mode fromMode) {
    LabelSet& set = state.labels[stop][mode];
    ++set.labelCount;

    set.front.insert(Label{time, walked});
    const Label latest = set.front.latest();
    state.latestTime[mode][stop] = latest.time;
    state.latestWalked[mode][stop] = latest.walked;

    auto& links = state.passLinks[state.passSlot];
    const auto index = static_cast<std::uint32_t>(links.size());
    LabelLink& link = links.emplace_back();
    link.parent = fromMode == MODE_START ? NO_LABEL : state.current.label;
    link.time = time;
    link.walked = walked;
    link.stop = stop;
    link.mode = mode;
    return index;
}

// Overwrites the state's predecessor record and the link of its newest label.
inline void recordPredecessor(SearchState& state, StopNo stop, Mode mode, std::uint32_t label,
                              const PredRecord& record) {
    state.pred[stop][mode] = record;
    state.passLinks[state.passSlot][label].pred = record;
}

// Doubles the room of the stack, keeping its entries.
void growStack(WorkStack& stack);

inline void pushEntry(SearchState& state, const StackEntry& entry) {
    WorkStack& stack = state.workStack;
    ++stack.entryCount;
    const auto place = static_cast<std::size_t>(stack.entryCount);
    if (place >= stack.entries.size()) {
        growStack(stack);
    }
    stack.entries[place] = entry;
}

inline void popEntry(SearchState& state) {
    WorkStack& stack = state.workStack;
    state.current = stack.entries[static_cast<std::size_t>(stack.entryCount)];
    --stack.entryCount;
}

// The index the next appended label will get in the current pass.
inline std::uint32_t nextLabelIndex(const SearchState& state) {
    return static_cast<std::uint32_t>(state.passLinks[state.passSlot].size());
}

// The tables the passes derive from the network's line tables and the query's walking
// times, derived again only where these differ from the last ones. findRoute derives them;
// a pass or a step run on its own needs them derived first.
void deriveQueryTables(SearchState& state, const Network& network, const WalkTimes& walkTimes);

// Starts the links of a pass in `slot`.
void beginPass(SearchState& state, std::uint8_t slot);

}  // namespace jizdoplan
