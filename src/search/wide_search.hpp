#pragma once

// The search of a network of any size: the same steps, in the same order, as the search of
// the original format's 60 stops and 4 lines (search_driver.hpp), on states numbered stop by
// stop and on tables shared by every search of the same network and walking times. A walk
// step looks only at the stops its remaining allowance reaches, found in each stop's
// neighbours by walking time; the stops are then taken in increasing order, as every step
// is, so that the labels, their order and the journey are those of calling every step.

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <functional>
#include <memory>
#include <queue>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/query.hpp"
#include "network/network.hpp"
#include "network/walk_times.hpp"
#include "search/journey.hpp"
#include "search/search_state.hpp"
#include "search/search_steps.hpp"
#include "search/step_counts.hpp"
#include "search/travel_mode.hpp"
#include "search/wide_tables.hpp"

namespace jizdoplan {

class WideSearch {
public:
    // A fresh search of the query: the earliest arrival in bestTime() (NO_TIME when there
    // is none), its passes starting from `known` where that is earlier (see findRoute).
    template <class Counts>
    void search(const Network& network, const WalkTimes& walkTimes, const Query& query,
                Counts& counts, std::uint16_t known);

    std::uint16_t bestTime() const { return bestTime_; }
    Mode bestMode() const { return bestMode_; }
    // Whether the last search took the bound on arrivals, and the bound at a stop.
    bool boundHeld() const { return boundHeld_; }
    std::uint16_t boundAt(StopNo stop) const { return bound_ == nullptr ? 0 : (*bound_)[stop]; }
    // The journey of the last search, which found an arrival.
    void reconstruct(const Query& query, Journey& journey) const;

private:
    void prepare(const Network& network, const WalkTimes& walkTimes, const Query& query);
    // The earliest arrival of the same steps taken in order of time plus bound, each state
    // keeping the labels that no other one there dominates: an arrival the passes reach, or
    // one near it. Only where the passes start depends on it, never what they make.
    std::uint16_t estimateArrival(const Query& query);
    struct Estimate {
        int key = 0;  // time plus bound
        Label label;
        std::uint32_t state = 0;
        bool operator>(const Estimate& other) const { return key > other.key; }
    };
    void reachEstimate(std::uint32_t state, StopNo stop, std::uint16_t time, std::uint16_t walked);
    void boardEstimate(StopNo to, Mode fromMode, std::uint16_t time, std::uint16_t arrival,
                       std::uint16_t walked);
    void walkEstimate(const Estimate& from, StopNo stop, Mode mode, StopNo to,
                      std::uint16_t minutes);
    void expandEstimate(const Estimate& from, StopNo stop);
    // Whether some chain of rides (on lines that run at some time of day) and walks reaches
    // the destination within the allowance, whatever the times; where none does, no label
    // reaches it.
    bool reachableOnFootWithin(const Query& query) const;
    void resetLabels();
    void beginPass(std::uint8_t slot) {
        passSlot_ = slot;
        passLinks_[slot].clear();
        stack_.entryCount = 0;
    }

    bool tooLateFor(StopNo stop, std::uint16_t arrival) const {
        return int{arrival} + int{boundAt(stop)} > int{bestTime_};
    }
    bool isUndominated(std::uint32_t state, std::uint16_t time, std::uint16_t walked) const;
    std::uint32_t appendLabel(std::uint32_t state, StopNo stop, Mode mode, std::uint16_t time,
                              std::uint16_t walked, Mode fromMode);
    void push(const StackEntry& entry);
    void offerArrival(std::uint16_t time, Mode mode, std::uint32_t label);

    // The moves' minutes are the walk for a move on foot, the ride otherwise.
    void rideStep(const Move& move, std::uint16_t minutes);
    void walkStep(const Move& move, std::uint16_t minutes);

