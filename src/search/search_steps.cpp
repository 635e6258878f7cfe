#include "search/search_steps.hpp"

#include <bit>
#include <cstring>

namespace jizdoplan {

namespace {

std::uint16_t plus(std::uint16_t a, std::uint16_t b) { return static_cast<std::uint16_t>(a + b); }

// The lines serving the stop as bits 1..4, to be taken in increasing order: testing the four
// flags one by one costs a mispredicted branch nearly every time. The four one-byte flags
// (each 0 or 1) are read as one word, and the multiplication gathers them into its top byte.
unsigned servingLines(const Network& network, std::uint8_t stop) {
    static_assert(MAX_LINES == 4 && sizeof(bool) == 1);
    std::uint32_t flags = 0;
    std::memcpy(&flags, &network.servesStop[stop][1], sizeof flags);
    return ((flags * 0x01020408U) >> 24 & 0xFU) << 1;
}

// The wait for `line` when leaving at `time`, through the per-line cache. Answers false
// when the line runs at no time of day. Leaves both waiting-time flags re-armed, as every
// step must.
bool lineWait(SearchState& state, WaitFlags& flags, const Network& network, std::uint8_t line,
              std::uint16_t time, std::int16_t& wait) {
    auto& cached = state.waitCache[line];
    if (!cached.known || cached.at != time) {
        cached.wait = waitTime(network, flags, line, static_cast<std::int16_t>(time));
        cached.hasService = flags.lineHasService;
        cached.at = time;
        cached.known = true;
        flags.lineHasService = true;
        flags.waitFirstCall = true;
    }
    wait = cached.wait;
    return cached.hasService;
}

// Forward search: a label at the target earlier than the best arrival replaces it; an
// equal time keeps the label that reached it first.
void offerArrival(SearchState& state, std::uint16_t time, std::uint8_t mode, std::uint32_t label) {
    if (time < state.bestTime) {
        state.bestTime = time;
        state.bestMode = mode;
        state.bestLabel = LabelRef{state.passSlot, label};
    }
}

}  // namespace

bool acceptsMet(std::uint8_t fromMode, std::uint8_t line, std::uint16_t soughtMode) {
    return fromMode != line || line == soughtMode || soughtMode == MODE_WALK;
}

void rideStep(SearchState& state, WaitFlags& flags, const Network& network, std::uint8_t toStop,
              std::uint8_t fromMode, std::uint16_t time, std::uint8_t fromStop, std::uint16_t walked) {
    ++state.stepCalls;
    std::uint16_t arrival = 0;
    if (fromMode == MODE_WALK) {
        const auto walk = static_cast<std::uint16_t>(network.walkTime[fromStop][toStop]);
        arrival = plus(time, walk);
        walked = plus(walked, walk);
    } else {
        arrival = plus(time, network.rideTime[fromStop][toStop]);
    }
    // Every line compares the same walked minutes with the allowance; the waits this skips
    // would change nothing but the flags, which every step leaves re-armed.
    if (walked > state.allowanceLeft) {
        return;
    }

    for (unsigned lines = servingLines(network, toStop); lines != 0; lines &= lines - 1) {
        const auto line = static_cast<std::uint8_t>(std::countr_zero(lines));
        std::uint16_t t = arrival;
        if (line != fromMode) {
            std::int16_t wait = 0;
            if (!lineWait(state, flags, network, line, time, wait)) {
                continue;
            }
            t = plus(arrival, static_cast<std::uint16_t>(wait));
        }
        if (!isUndominated(state, toStop, line, t, walked)) {
            continue;
        }

        const std::uint32_t label = nextLabelIndex(state);
        pushEntry(state, StackEntry{toStop, line, t, walked, label});
        appendLabel(state, toStop, line, t, walked, fromMode);
        recordPredecessor(state, toStop, line, label, PredRecord{fromStop, fromMode, fromMode, time, arrival});

        if (toStop != state.target) {
            continue;
        }
        if (!state.reconstructing) {
            offerArrival(state, t, line, label);
        } else if (t == state.bestTime && acceptsMet(fromMode, line, state.bestMode)) {
            state.bestMode = line;
            state.targetFound = true;
            return;
        }
    }
}

void walkStep(SearchState& state, const Network& network, std::uint8_t toStop, std::uint8_t fromMode,
              std::uint16_t time, std::uint8_t fromStop, std::uint16_t walked) {
    ++state.stepCalls;
    const auto walk = static_cast<std::uint16_t>(network.walkTime[toStop][fromStop]);
    const std::uint16_t arrival = plus(time, walk);
    const std::uint16_t walkedThere = plus(walked, walk);
    // Tested before dominance, the cheaper first: neither test has side effects.
    if (walkedThere > state.allowanceLeft) {
        return;
    }
    if (!isUndominated(state, toStop, MODE_WALK, arrival, walkedThere)) {
        return;
    }

    const std::uint32_t label = appendLabel(state, toStop, MODE_WALK, arrival, walkedThere, fromMode);
    pushEntry(state, StackEntry{toStop, MODE_WALK, arrival, walkedThere, label});
    recordPredecessor(state, toStop, MODE_WALK, label, PredRecord{fromStop, fromMode, MODE_WALK, time, arrival});

    if (toStop != state.target) {
        return;
    }
    if (!state.reconstructing) {
        offerArrival(state, arrival, MODE_WALK, label);
    } else if (arrival == state.bestTime) {
        state.bestMode = MODE_WALK;
        state.targetFound = true;
    }
}

}  // namespace jizdoplan
