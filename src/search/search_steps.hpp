#pragma once

// The two steps that expand a state. They are defined here, inline, because the driver
// calls them up to 120 times for every state it expands.

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "core/day_minutes.hpp"
#include "network/network.hpp"
#include "network/wait_time.hpp"
#include "search/search_state.hpp"

namespace jizdoplan {

namespace step_detail {

inline std::uint16_t plus(std::uint16_t a, std::uint16_t b) {
    return static_cast<std::uint16_t>(a + b);
}

// The wait for `line` looked up at `at`, by its minute of the day.
inline const LineWaitAt& waitAt(const SearchState& state, LineNo line, std::uint16_t at) {
    return state.waitAt[line][static_cast<std::size_t>(at % MINUTES_PER_DAY)];
}

// The wait for a change to `line` on a move that leaves at `time` and arrives at `arrival`:
// looked up at the moment of leaving while the line runs then; a line not yet (or no
// longer) running then is waited for from the arrival, so that its first departure after
// the ride is not pushed back by the ride's minutes. The arrival is looked up by its minute
// of the day, which gives the same wait, and stays a valid moment where the arrival is past
// the last time a signed 16-bit number holds.
inline const LineWaitAt& changeWait(const SearchState& state, LineNo line, std::uint16_t time,
                                    std::uint16_t arrival) {
    const LineWaitAt& atLeaving = waitAt(state, line, time);
    return atLeaving.runs ? atLeaving : waitAt(state, line, arrival);
}

// A label at the target earlier than the best arrival replaces it, and so does the first to
// reach an arrival that is known before any label reaches it (see findRoute); an equal time
// keeps the label that reached it first, and a later pass's first label at that time ends the
// route, the best arrival and its mode staying those that were found first.
inline void offerArrival(SearchState& state, std::uint16_t time, Mode mode, std::uint32_t label) {
    if (time < state.bestTime || (time == state.bestTime && state.arrivalAwaited)) {
        state.bestTime = time;
        state.bestMode = mode;
        state.arrivalLabel = LabelRef{state.passSlot, label};
        state.arrivalAwaited = false;
    } else if (time == state.bestTime && state.arrivalLabel.slot != state.passSlot) {
        state.arrivalLabel = LabelRef{state.passSlot, label};
    }
}

// A label reaching `stop` at `arrival`, before any wait, leads to no label at the target by
// the best arrival (see arrival_bound.hpp).
inline bool tooLateFor(const SearchState& state, StopNo stop, std::uint16_t arrival) {
    return int{arrival} + int{state.minutesToTarget[stop]} > int{state.bestTime};
}

}  // namespace step_detail

// A move from the state (fromStop, fromMode), whose label is (time, walked), to toStop.
struct Move {
    StopNo fromStop = 0;
    Mode fromMode = MODE_START;
    std::uint16_t time = 0;
    std::uint16_t walked = 0;
    StopNo toStop = 0;
};

// From the popped state `from` to `toStop`.
inline Move moveFrom(const StackEntry& from, StopNo toStop) {
    return Move{from.stop, from.mode, from.time, from.walked, toStop};
}

// The seeds' move: from the origin at the departure, before any move, to the origin.
inline Move startAt(StopNo origin, std::uint16_t departure) {
    return Move{origin, MODE_START, departure, 0, origin};
}

// The move along a line, or, from on foot, a walk to toStop and boarding there. Makes a
// label for every line the traveller can leave toStop on. The parent of the new labels is
// state.current unless the move starts from MODE_START.
[[gnu::always_inline]] inline void rideStep(SearchState& state, const Network& /*network*/,
                                            const Move& move) {
    const auto [fromStop, fromMode, time, walkedBefore, toStop] = move;
    std::uint16_t walked = walkedBefore;
    std::uint16_t arrival = 0;
    if (fromMode == MODE_WALK) {
        const auto walk = static_cast<std::uint16_t>(state.rideWalkTime[fromStop][toStop]);
        arrival = step_detail::plus(time, walk);
        walked = step_detail::plus(walked, walk);
    } else {
        arrival = step_detail::plus(time, state.rideMinutes[fromStop][toStop]);
    }
    // Every line compares the same walked minutes with the allowance, and no line's label
    // leaves before the arrival; the waits this skips are lookups that change nothing.
    if (walked > state.allowanceLeft || step_detail::tooLateFor(state, toStop, arrival)) {
        return;
    }

    for (unsigned lines = state.servingLines[toStop]; lines != 0; lines &= lines - 1) {
        const auto line = static_cast<LineNo>(std::countr_zero(lines));
        std::uint16_t t = arrival;
        if (line != fromMode) {
            const auto& wait = step_detail::changeWait(state, line, time, arrival);
            if (!wait.hasService) {
                continue;
            }
            t = step_detail::plus(arrival, static_cast<std::uint16_t>(wait.wait));
        }
        // A label that cannot reach the target by the best arrival is not made: it would
        // never be the best arrival nor lead to it (see arrival_bound.hpp).
        if (step_detail::tooLateFor(state, toStop, t) ||
            !isUndominated(state, toStop, line, t, walked)) {
            continue;
        }

        const std::uint32_t label = nextLabelIndex(state);
        pushEntry(state, StackEntry{toStop, line, t, walked, label});
        appendLabel(state, toStop, line, t, walked, fromMode);
        recordPredecessor(state, toStop, line, label,
                          PredRecord{fromStop, fromMode, fromMode, time, arrival});

        if (toStop == state.target) {
            step_detail::offerArrival(state, t, line, label);
        }
    }
}

// The move on foot: walks to toStop and makes the on-foot label there.
[[gnu::always_inline]] inline void walkStep(SearchState& state, const Move& move) {
    const auto [fromStop, fromMode, time, walked, toStop] = move;
    const auto walk = static_cast<std::uint16_t>(state.walkStepTime[fromStop][toStop]);
    const std::uint16_t arrival = step_detail::plus(time, walk);
    const std::uint16_t walkedThere = step_detail::plus(walked, walk);
    // Tested before dominance, the cheaper first: neither test has side effects. Like the
    // ride step, it makes no label that cannot reach the target by the best arrival.
    if (walkedThere > state.allowanceLeft || step_detail::tooLateFor(state, toStop, arrival)) {
        return;
    }
    if (!isUndominated(state, toStop, MODE_WALK, arrival, walkedThere)) {
        return;
    }

    const std::uint32_t label =
        appendLabel(state, toStop, MODE_WALK, arrival, walkedThere, fromMode);
    pushEntry(state, StackEntry{toStop, MODE_WALK, arrival, walkedThere, label});
    recordPredecessor(state, toStop, MODE_WALK, label,
                      PredRecord{fromStop, fromMode, MODE_WALK, time, arrival});

    if (toStop == state.target) {
        step_detail::offerArrival(state, arrival, MODE_WALK, label);
    }
}

}  // namespace jizdoplan
