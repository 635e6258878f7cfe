/*
 * Searches for the earliest arrival over states numbered stop by stop: a stop's states begin at
 * its stateBase, one for each line there, with the on-foot state after them. prepare comes first,
 * because the other methods read the tables, walks and bounds it binds. estimateArrival works out
 * an arrival time with a priority queue and label fronts of its own, and reachableOnFootWithin
 * looks at walked minutes alone. The stack search uses markMoves to collect moves, and rideStep
 * and walkStep to turn them into labels, pushed entries and predecessor records. offerArrival
 * keeps the label that reconstruct follows back.
 */
#include "search/wide_search.hpp"

#include <algorithm>
#include <functional>
#include <queue>
#include <stdexcept>
#include <utility>

#include "search/route_reconstruction.hpp"

namespace jizdoplan {

namespace {

// The walking tables and bounds kept, by their bytes and their number.
constexpr std::size_t MOST_WALK_BYTES = std::size_t{64} << 20;
constexpr std::size_t MOST_WALK_ENTRIES = 8;

}  // namespace

// Rebuilds only what the query needs: line tables follow the network's identity, walks follow the
// walking times' identity and cutoff, and bounds follow the destination. It stores pointers to
// both arguments, so they must outlive the searches that follow.
void WideSearch::prepare(const Network& network, const WalkTimes& walkTimes, const Query& query) {
    if (walkTimes.stopCount() != network.stopCount()) {
        throw std::invalid_argument("hledání: doby chůze jiného počtu zastávek než síť");
    }
    network_ = &network;
    walkTimes_ = &walkTimes;
    // Everything inside is sized or numbered by the network's states and stops, so a new identity
    // drops it all, including the walk entries, whose bounds were computed from the old lines.
    if (!lines_ || linesOf_ != network.identity()) {
        lines_ = deriveWideLines(network);
        linesOf_ = network.identity();
        walkEntries_.clear();
        walks_ = nullptr;
        entry_ = nullptr;
        const std::size_t states = lines_->stateBase.back();
        labels_.assign(states, LabelSet{});
        pred_.assign(states, PredRecord{});
        touched_.clear();
        // A state enters touched_ once between resets, so this capacity is enough for the whole
        // list.
        touched_.reserve(states);
        // Stops are numbered from 1, so the tables have one place more. With 64 stops the size is
        // 65 and the masks get two words, the second holding bit 0 for stop 64.
        const std::size_t stops = static_cast<std::size_t>(network.stopCount()) + 1;
        rideBits_.assign(stops / 64 + 1, 0);
        walkBits_.assign(stops / 64 + 1, 0);
        rideMinutes_.assign(stops, 0);
        walkMinutes_.assign(stops, 0);
        reached_.assign(states, {});
        reachedStates_.clear();
        if (stack_.entries.empty()) {
            // push stores at the count after raising it, so a count of STACK_SIZE needs one slot
            // more than that.
            stack_.entries.resize(STACK_SIZE + 1);
        }
    }
    walkMode_ = lines_->walkMode;
    const std::uint16_t cutoff = walkCutoff(query.walkAllowance);
    entry_ = nullptr;
    std::size_t kept = 0;
    for (WalkEntry& entry : walkEntries_) {
        kept += entry.bytes;
        // Walks that are not listed serve any cutoff. Listed ones serve a cutoff up to their own:
        // a list made for 30 answers 20 but not 40. A cutoff of 0 is never answered by a list.
        if (entry.walksOf == walkTimes.identity() &&
            (!entry.walks->listed || (cutoff != 0 && entry.walks->cutoff >= cutoff))) {
            entry_ = &entry;
        }
    }
    if (entry_ == nullptr) {
        auto walks = deriveWideWalks(walkTimes, cutoff);
        // The whole cache is emptied when it is full by number or bytes. No entry is in use at
        // this moment, since entry_ is null and walks_ is set again below.
        if (walkEntries_.size() == MOST_WALK_ENTRIES || kept + walks->bytes() > MOST_WALK_BYTES) {
            walkEntries_.clear();
        }
        walkEntries_.reserve(MOST_WALK_ENTRIES);
        entry_ = &walkEntries_.emplace_back();
        entry_->walksOf = walkTimes.identity();
        entry_->bytes = walks->bytes();
        entry_->walks = std::move(walks);
    }
    walks_ = entry_->walks.get();
    // The bound is used only under these conditions, all of which must hold; otherwise bound_
    // stays null for this query.
    boundHeld_ = lines_->waitsNeverGoBack && walks_->neverNegative &&
                 query.walkAllowance <= LONGEST_WALK_ALLOWANCE && query.departure < MINUTES_PER_DAY;
    bound_ = nullptr;
    if (boundHeld_) {
        auto& bounds = entry_->bounds;
        auto known = bounds.find(query.destination);
        if (known == bounds.end()) {
            // A bound takes two bytes a stop, so 1000 stops take 2002 bytes.
            const std::size_t bytes = (static_cast<std::size_t>(network.stopCount()) + 1) * 2;
            // An entry's share is an eighth of the total, 8 MiB with its walks included. Past it
            // the bounds of the other destinations go and the count returns to the walks alone;
            // the walks stay, because walks_ points at them.
            if (entry_->bytes + bytes > MOST_WALK_BYTES / MOST_WALK_ENTRIES) {
                bounds.clear();
                entry_->bytes = entry_->walks->bytes();
            }
            entry_->bytes += bytes;
            known = bounds.emplace(query.destination, std::vector<std::uint16_t>{}).first;
            wideBoundTo(*lines_, network, *walks_, walkTimes, query.destination, known->second);
        }
        bound_ = &known->second;
    }
}

// Keeps a front of labels for the state, none of which is both as early and as little walked as
// another. With (500, 10) held, (510, 10) is refused and (510, 5) is kept beside it.
void WideSearch::reachEstimate(std::uint32_t state, StopNo stop, std::uint16_t time,
                               std::uint16_t walked) {
    if (walked > allowanceLeft_ || time >= NO_TIME) {
        return;
    }
    auto& labels = reached_[state];
    const auto dominates = [&](const Label& label) {
        return label.time <= time && label.walked <= walked;
    };
    if (std::any_of(labels.begin(), labels.end(), dominates)) {
        return;
    }
    // The front is never empty again after the push below, so the state is listed once for the
    // next clearing.
    if (labels.empty()) {
        reachedStates_.push_back(state);
    }
    // Labels the new one dominates leave the front but stay in open_; estimateArrival recognises
    // them there by their absence from the front.
    std::erase_if(labels,
                  [&](const Label& label) { return time <= label.time && walked <= label.walked; });
    labels.push_back(Label{time, walked});
    open_.push(Estimate{int{time} + int{boundAt(stop)}, Label{time, walked}, state});
}

// Follows the same waiting rule as rideStep, so that both searches compute equal times. Leaving at
// 600 and arriving at 610, a running line with a wait of 5 looked up at 600 gives 615; staying on
// the same line adds no wait.
void WideSearch::boardEstimate(StopNo to, Mode fromMode, std::uint16_t time, std::uint16_t arrival,
                               std::uint16_t walked) {
    const auto lines = lines_->linesAt(to);
    for (std::size_t k = 0; k < lines.size(); ++k) {
        std::uint16_t t = arrival;
        if (lines[k] != fromMode) {
            const LineWaitAt& atLeaving = lines_->waitAt(lines[k], time);
            const LineWaitAt& wait = atLeaving.runs ? atLeaving : lines_->waitAt(lines[k], arrival);
            if (!wait.hasService) {
                continue;
            }
            t = static_cast<std::uint16_t>(arrival + static_cast<std::uint16_t>(wait.wait));
        }
        reachEstimate(lines_->stateBase[to] + static_cast<std::uint32_t>(k), to, t, walked);
    }
}

// One walk serves two purposes: the on-foot label at `to`, left out when the traveller would only
// return to the same stop, and, when already on foot, boarding there. Boarding at the same stop is
// therefore still allowed.
void WideSearch::walkEstimate(const Estimate& from, StopNo stop, Mode mode, StopNo to,
                              std::uint16_t minutes) {
    const auto walkedThere = static_cast<std::uint16_t>(from.label.walked + minutes);
    if (walkedThere > allowanceLeft_) {
        return;
    }
    const auto arrival = static_cast<std::uint16_t>(from.label.time + minutes);
    if (to != stop) {
        reachEstimate(lines_->walkState(to), to, arrival, walkedThere);
    }
    // Someone arriving by line must first get an on-foot label; only from that state does a walk
    // end in boarding.
    if (mode == walkMode_) {
        boardEstimate(to, mode, from.label.time, arrival, walkedThere);
    }
}

void WideSearch::expandEstimate(const Estimate& from, StopNo stop) {
    const Mode mode = lines_->stateMode[from.state];
    if (mode != walkMode_) {
        for (const RideLink& link : lines_->neighboursOf(from.state)) {
            if (link.stop != stop) {
                boardEstimate(link.stop, mode, from.label.time,
                              static_cast<std::uint16_t>(from.label.time + link.minutes),
                              from.label.walked);
            }
        }
    }
    if (walks_->listed) {
        for (const WalkLink& link : walks_->nearOf(stop)) {
            // The break relies on the links being in order of minutes: once one exceeds the
            // allowance, the rest do too.
            if (from.label.walked + link.minutes > allowanceLeft_) {
                break;
            }
            walkEstimate(from, stop, mode, link.stop, static_cast<std::uint16_t>(link.minutes));
        }
        return;
    }
    // Without lists every stop is tried, and walkEstimate itself refuses the walks that are too
    // long.
    for (int s = 1; s <= lines_->stops; ++s) {
        const auto to = static_cast<StopNo>(s);
        walkEstimate(from, stop, mode, to,
                     static_cast<std::uint16_t>(walkTimes_->minutes(stop, to)));
    }
}

// Needs target_ and allowanceLeft_ set beforehand. Answers the time of the first label at the
// target taken from the queue while still on its front, or NO_TIME when the queue runs out.
std::uint16_t WideSearch::estimateArrival(const Query& query) {
    open_ = {};
    // Only the fronts filled last time are cleared, so the list must be read before it is emptied.
    for (const std::uint32_t state : reachedStates_) {
        reached_[state].clear();
    }
    reachedStates_.clear();
    const StopNo origin = query.origin;
    // The two seeds match the first steps from the origin: boarding a line there and standing
    // there on foot, with the network's own minutes from the origin to itself.
    boardEstimate(
        origin, MODE_START, query.departure,
        static_cast<std::uint16_t>(query.departure + network_->rideMinutes(origin, origin)), 0);
    const auto seedWalk = static_cast<std::uint16_t>(walkTimes_->minutes(origin, origin));
    reachEstimate(lines_->walkState(origin), origin,
                  static_cast<std::uint16_t>(query.departure + seedWalk), seedWalk);
    while (!open_.empty()) {
        const Estimate next = open_.top();
        open_.pop();
        const auto& labels = reached_[next.state];
        if (std::none_of(labels.begin(), labels.end(), [&](const Label& label) {
                return label.time == next.label.time && label.walked == next.label.walked;
            })) {
            continue;  // dominated since
        }
        // Finds the stop owning the state: the last one whose base is not above it. With bases 0,
        // 0, 3, 5, state 3 gives the position of 5, which is 3, and so stop 2.
        const auto stop = static_cast<StopNo>(
            std::upper_bound(lines_->stateBase.begin(), lines_->stateBase.end(), next.state) -
            lines_->stateBase.begin() - 1);
        if (stop == target_) {
            return next.label.time;
        }
        expandEstimate(next, stop);
    }
    return NO_TIME;
}

// A shortest-path search in walked minutes: rides cost nothing, and times of day and waits are
// ignored. True therefore says the walking fits the allowance, not when the traveller would
// arrive.
bool WideSearch::reachableOnFootWithin(const Query& query) const {
    const auto stops = static_cast<std::size_t>(lines_->stops) + 1;
    std::vector<int> walked(stops, LONGEST_WALK_ALLOWANCE + 1);
    using Reached = std::pair<int, StopNo>;
    std::priority_queue<Reached, std::vector<Reached>, std::greater<>> open;
    const auto reach = [&](StopNo stop, int minutes) {
        if (minutes <= allowanceLeft_ && minutes < walked[stop]) {
            walked[stop] = minutes;
            open.emplace(minutes, stop);
        }
    };
    reach(query.origin, 0);
    while (!open.empty()) {
        const auto [minutes, stop] = open.top();
        open.pop();
        // An entry whose stop was since reached with fewer minutes is out of date and is skipped.
        if (minutes > walked[stop]) {
            continue;
        }
        if (stop == query.destination) {
            return true;
        }
        for (std::uint32_t state = lines_->stateBase[stop]; state < lines_->walkState(stop);
             ++state) {
            // Minute 0 serves as well as another here, since hasService tells whether the line
            // runs at any time of day.
            if (!lines_->waitAt(lines_->stateMode[state], 0).hasService) {
                continue;
            }
            for (const RideLink& link : lines_->neighboursOf(state)) {
                reach(link.stop, minutes);
            }
        }
        if (walks_->listed) {
            for (const WalkLink& link : walks_->nearOf(stop)) {
                reach(link.stop, minutes + link.minutes);
            }
        } else {
            for (int s = 1; s <= lines_->stops; ++s) {
                const auto to = static_cast<StopNo>(s);
                // The shorter direction is taken, so this branch never counts more than the actual
                // walk.
                reach(to, minutes + std::min(walkTimes_->minutes(stop, to),
                                             walkTimes_->minutes(to, stop)));
            }
        }
    }
    return false;
}

// Records the moves from the state as bits with their minutes, so the stops can be taken in
// increasing number whatever the order of the links. It only sets bits, so both masks must be
// empty on entry. The result is the range of words touched, both ends included; with no move, low
// is above high and the range is empty.
std::pair<std::size_t, std::size_t> WideSearch::markMoves(const StackEntry& from) {
    const bool onFoot = from.mode == walkMode_;
    // Labels are made only within the allowance, so this difference does not go below zero.
    const auto remaining = static_cast<std::uint16_t>(allowanceLeft_ - from.walked);
    std::size_t low = rideBits_.size();
    std::size_t high = 0;
    const auto mark = [&](std::vector<std::uint64_t>& bits, std::vector<std::uint16_t>& minutes,
                          StopNo stop, std::uint16_t move) {
        // Stop 130, for example, is bit 2 of word 2.
        const std::size_t word = stop / 64U;
        bits[word] |= std::uint64_t{1} << (stop % 64U);
        minutes[stop] = move;
        low = std::min(low, word);
        high = std::max(high, word);
    };
    for (const WalkLink& link : walks_->nearOf(from.stop)) {
        const auto minutes = static_cast<std::uint16_t>(link.minutes);
        if (minutes > remaining) {
            break;
        }
        if (link.stop != from.stop) {
            mark(walkBits_, walkMinutes_, link.stop, minutes);
        }
        // Equal bases mean that no line serves the stop, so there is nothing to board. The state's
        // own stop is allowed here, unlike for the walk above.
        if (onFoot && lines_->stateBase[link.stop] != lines_->walkState(link.stop)) {
            mark(rideBits_, rideMinutes_, link.stop, minutes);
        }
    }
    if (!onFoot) {
        for (const RideLink& link : lines_->neighboursOf(lines_->lineState(from.stop, from.mode))) {
            if (link.stop != from.stop) {
                mark(rideBits_, rideMinutes_, link.stop, link.minutes);
            }
        }
    }
    return {low, high};
}

// The cost follows the number of states reached, not the size of the network. The other fields of
// pred_ may stay as they are, because a step writes the whole record.
void WideSearch::resetLabels() {
    for (const std::uint32_t state : touched_) {
        labels_[state].labelCount = 0;
        labels_[state].front.clear();
        pred_[state].prevStop = 0;
        pred_[state].prevMode = 0;
    }
    touched_.clear();
}

// The front is in order of time and its walked minutes fall along it, so the last label not later
// than `time` has walked least and decides alone. With (500, 20) and (510, 12), the label (515,
// 12) is refused, while (505, 15) passes.
bool WideSearch::isUndominated(std::uint32_t state, std::uint16_t time,
                               std::uint16_t walked) const {
    const Label* notLater = nullptr;
    for (const Label& label : labels_[state].front.labels()) {
        if (label.time > time) {
            break;
        }
        notLater = &label;
    }
    return notLater == nullptr || notLater->walked > walked;
}

std::uint32_t WideSearch::appendLabel(std::uint32_t state, StopNo stop, Mode mode,
                                      std::uint16_t time, std::uint16_t walked, Mode fromMode) {
    LabelSet& set = labels_[state];
    // Must be tested before the count rises, or resetLabels would miss the state.
    if (set.labelCount == 0) {
        touched_.push_back(state);
    }
    ++set.labelCount;
    set.front.insert(Label{time, walked});
    auto& links = passLinks_[passSlot_];
    const auto index = static_cast<std::uint32_t>(links.size());
    LabelLink& link = links.emplace_back();
    // current_ must be the entry being expanded, since its label becomes the parent; a move from
    // MODE_START has none.
    link.parent = fromMode == MODE_START ? NO_LABEL : current_.label;
    link.time = time;
    link.walked = walked;
    link.stop = stop;
    link.mode = mode;
    return index;
}

void WideSearch::push(const StackEntry& entry) {
    ++stack_.entryCount;
    const auto place = static_cast<std::size_t>(stack_.entryCount);
    if (place >= stack_.entries.size()) {
        growStack(stack_);
    }
    stack_.entries[place] = entry;
}

// With 700 known in advance and awaited, the first label at 700 is taken in full and a second one
// in the same pass changes nothing.
void WideSearch::offerArrival(std::uint16_t time, Mode mode, std::uint32_t label) {
    if (time < bestTime_ || (time == bestTime_ && arrivalAwaited_)) {
        bestTime_ = time;
        bestMode_ = mode;
        arrivalLabel_ = LabelRef{passSlot_, label};
        arrivalAwaited_ = false;
    } else if (time == bestTime_ && arrivalLabel_.slot != passSlot_) {
        // A label's index means something only within its own pass's links, so slot and index
        // change together.
        arrivalLabel_ = LabelRef{passSlot_, label};
    }
}

// Serves both a ride and a walk followed by boarding; only the latter adds its minutes to those
// walked. One call can make a label for each line at the stop.
void WideSearch::rideStep(const Move& move, std::uint16_t minutes) {
    const auto [fromStop, fromMode, time, walkedBefore, toStop] = move;
    std::uint16_t walked = walkedBefore;
    const auto arrival = static_cast<std::uint16_t>(time + minutes);
    if (fromMode == walkMode_) {
        walked = static_cast<std::uint16_t>(walked + minutes);
    }
    if (walked > allowanceLeft_ || tooLateFor(toStop, arrival)) {
        return;
    }
    const std::uint32_t base = lines_->stateBase[toStop];
    const auto lines = lines_->linesAt(toStop);
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const Mode line = lines[k];
        std::uint16_t t = arrival;
        if (line != fromMode) {
            const LineWaitAt& atLeaving = lines_->waitAt(line, time);
            const LineWaitAt& wait = atLeaving.runs ? atLeaving : lines_->waitAt(line, arrival);
            if (!wait.hasService) {
                continue;
            }
            t = static_cast<std::uint16_t>(arrival + static_cast<std::uint16_t>(wait.wait));
        }
        const auto state = base + static_cast<std::uint32_t>(k);
        // Tested again because the wait may have moved the time past the best arrival, although
        // the arrival itself passed.
        if (tooLateFor(toStop, t) || !isUndominated(state, t, walked)) {
            continue;
        }
        // Read before appendLabel adds the link, so it is the index the new label is about to get.
        const auto label = static_cast<std::uint32_t>(passLinks_[passSlot_].size());
        push(StackEntry{toStop, line, t, walked, label});
        appendLabel(state, toStop, line, t, walked, fromMode);
        // Holds the arrival before the wait, so the ride's end and the boarding time t remain
        // distinct.
        const PredRecord record{fromStop, fromMode, fromMode, time, arrival};
        // pred_ keeps only the state's newest record, while the copy in the link stays with its
        // label; reconstruct is given the links.
        pred_[state] = record;
        passLinks_[passSlot_][label].pred = record;
        if (toStop == target_) {
            offerArrival(t, line, label);
        }
    }
}

