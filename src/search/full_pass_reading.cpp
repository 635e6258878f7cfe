/*
 * Finds the label a re-run would stop at by scanning a finished pass instead of searching again.
 * stepsNeverGoBack checks the conditions this relies on; listLabelsByStop groups one pass's labels
 * by stop, and labelAReRunMeets then scans the target's group. Both must get the same slot, since
 * the groups hold bare indices into that slot's links.
 */
#include "search/full_pass_reading.hpp"

#include "core/day_minutes.hpp"
#include "search/search_steps.hpp"

namespace jizdoplan {

namespace {

bool periodsNeverWaitBack(const Network& network, std::size_t line) {
    const auto& periods = network.intervals()[line];
    if (periods[1].start != 0) {
        return false;
    }
    // Starts of 0, 300 and 1440 pass: k = 1 compares 300 with 0, k = 2 finds the end record and
    // returns true. The end record's own headway is not tested, and running out of records without
    // meeting it gives false.
    for (std::size_t k = 1; k < MAX_PERIODS; ++k) {
        if (periods[k].headway < 0 || periods[k].headway > MAX_HEADWAY ||
            periods[k + 1].start <= periods[k].start) {
            return false;
        }
        if (periods[k + 1].start == MINUTES_PER_DAY) {
            return true;
        }
    }
    return false;
}

}  // namespace

bool stepsNeverGoBack(const Network& network, const Query& query) {
    if (query.walkAllowance > LONGEST_WALK_ALLOWANCE || query.departure >= MINUTES_PER_DAY) {
        return false;
    }
    for (std::size_t a = 1; a <= MAX_STOPS; ++a) {
        for (std::size_t b = 1; b <= MAX_STOPS; ++b) {
            if (network.walkTime()[a][b] < 0) {
                return false;
            }
        }
    }
    for (std::size_t line = 1; line <= MAX_LINES; ++line) {
        bool servesAStop = false;
        for (std::size_t s = 1; s <= MAX_STOPS; ++s) {
            servesAStop = servesAStop || network.servesStop()[s][line];
        }
        // The periods of a line that serves no stop are not examined, so they cannot fail the
        // check.
        if (servesAStop && !periodsNeverWaitBack(network, line)) {
            return false;
        }
    }
    return true;
}

void listLabelsByStop(SearchState& state, std::uint8_t slot) {
    for (auto& labels : state.labelsAtStop) {
        labels.clear();
    }
    const auto& links = state.passLinks[slot];
    // Ascending indices keep each stop's list in making order, which labelAReRunMeets needs to
    // return the first match.
    for (std::uint32_t index = 0; index < links.size(); ++index) {
        state.labelsAtStop[links[index].stop].push_back(index);
    }
}

std::uint32_t labelAReRunMeets(const SearchState& state, std::uint8_t slot) {
    const auto& links = state.passLinks[slot];
    for (const std::uint32_t index : state.labelsAtStop[state.target]) {
        const LabelLink& link = links[index];
        // A label of the walk step is always taken; one of the ride step by the rule.
        if (link.time == state.bestTime && link.walked <= state.allowanceLeft &&
            (link.mode == MODE_WALK || acceptsMet(static_cast<std::uint8_t>(link.pred.prevMode),
                                                  link.mode, state.bestMode))) {
            return index;
        }
    }
    return NO_LABEL;
}

}  // namespace jizdoplan