    template <class Counts>
    void transitPass(const Query& query, Counts& counts);
    template <class Counts>
    void fullPass(const Query& query, Counts& counts);
    template <class Counts>
    void expand(const StackEntry& from, Counts& counts);
    template <class Counts>
    bool stepTowards(const StackEntry& from, StopNo s, Counts& counts);
    // Marks the stops the expansion of `from` rides and walks to, with the minutes of each
    // move; returns the first and last words marked (first above last where none is).
    std::pair<std::size_t, std::size_t> markMoves(const StackEntry& from);
    template <class Counts>
    void expandScanning(const StackEntry& from, Counts& counts);
    template <class Counts>
    void countCallsBetween(const StackEntry& from, int first, int last, Counts& counts) const;

    // The tables, shared, and what they were derived from.
    const Network* network_ = nullptr;
    const WalkTimes* walkTimes_ = nullptr;
    std::shared_ptr<const WideLines> lines_;
    std::uint64_t linesOf_ = 0;
    // The walking tables of the last few walking times, each with the bounds to the
    // destinations searched with it; walks_ and bounds_ are those of the last search.
    struct WalkEntry {
        std::uint64_t walksOf = 0;
        std::shared_ptr<const WideWalks> walks;
        std::unordered_map<StopNo, std::vector<std::uint16_t>> bounds;
        std::size_t bytes = 0;
    };
    std::vector<WalkEntry> walkEntries_;
    const WideWalks* walks_ = nullptr;
    WalkEntry* entry_ = nullptr;
    const std::vector<std::uint16_t>* bound_ = nullptr;
    bool boundHeld_ = false;