// No wait applies on foot, so the arrival is the label's own time and a single lateness test is
// enough.
void WideSearch::walkStep(const Move& move, std::uint16_t minutes) {
    const auto [fromStop, fromMode, time, walked, toStop] = move;
    const auto arrival = static_cast<std::uint16_t>(time + minutes);
    const auto walkedThere = static_cast<std::uint16_t>(walked + minutes);
    if (walkedThere > allowanceLeft_ || tooLateFor(toStop, arrival)) {
        return;
    }
    const std::uint32_t state = lines_->walkState(toStop);
    if (!isUndominated(state, arrival, walkedThere)) {
        return;
    }
    const std::uint32_t label =
        appendLabel(state, toStop, walkMode_, arrival, walkedThere, fromMode);
    push(StackEntry{toStop, walkMode_, arrival, walkedThere, label});
    const PredRecord record{fromStop, fromMode, walkMode_, time, arrival};
    pred_[state] = record;
    passLinks_[passSlot_][label].pred = record;
    if (toStop == target_) {
        offerArrival(arrival, walkMode_, label);
    }
}

// Needs an arrival label already offered, and the links of its slot still those of the pass that
// offered it.
void WideSearch::reconstruct(const Query& query, Journey& journey) const {
    reconstructJourney(passLinks_[arrivalLabel_.slot], arrivalLabel_.index, bestTime_, query,
                       walkMode_, journey);
}

}  // namespace jizdoplan
