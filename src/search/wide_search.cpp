#include "search/wide_search.hpp"

#include <algorithm>
#include <functional>
#include <queue>
#include <stdexcept>

#include "search/route_reconstruction.hpp"

namespace jizdoplan {

namespace {

// Bounds kept for the destinations searched, by their bytes.
constexpr std::size_t MOST_BOUND_BYTES = std::size_t{32} << 20;

}  // namespace

void WideSearch::prepare(const Network& network, const WalkTimes& walkTimes, const Query& query) {
    if (walkTimes.stopCount() != network.stopCount()) {
        throw std::invalid_argument("hledání: doby chůze jiného počtu zastávek než síť");
    }
    network_ = &network;
    walkTimes_ = &walkTimes;
    if (!lines_ || linesOf_ != network.identity()) {
        lines_ = deriveWideLines(network);
        linesOf_ = network.identity();
        walks_.reset();
        const std::size_t states = lines_->stateBase.back();
        labels_.assign(states, LabelSet{});
        pred_.assign(states, PredRecord{});
        touched_.clear();
        touched_.reserve(states);
        const std::size_t stops = static_cast<std::size_t>(network.stopCount()) + 1;
        rideBits_.assign(stops / 64 + 1, 0);
        walkBits_.assign(stops / 64 + 1, 0);
        rideMinutes_.assign(stops, 0);
        walkMinutes_.assign(stops, 0);
        reachedTime_.assign(states, NO_LABEL_TIME);
        reachedWalked_.assign(states, 0);
        reachedStates_.clear();
        if (stack_.entries.empty()) {
            stack_.entries.resize(STACK_SIZE + 1);
        }
    }
    walkMode_ = lines_->walkMode;
    const std::uint16_t cutoff = walkCutoff(query.walkAllowance);
    const bool covers = walks_ && walksOf_ == walkTimes.identity() &&
                        (!walks_->listed || (cutoff != 0 && walks_->cutoff >= cutoff));
    if (!covers) {
        walks_ = deriveWideWalks(walkTimes, cutoff);
        walksOf_ = walkTimes.identity();
        bounds_.clear();
        boundBytes_ = 0;
    }
    boundHeld_ = lines_->waitsNeverGoBack && walks_->neverNegative &&
                 query.walkAllowance <= LONGEST_WALK_ALLOWANCE && query.departure < MINUTES_PER_DAY;
    bound_ = nullptr;
    if (boundHeld_) {
        auto known = bounds_.find(query.destination);
        if (known == bounds_.end()) {
            const std::size_t bytes = (static_cast<std::size_t>(network.stopCount()) + 1) * 2;
            if (boundBytes_ + bytes > MOST_BOUND_BYTES) {
                bounds_.clear();
                boundBytes_ = 0;
            }
            boundBytes_ += bytes;
            known = bounds_.emplace(query.destination, std::vector<std::uint16_t>{}).first;
            wideBoundTo(*lines_, network, *walks_, walkTimes, query.destination, known->second);
        }
        bound_ = &known->second;
    }
}

std::uint16_t WideSearch::estimateArrival(const Query& query) {
    struct Open {
        int key = 0;  // time plus bound
        std::uint16_t time = 0;
        std::uint32_t state = 0;
        bool operator>(const Open& other) const { return key > other.key; }
    };
    std::priority_queue<Open, std::vector<Open>, std::greater<>> open;
    for (const std::uint32_t state : reachedStates_) {
        reachedTime_[state] = NO_LABEL_TIME;
    }
    reachedStates_.clear();
    const auto reach = [&](std::uint32_t state, StopNo stop, std::uint16_t time,
                           std::uint16_t walked) {
        if (walked > allowanceLeft_ || time >= NO_TIME || time >= reachedTime_[state]) {
            return;
        }
        if (reachedTime_[state] == NO_LABEL_TIME) {
            reachedStates_.push_back(state);
        }
        reachedTime_[state] = time;
        reachedWalked_[state] = walked;
        open.push(Open{int{time} + int{boundAt(stop)}, time, state});
    };
    // The ride step into `to`: each line there, waited for unless it is the one ridden.
    const auto board = [&](StopNo to, Mode fromMode, std::uint16_t time, std::uint16_t arrival,
                           std::uint16_t walked) {
        const auto lines = lines_->linesAt(to);
        for (std::size_t k = 0; k < lines.size(); ++k) {
            std::uint16_t t = arrival;
            if (lines[k] != fromMode) {
                const LineWaitAt& atLeaving = lines_->waitAt(lines[k], time);
                const LineWaitAt& wait =
                    atLeaving.runs ? atLeaving : lines_->waitAt(lines[k], arrival);
                if (!wait.hasService) {
                    continue;
                }
                t = static_cast<std::uint16_t>(arrival + static_cast<std::uint16_t>(wait.wait));
            }
            reach(lines_->stateBase[to] + static_cast<std::uint32_t>(k), to, t, walked);
        }
    };
    const StopNo origin = query.origin;
    board(origin, MODE_START, query.departure,
          static_cast<std::uint16_t>(query.departure + network_->rideMinutes(origin, origin)), 0);
    const auto seedWalk = static_cast<std::uint16_t>(walkTimes_->minutes(origin, origin));
    reach(lines_->walkState(origin), origin, static_cast<std::uint16_t>(query.departure + seedWalk),
          seedWalk);
    while (!open.empty()) {
        const Open next = open.top();
        open.pop();
        if (next.time != reachedTime_[next.state]) {
            continue;
        }
        const std::uint32_t state = next.state;
        const auto stop = static_cast<StopNo>(
            std::upper_bound(lines_->stateBase.begin(), lines_->stateBase.end(), state) -
            lines_->stateBase.begin() - 1);
        if (stop == target_) {
            return next.time;
        }
        const Mode mode = lines_->stateMode[state];
        const std::uint16_t time = next.time;
        const std::uint16_t walked = reachedWalked_[state];
        const bool onFoot = mode == walkMode_;
        if (!onFoot) {
            for (const RideLink& link : lines_->neighboursOf(state)) {
                if (link.stop != stop) {
                    board(link.stop, mode, time, static_cast<std::uint16_t>(time + link.minutes),
                          walked);
                }
            }
        }
        const auto walkTo = [&](StopNo to, std::uint16_t minutes) {
            const auto walkedThere = static_cast<std::uint16_t>(walked + minutes);
            if (walkedThere > allowanceLeft_) {
                return;
            }
            const auto arrival = static_cast<std::uint16_t>(time + minutes);
            if (to != stop) {
                reach(lines_->walkState(to), to, arrival, walkedThere);
            }
            if (onFoot) {
                board(to, mode, time, arrival, walkedThere);
            }
        };
        if (walks_->listed) {
            for (const WalkLink& link : walks_->nearOf(stop)) {
                if (walked + link.minutes > allowanceLeft_) {
                    break;
                }
                walkTo(link.stop, static_cast<std::uint16_t>(link.minutes));
            }
        } else {
            for (int s = 1; s <= lines_->stops; ++s) {
                walkTo(static_cast<StopNo>(s), static_cast<std::uint16_t>(walkTimes_->minutes(
                                                   stop, static_cast<StopNo>(s))));
            }
        }
    }
    return NO_TIME;
}

void WideSearch::resetLabels() {
    for (const std::uint32_t state : touched_) {
        labels_[state].labelCount = 0;
        labels_[state].front.clear();
        pred_[state].prevStop = 0;
        pred_[state].prevMode = 0;
    }
    touched_.clear();
}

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
    if (set.labelCount == 0) {
        touched_.push_back(state);
    }
    ++set.labelCount;
    set.front.insert(Label{time, walked});
    auto& links = passLinks_[passSlot_];
    const auto index = static_cast<std::uint32_t>(links.size());
    LabelLink& link = links.emplace_back();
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

void WideSearch::offerArrival(std::uint16_t time, Mode mode, std::uint32_t label) {
    if (time < bestTime_ || (time == bestTime_ && arrivalAwaited_)) {
        bestTime_ = time;
        bestMode_ = mode;
        arrivalLabel_ = LabelRef{passSlot_, label};
        arrivalAwaited_ = false;
    } else if (time == bestTime_ && arrivalLabel_.slot != passSlot_) {
        arrivalLabel_ = LabelRef{passSlot_, label};
    }
}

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
        if (tooLateFor(toStop, t) || !isUndominated(state, t, walked)) {
            continue;
        }
        const auto label = static_cast<std::uint32_t>(passLinks_[passSlot_].size());
        push(StackEntry{toStop, line, t, walked, label});
        appendLabel(state, toStop, line, t, walked, fromMode);
        const PredRecord record{fromStop, fromMode, fromMode, time, arrival};
        pred_[state] = record;
        passLinks_[passSlot_][label].pred = record;
        if (toStop == target_) {
            offerArrival(t, line, label);
        }
    }
}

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

void WideSearch::reconstruct(const Query& query, Journey& journey) const {
    reconstructJourney(passLinks_[arrivalLabel_.slot], arrivalLabel_.index, bestTime_, query,
                       walkMode_, journey);
}

}  // namespace jizdoplan