    // The search state, sized to the network.
    std::vector<LabelSet> labels_;  // [state]
    std::vector<PredRecord> pred_;  // [state]
    std::vector<std::uint32_t> touched_;
    WorkStack stack_;
    StackEntry current_;
    std::array<std::vector<LabelLink>, PASS_SLOTS> passLinks_;
    std::uint8_t passSlot_ = TRANSIT_SLOT;
    LabelRef arrivalLabel_;
    bool arrivalAwaited_ = false;
    std::uint16_t bestTime_ = NO_TIME;
    Mode bestMode_ = 0;
    StopNo target_ = 0;
    std::uint16_t allowanceLeft_ = 0;
    Mode walkMode_ = 0;
    // The stops the expansion of one state moves to, as bits, with the minutes of the move.
    std::vector<std::uint64_t> rideBits_;
    std::vector<std::uint64_t> walkBits_;
    std::vector<std::uint16_t> rideMinutes_;
    std::vector<std::uint16_t> walkMinutes_;
    // The estimate's labels at each state, none dominating another.
    std::vector<std::vector<Label>> reached_;
    std::vector<std::uint32_t> reachedStates_;
    std::priority_queue<Estimate, std::vector<Estimate>, std::greater<>> open_;
};

template <class Counts>
void WideSearch::search(const Network& network, const WalkTimes& walkTimes, const Query& query,
                        Counts& counts, std::uint16_t known) {
    prepare(network, walkTimes, query);
    resetLabels();
    bestTime_ = NO_TIME;
    bestMode_ = 0;
    target_ = query.destination;
    allowanceLeft_ = query.walkAllowance;
    arrivalLabel_ = LabelRef{};
    // The direct walk, awaited, as findRoute starts from it.
    const std::int16_t direct = walkTimes.minutes(query.destination, query.origin);
    arrivalAwaited_ =
        boundHeld_ && direct >= 0 && static_cast<std::uint16_t>(direct) <= query.walkAllowance;
    if (arrivalAwaited_) {
        bestTime_ = static_cast<std::uint16_t>(query.departure + direct);
    }
    if (known < bestTime_) {
        bestTime_ = known;
        arrivalAwaited_ = false;
    }
    // An arrival the passes are likely to reach, awaited as the direct walk is: where they
    // reach it, or an earlier one, they make the labels and find the journey of starting
    // without it (the labels they leave out are too late to lead to it, and dominate only
    // labels as late); where they reach nothing by it, it was too early, and they run again
    // from a later one, up to where they would start without it.
    //
    // What that rests on is only what the bound does (boundHeld_): every step makes labels at
    // least the minutes of its move later than the label it leaves, since no wait is
    // negative, whichever minute it is looked up at. It does not need a later label to lead
    // to no earlier arrival, which the waits of the minute of leaving do not give: a label
    // left later may catch a shorter headway. Nor does it need the estimate to be right: with
    // such waits the estimate's order keeps other labels than the passes' and may be later or
    // earlier than their arrival; later costs only labels, earlier a pass again.
    const std::uint16_t start = bestTime_;
    const bool startAwaited = arrivalAwaited_;
    const std::uint16_t estimate = boundHeld_ ? estimateArrival(query) : NO_TIME;
    if (boundHeld_ && estimate == NO_TIME && !arrivalAwaited_ && bestTime_ == NO_TIME &&
        !reachableOnFootWithin(query)) {
        return;  // no label reaches the destination: no arrival, and no pass makes one
    }
    for (std::uint16_t awaited = estimate;;) {
        const bool estimated = awaited < start;
        bestTime_ = estimated ? awaited : start;
        arrivalAwaited_ = estimated || startAwaited;
        transitPass(query, counts);
        resetLabels();
        fullPass(query, counts);
        if (!estimated || !arrivalAwaited_) {
            return;
        }
        counts = Counts{};
        resetLabels();
        bestMode_ = 0;
        arrivalLabel_ = LabelRef{};
        const int later = int{awaited} + std::max(16, (int{awaited} - int{query.departure}) / 4);
        awaited = static_cast<std::uint16_t>(std::min<int>(later, NO_TIME));
    }
}

template <class Counts>
void WideSearch::transitPass(const Query& query, Counts& counts) {
    beginPass(TRANSIT_SLOT);
    countStepCalls(counts, 1);
    rideStep(startAt(query.origin, query.departure),
             network_->rideMinutes(query.origin, query.origin));
    while (stack_.entryCount > 0) {
        current_ = stack_.entries[static_cast<std::size_t>(stack_.entryCount)];
        --stack_.entryCount;
        const StackEntry from = current_;
        for (const RideLink& link : lines_->neighboursOf(lines_->lineState(from.stop, from.mode))) {
            if (from.time > bestTime_) {
                break;
            }
            countStepCalls(counts, 1);
            rideStep(Move{from.stop, from.mode, from.time, 0, link.stop}, link.minutes);
        }
    }
    countLabels(counts, passLinks_[TRANSIT_SLOT].size());
}

template <class Counts>
void WideSearch::fullPass(const Query& query, Counts& counts) {
    beginPass(FULL_SLOT);
    countStepCalls(counts, 2);
    rideStep(startAt(query.origin, query.departure),
             network_->rideMinutes(query.origin, query.origin));
    walkStep(startAt(query.origin, query.departure),
             static_cast<std::uint16_t>(walkTimes_->minutes(query.origin, query.origin)));
    while (stack_.entryCount > 0) {
        current_ = stack_.entries[static_cast<std::size_t>(stack_.entryCount)];
        --stack_.entryCount;
        if (current_.time <= bestTime_) {
            if (walks_->listed) {
                expand(current_, counts);
            } else {
                expandScanning(current_, counts);
            }
        }
    }
    countLabels(counts, passLinks_[passSlot_].size());
}

// The calls that expanding `from` makes towards the stops first..last: a walk to every stop
// but its own, a ride to every stop on foot and to each of the line's neighbours on board.
template <class Counts>
void WideSearch::countCallsBetween(const StackEntry& from, int first, int last,
                                   Counts& counts) const {
    if constexpr (Counts::COUNTING) {
        if (first > last) {
            return;
        }
        const auto stops = static_cast<std::uint64_t>(last) - static_cast<std::uint64_t>(first) + 1;
        counts.stepCalls += stops - (first <= from.stop && from.stop <= last ? 1 : 0);
        if (from.mode == walkMode_) {
            counts.stepCalls += stops;
            return;
        }
        for (const RideLink& link : lines_->neighboursOf(lines_->lineState(from.stop, from.mode))) {
            if (link.stop >= first && link.stop <= last && link.stop != from.stop) {
                ++counts.stepCalls;
            }
        }
    }
}

// The ride and the walk towards stop s, the calls that can make no label counted but not
// made; true when the best arrival now prunes the rest of the expansion.
template <class Counts>
bool WideSearch::stepTowards(const StackEntry& from, StopNo s, Counts& counts) {
    const std::size_t word = s / 64U;
    const std::uint64_t bit = std::uint64_t{1} << (s % 64U);
    // A step whose arrival, before any wait, is already too late makes no label.
    if ((rideBits_[word] & bit) != 0) {
        countStepCalls(counts, 1);
        if (!tooLateFor(s, static_cast<std::uint16_t>(from.time + rideMinutes_[s]))) {
            rideStep(moveFrom(from, s), rideMinutes_[s]);
            if (from.time > bestTime_) {
                return true;
            }
        }
    } else if (from.mode == walkMode_) {
        countStepCalls(counts, 1);
    }
    if ((walkBits_[word] & bit) != 0) {
        countStepCalls(counts, 1);
        if (!tooLateFor(s, static_cast<std::uint16_t>(from.time + walkMinutes_[s]))) {
            walkStep(moveFrom(from, s), walkMinutes_[s]);
            return from.time > bestTime_;
        }
    } else if (s != from.stop) {
        countStepCalls(counts, 1);
    }
    return false;
}

template <class Counts>
void WideSearch::expand(const StackEntry& from, Counts& counts) {
    const auto [low, high] = markMoves(from);
    int counted = 0;  // the calls towards stops 1..counted are accounted for
    bool ended = false;
    for (std::size_t word = low; word <= high; ++word) {
        for (std::uint64_t made = ended ? 0 : rideBits_[word] | walkBits_[word]; made != 0;
             made &= made - 1) {
            const auto s =
                static_cast<StopNo>(word * 64 + static_cast<unsigned>(std::countr_zero(made)));
            countCallsBetween(from, counted + 1, s - 1, counts);
            counted = s;
            ended = stepTowards(from, s, counts);
            if (ended) {
                break;
            }
        }
        rideBits_[word] = 0;
        walkBits_[word] = 0;
    }
    if (!ended) {
        countCallsBetween(from, counted + 1, lines_->stops, counts);
    }
}

// Every stop in turn, for walking times that list no neighbours.
template <class Counts>
void WideSearch::expandScanning(const StackEntry& from, Counts& counts) {
    const bool onFoot = from.mode == walkMode_;
    const auto neighbours = lines_->neighboursOf(onFoot ? lines_->walkState(from.stop)
                                                        : lines_->lineState(from.stop, from.mode));
    auto next = neighbours.begin();
    for (int stop = 1; stop <= lines_->stops; ++stop) {
        const auto s = static_cast<StopNo>(stop);
        if (onFoot) {
            countStepCalls(counts, 1);
            rideStep(moveFrom(from, s),
                     static_cast<std::uint16_t>(walkTimes_->minutes(from.stop, s)));
            if (from.time > bestTime_) {
                return;
            }
        } else {
            while (next != neighbours.end() && next->stop < s) {
                ++next;
            }
            if (next != neighbours.end() && next->stop == s && s != from.stop) {
                countStepCalls(counts, 1);
                rideStep(moveFrom(from, s), next->minutes);
                if (from.time > bestTime_) {
                    return;
                }
            }
        }
        if (s != from.stop) {
            countStepCalls(counts, 1);
            walkStep(moveFrom(from, s),
                     static_cast<std::uint16_t>(walkTimes_->minutes(s, from.stop)));
            if (from.time > bestTime_) {
                return;
            }
        }
    }
}

}  // namespace jizdoplan
