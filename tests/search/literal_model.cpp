/*
 * Answers one query by a depth-first search over states (stop, mode), where a label holds a time
 * and the minutes walked so far. runModelQuery builds a LiteralSearch for the query; a pass that
 * only rides sets a first bound on the arrival, then a full pass with walking may lower it. The
 * passes share bestTime_, the label tables and links_; resetSearch empties the tables between
 * passes but keeps the bound and the links. The journey is read back from the destination, along
 * the parent links or by re-running the full pass leg by leg, then reversed. A label budget can
 * end the query early, reported as gaveUp.
 */
#include "literal_model.hpp"

#include <algorithm>
#include <span>
#include <vector>

#include "core/day_minutes.hpp"
#include "network/wait_time.hpp"
#include "network/wait_time_recursion.hpp"
#include "search/route_reconstruction.hpp"

namespace jizdoplan::model {

namespace {

// Stands for no arrival. It is the largest value that fits the int16_t to which times are cast for
// the period and wait functions; run takes a lower bestTime_ as an answer.
constexpr std::uint16_t NO_TIME = 32767;
constexpr std::uint32_t NONE = 0xFFFFFFFFU;

struct Pred {
    std::uint16_t prevStop = 0;
    std::uint16_t prevMode = 0;
    std::uint16_t legMode = 0;
    std::uint16_t legDeparture = 0;
    std::uint16_t legArrival = 0;
};

// A label with its place among all links of the query.
struct Lbl {
    std::uint16_t time = 0;
    std::uint16_t walked = 0;
};

// Links are only ever appended, so an index stays valid through every reset, while the label sets
// and pred_ are overwritten by later passes. A seed has the parent NONE.
struct Link {
    Pred pred;
    std::uint32_t parent = NONE;
    std::uint16_t time = 0;
    std::uint16_t walked = 0;
    std::uint16_t stop = 0;
    std::uint16_t mode = 0;
};

// A label still to be expanded; `link` is its index in links_ and becomes the parent of the labels
// made from it.
struct Entry {
    std::uint16_t stop = 0;
    std::uint16_t mode = 0;
    std::uint16_t time = 0;
    std::uint16_t walked = 0;
    std::uint32_t link = NONE;
};

// Thrown when a query has made as many labels as its options allow.
struct LabelsSpent {};

// A segment of a line as seen from one of its stops: the line and the other stop.
struct SegmentEnd {
    std::uint16_t line = 0;
    std::uint16_t stop = 0;
};

// Keeps the low 16 bits, so a negative second operand subtracts: add16(20, -7) is 13, which is how
// reconstructRoute lowers the allowance.
std::uint16_t add16(int a, int b) { return static_cast<std::uint16_t>(a + b); }

// Serves a single run: the links and counters are not cleared between runs. It holds references to
// the network, the walking times and the query, which must outlive it.
class LiteralSearch {
public:
    // slots() reads stops_ and walkMode_, so these must stay declared before the tables that are
    // sized with it.
    LiteralSearch(const Network& network, const ModelWalkTimes& walkTimes, const Query& query,
                  const ModelOptions& options)
        : net_(network),
          walk_(walkTimes),
          query_(query),
          options_(options),
          stops_(network.stopCount()),
          lines_(network.lineCount()),
          walkMode_(network.lineCount() + 1),
          labels_(slots(), std::vector<Lbl>(1)),  // slot 0 of each set spare
          labelCount_(slots(), 0),
          pred_(slots()) {
        // Entry 0 is spare: entryCount_ is the index of the top entry, and 0 means an empty stack.
        stack_.resize(1);
        listSegmentsByStop();
        flags_.waitFirstCall = true;
        flags_.lineHasService = true;
    }

    ModelResult run(Journey& journey) {
        resetSearch();
        bestTime_ = NO_TIME;
        reconstructing_ = false;
        findRoute();
        ModelResult result;
        // Copied before any reconstruction, which overwrites bestTime_ and bestMode_ and goes on
        // adding to the step count and the links.
        result.bestTime = bestTime_;
        result.bestMode = bestMode_;
        result.forwardStepCalls = stepCalls_;
        result.forwardLabelsMade = links_.size();
        result.forwardLabelsInTime = labelsInTime_;
        if (bestTime_ < NO_TIME) {
            // Must come before reconstructRoute: the scan relies on bestTime_ still being the best
            // arrival and on links_ ending with the full pass.
            const std::uint32_t end = arrivalLink();
            result.walked = links_[end].walked;
            journey.legs.clear();
            if (options_.routeAsChainOfSteps) {
                listChain(end, journey);
            } else {
                reconstructRoute(journey);
            }
            journey.origin = query_.origin;
            journey.destination = query_.destination;
            journey.departure = query_.departure;
            journey.arrival = result.bestTime;
            journey.totalMinutes = static_cast<std::uint16_t>(result.bestTime - query_.departure);
            journey.walked = result.walked;
            std::reverse(journey.legs.begin(), journey.legs.end());
            setWaits(journey);
        }
        result.stepCalls = stepCalls_;
        result.labelsMade = links_.size();
        result.completedAlongLinks = completedAlongLinks_;
        return result;
    }

private:
    // A count of 0 is enough to hide the old labels, and the sets keep their size for reuse.
    // bestTime_ stays, so that the full pass starts with the bound of the transit-only pass.
    void resetSearch() {
        targetFound_ = false;
        flags_.waitFirstCall = true;
        flags_.lineHasService = true;
        for (int s = 1; s <= stops_; ++s) {
            for (int m = 1; m <= walkMode_; ++m) {
                labelCount_[at(s, m)] = 0;
                pred_[at(s, m)].prevStop = 0;
                pred_[at(s, m)].prevMode = 0;
            }
        }
    }

    // Whether the line has a segment between the two stops, in either direction: lineLinks,
    // which scans every segment slot of the line; or, on a town, the segments at the first
    // stop, with the same answer.
    bool joins(int line, int a, int b) const {
        if (options_.literalScans) {
            return lineLinks(net_, line, a, b);
        }
        for (std::size_t k = segmentsFrom_[static_cast<std::size_t>(a)];
             k < segmentsFrom_[static_cast<std::size_t>(a) + 1]; ++k) {
            if (segmentEnds_[k].line == line && segmentEnds_[k].stop == b) {
                return true;
            }
        }
        return false;
    }

    // Every segment of every line, once from each of its stops, grouped by that stop.
    void listSegmentsByStop() {
        // Grouped by stop first, then flattened into one array with offsets. With 0, 2 and 1
        // segment ends at stops 0, 1 and 2 the offsets are 0, 0, 2, 3, so stop 1 owns entries 0
        // and 1 and stop 2 owns entry 2.
        std::vector<std::vector<SegmentEnd>> byStop(static_cast<std::size_t>(stops_) + 1);
        for (int line = 1; line <= lines_; ++line) {
            for (const Segment& segment : net_.segments(line)) {
                // A slot whose stopA is 0 holds no segment.
                if (segment.stopA != 0) {
                    byStop[segment.stopA].push_back(
                        SegmentEnd{static_cast<std::uint16_t>(line), segment.stopB});
                    byStop[segment.stopB].push_back(
                        SegmentEnd{static_cast<std::uint16_t>(line), segment.stopA});
                }
            }
        }
        segmentsFrom_.assign(static_cast<std::size_t>(stops_) + 2, 0);
        for (std::size_t stop = 0; stop < byStop.size(); ++stop) {
            segmentsFrom_[stop + 1] = segmentsFrom_[stop] + byStop[stop].size();
            segmentEnds_.insert(segmentEnds_.end(), byStop[stop].begin(), byStop[stop].end());
        }
    }

    // The tables of the states (stop, mode), stop 0..N and mode 0..L + 1, row by row.
    std::size_t slots() const {
        // For 60 stops and 4 lines this is 61 * 6 = 366 slots, and at(2, 3) is 2 * 6 + 3 = 15.
        return static_cast<std::size_t>(stops_ + 1) * static_cast<std::size_t>(walkMode_ + 1);
    }
    std::size_t at(int stop, int mode) const {
        return static_cast<std::size_t>(stop) * static_cast<std::size_t>(walkMode_ + 1) +
               static_cast<std::size_t>(mode);
    }

    // An equal label also counts as better, so a state reached again with the same values is not
    // expanded twice and steps of zero minutes cannot loop for ever. After (600, 5), both (600, 5)
    // and (610, 5) are refused but (610, 3) is admitted. Labels beaten later stay in the set.
    bool isUndominated(int stop, int mode, std::uint16_t time, std::uint16_t walked) const {
        for (std::size_t k = 1; k <= labelCount_[at(stop, mode)]; ++k) {
            const Lbl& label = labels_[at(stop, mode)][k];
            if (label.time <= time && label.walked <= walked) {
                return false;
            }
        }
        return true;
    }

    // Also records the link of the label: the state being expanded is its parent.
    void appendLabel(int stop, int mode, std::uint16_t time, std::uint16_t walked, int fromMode) {
        auto& set = labels_[at(stop, mode)];
        std::size_t& count = labelCount_[at(stop, mode)];
        ++count;
        if (count >= set.size()) {
            set.resize(count + 1);
        }
        set[count] = Lbl{time, walked};
        // The budget covers all passes, the re-runs of the reconstruction included, and 0 means no
        // limit. With a budget of 3, the fourth label throws.
        if (options_.mostLabels != 0 && links_.size() >= options_.mostLabels) {
            throw LabelsSpent{};
        }
        // The callers lower bestTime_ only after this call, so a label that sets a new best
        // arrival is counted too.
        if (time <= bestTime_) {
            ++labelsInTime_;
        }
        Link link;
        link.parent = fromMode == MODE_START ? NONE : current_.link;
        link.time = time;
        link.walked = walked;
        link.stop = static_cast<std::uint16_t>(stop);
        link.mode = static_cast<std::uint16_t>(mode);
        links_.push_back(link);
    }

    void pushEntry(int stop, int mode, std::uint16_t time, std::uint16_t walked,
                   std::uint32_t link) {
        ++entryCount_;
        if (static_cast<std::size_t>(entryCount_) >= stack_.size()) {
            stack_.resize(static_cast<std::size_t>(entryCount_) + 1);
        }
        stack_[static_cast<std::size_t>(entryCount_)] = Entry{
            static_cast<std::uint16_t>(stop), static_cast<std::uint16_t>(mode), time, walked, link};
    }

    void popEntry() {
        // A copy, because the first push during the expansion reuses this slot and may also
        // reallocate the stack.
        current_ = stack_[static_cast<std::size_t>(entryCount_)];
        --entryCount_;
    }

    // Must follow appendLabel, whose link is then the last one. pred_ keeps only the latest record
    // of each state, while the link keeps the record of its own label.
    void writePred(int stop, int mode, const Pred& record) {
        pred_[at(stop, mode)] = record;
        links_.back().pred = record;
    }

    // Brings the traveller from fromStop to toStop by fromMode, then makes a label for each line
    // that can be taken from there. An on-foot state therefore walks and boards in one step,
    // without needing an on-foot label at toStop. For a seed both stops are the origin.
    void rideStep(int toStop, int fromMode, std::uint16_t time, int fromStop,
                  std::uint16_t walked) {
        ++stepCalls_;
        std::uint16_t arrival = 0;
        if (fromMode == walkMode_) {
            const std::int16_t walk = walk_(fromStop, toStop);
            arrival = add16(time, walk);
            walked = add16(walked, walk);
        } else {
            arrival = add16(time, net_.rideMinutes(fromStop, toStop));
        }
        // Every line 1..L in increasing order, passing over those that do not serve the stop;
        // or, on a town, only the lines that serve it, in the same order.
        const std::span<const LineNo> serving = net_.linesAt(toStop);
        const bool everyLine = options_.literalScans;
        const int candidates = everyLine ? lines_ : static_cast<int>(serving.size());
        for (int k = 1; k <= candidates; ++k) {
            const int i = everyLine ? k : serving[static_cast<std::size_t>(k - 1)];
            if (everyLine && !net_.serves(toStop, i)) {
                continue;
            }
            std::uint16_t t = 0;
            // Staying on the same line costs no wait, so its label carries the bare arrival; any
            // other line adds its waiting time.
            if (i == fromMode) {
                t = arrival;
            } else {
                // A line not running at the moment of leaving is waited for from the arrival,
                // by its minute of the day.
                const auto line = static_cast<std::int16_t>(i);
                const int inForce = periodInForce(net_, line, static_cast<std::int16_t>(time));
                const bool runs = net_.periods(i)[static_cast<std::size_t>(inForce)].headway != 0;
                // The wait is looked up at the moment of leaving fromStop but added to the
                // arrival. For a line that is not running, leaving at 1430 and arriving at 1450
                // looks the wait up at minute 10 of the day, if the option is set.
                const std::uint16_t at =
                    runs || !options_.waitFromArrivalWhenNotRunning
                        ? time
                        : static_cast<std::uint16_t>(arrival % MINUTES_PER_DAY);
                t = add16(arrival,
                          waitTimeRecursion(net_, flags_, line, static_cast<std::int16_t>(at)));
            }
            // Both flags are put back before the next line is tried, so that one line without
            // service does not affect the lines after it.
            if (!flags_.lineHasService) {
                flags_.lineHasService = true;
                flags_.waitFirstCall = true;
                continue;
            }
            flags_.waitFirstCall = true;
            // Walking exactly the allowance is permitted.
            if (walked > allowanceLeft_) {
                continue;
            }
            if (!isUndominated(toStop, i, t, walked)) {
                continue;
            }
            // The entry is pushed before its link exists, so the index is links_.size(); walkStep
            // appends first and uses size() - 1. Swapping the calls here without changing the
            // index would point at the wrong link.
            pushEntry(toStop, i, t, walked, static_cast<std::uint32_t>(links_.size()));
            appendLabel(toStop, i, t, walked, fromMode);
            writePred(
                toStop, i,
                Pred{static_cast<std::uint16_t>(fromStop), static_cast<std::uint16_t>(fromMode),
                     static_cast<std::uint16_t>(fromMode), time, arrival});
            if (!reconstructing_) {
                // Strictly earlier, so among equal arrivals the first label found keeps bestMode_
                // and bestLink_.
                if (toStop == target_ && t < bestTime_) {
                    bestTime_ = t;
                    bestMode_ = static_cast<std::uint16_t>(i);
                    bestLink_ = static_cast<std::uint32_t>(links_.size() - 1);
                }
            } else if (toStop == target_ && t == bestTime_) {
                const bool stayed = fromMode == i;
                const bool accept = !stayed || i == bestMode_ || bestMode_ == walkMode_;
                if (accept) {
                    bestMode_ = static_cast<std::uint16_t>(i);
                    targetFound_ = true;
                    metLink_ = static_cast<std::uint32_t>(links_.size() - 1);
                    // Stopping at once leaves metLink_ and the record in pred_ as those of the
                    // accepted label; a later line could replace them.
                    return;
                }
            }
        }
    }

    void walkStep(int toStop, int fromMode, std::uint16_t time, int fromStop,
                  std::uint16_t walked) {
        ++stepCalls_;
        // The stops are given in the opposite order to rideStep's. reconstructRoute uses this same
        // order when it lowers the allowance, so the two must change together.
        const std::int16_t walk = walk_(toStop, fromStop);
        const std::uint16_t arrival = add16(time, walk);
        const std::uint16_t walkedThere = add16(walked, walk);
        if (!isUndominated(toStop, walkMode_, arrival, walkedThere)) {
            return;
        }
        if (walkedThere > allowanceLeft_) {
            return;
        }
        appendLabel(toStop, walkMode_, arrival, walkedThere, fromMode);
        pushEntry(toStop, walkMode_, arrival, walkedThere,
                  static_cast<std::uint32_t>(links_.size() - 1));
        writePred(toStop, walkMode_,
                  Pred{static_cast<std::uint16_t>(fromStop), static_cast<std::uint16_t>(fromMode),
                       static_cast<std::uint16_t>(walkMode_), time, arrival});
        if (!reconstructing_) {
            if (toStop == target_ && arrival < bestTime_) {
                bestTime_ = arrival;
                bestMode_ = static_cast<std::uint16_t>(walkMode_);
                bestLink_ = static_cast<std::uint32_t>(links_.size() - 1);
            }
        } else if (toStop == target_ && arrival == bestTime_) {
            bestMode_ = static_cast<std::uint16_t>(walkMode_);
            targetFound_ = true;
            metLink_ = static_cast<std::uint32_t>(links_.size() - 1);
        }
    }

    void findRoute() {
        target_ = query_.destination;
        allowanceLeft_ = query_.walkAllowance;
        transitBoundPass();
        resetSearch();
        // Marks where the full pass begins in links_, so that arrivalLink can pass over the
        // transit-only labels.
        fullPassStart_ = links_.size();
        fullPass();
    }

    // The first label of the full pass at the destination with the best arrival; without
    // one, the transit-only pass's label that set it.
    std::uint32_t arrivalLink() const {
        // The full pass may only equal the bound, and then bestLink_ still points at a
        // transit-only label; the scan prefers a label of the full pass with that arrival.
        for (std::size_t k = fullPassStart_; k < links_.size(); ++k) {
            if (links_[k].stop == query_.destination && links_[k].time == bestTime_) {
                return static_cast<std::uint32_t>(k);
            }
        }
        return bestLink_;
    }

    // From the label back to its seed: the predecessor record of each label is a leg, but
    // for a seed or a boarding where the traveller stands.
    void listChain(std::uint32_t end, Journey& journey) const {
        for (std::uint32_t at = end; at != NONE; at = links_[at].parent) {
            const Link& link = links_[at];
            if (options_.boardWhereStanding && startsWhereItEnds(link.pred, link.stop)) {
                continue;
            }
            appendLeg(journey, link.pred, link.stop);
        }
    }

    // A seed or a boarding on foot where the traveller stands, which lists no leg; a ride
    // along a segment from a stop to itself does.
    bool startsWhereItEnds(const Pred& record, int stop) const {
        return record.prevStop == stop &&
               (record.legMode == MODE_START || record.legMode == walkMode_);
    }

    // The leg into `stop` that the record describes, appended: the legs go from the
    // destination backward until the journey is complete.
    void appendLeg(Journey& journey, const Pred& record, int stop) const {
        JourneyLeg leg;
        leg.walkMode = static_cast<Mode>(walkMode_);
        leg.mode = record.legMode;
        leg.from = record.prevStop;
        leg.to = static_cast<StopNo>(stop);
        leg.departure = record.legDeparture;
        leg.arrival = record.legArrival;
        journey.legs.push_back(leg);
    }

    // Only rideStep is called, so every label here is of a line and has walked 0. If no line can
    // be taken at the origin the stack stays empty, hence the test before the loop, and bestTime_
    // remains NO_TIME.
    void transitBoundPass() {
        entryCount_ = 0;
        rideStep(query_.origin, MODE_START, query_.departure, query_.origin, 0);
        if (entryCount_ > 0) {
            do {
                popEntry();
                for (int s = 1; s <= stops_; ++s) {
                    // bestTime_ can fall while the stops are being tried, so the bound is tested
                    // again for each one. Unlike in the full pass, the stop itself is not
                    // excluded.
                    if (current_.time <= bestTime_ && joins(current_.mode, current_.stop, s)) {
                        rideStep(s, current_.mode, current_.time, current_.stop, 0);
                    }
                }
            } while (entryCount_ != 0);
        }
    }

    void fullPass() {
        entryCount_ = 0;
        rideStep(query_.origin, MODE_START, query_.departure, query_.origin, 0);
        walkStep(query_.origin, MODE_START, query_.departure, query_.origin, 0);
        // Pops before testing, so it needs an entry from the seeds; the on-foot seed supplies one
        // if the allowance covers the walk from the origin to itself.
        do {
            popEntry();
            for (int s = 1; s <= stops_; ++s) {
                const bool onFoot = current_.mode == walkMode_;
                const bool otherStop =
                    s != current_.stop || (options_.boardWhereStanding && onFoot);
                if (current_.time <= bestTime_ && otherStop &&
                    (onFoot || joins(current_.mode, current_.stop, s))) {
                    rideStep(s, current_.mode, current_.time, current_.stop, current_.walked);
                }
                // Tested between the two steps as well, so that walkStep cannot replace the label
                // just met.
                if (reconstructing_ && targetFound_) {
                    return;
                }
                if (current_.time <= bestTime_ && s != current_.stop) {
                    walkStep(s, current_.mode, current_.time, current_.stop, current_.walked);
                }
                if (reconstructing_ && targetFound_) {
                    return;
                }
            }
        } while (entryCount_ != 0);
    }

    // The literal reconstruction: a re-run for every leg until it meets the sought label,
    // the allowance reduced by the walks into on-foot states.
    void reconstructRoute(Journey& journey) {
        reconstructing_ = true;
        std::uint32_t sought = bestLink_;
        bool alongLinks = false;
        // With the origin as destination the loop does not run and the journey has no legs.
        while (target_ != query_.origin) {
            if (!alongLinks) {
                resetSearch();
                fullPass();
                // Once a re-run ends without meeting the sought label, this leg and all remaining
                // ones are taken from the links, with no further re-runs.
                if (!targetFound_) {
                    alongLinks = true;
                    completedAlongLinks_ = true;
                }
            }
            Pred p;
            std::uint32_t met = metLink_;
            if (alongLinks) {
                if (sought == NONE) {
                    break;
                }
                met = sought;
                p = links_[met].pred;
                bestMode_ = links_[met].mode;
            } else {
                // The re-run stopped at the label it met, so this is still that label's record,
                // and bestMode_ is already the mode it was met with.
                p = pred_[at(target_, bestMode_)];
            }
            if (!(options_.boardWhereStanding && startsWhereItEnds(p, target_))) {
                appendLeg(journey, p, target_);
            }
            // The next re-run looks for a label at the previous stop with exactly this time: if
            // the leg left at 612, the label must have time 612, which includes any wait there. It
            // also bounds which states are expanded.
            bestTime_ = p.legDeparture;
            const int prevTarget = target_;
            target_ = p.prevStop;
            if (bestMode_ == walkMode_) {
                allowanceLeft_ = add16(allowanceLeft_, -walk_(prevTarget, target_));
            }
            bestMode_ = p.prevMode;
            sought = links_[met].parent;
        }
    }

    const Network& net_;
    const ModelWalkTimes& walk_;
    const Query& query_;
    ModelOptions options_;
    WaitFlags flags_;
    int stops_;     // N: the stops are 1..N
    int lines_;     // L: the lines are 1..L
    int walkMode_;  // L + 1: on foot

    std::vector<std::vector<Lbl>> labels_;   // [at(stop, mode)], slot 0 of each set spare
    std::vector<std::size_t> labelCount_;    // [at(stop, mode)]
    std::vector<Pred> pred_;                 // [at(stop, mode)]
    std::vector<SegmentEnd> segmentEnds_;    // by stop, then by line and slot
    std::vector<std::size_t> segmentsFrom_;  // [stop]: its first in segmentEnds_; [N + 1] the end
    std::vector<Entry> stack_;
    int entryCount_ = 0;
    Entry current_;
    std::uint16_t bestTime_ = NO_TIME;
    // In the forward passes the mode of the best arrival; in the reconstruction the mode sought,
    // replaced by the one met.
    std::uint16_t bestMode_ = 0;
    StopNo target_ = 0;
    // The full allowance in the forward passes; each re-run has only what the later walks have
    // left of it.
    std::uint16_t allowanceLeft_ = 0;
    bool reconstructing_ = false;
    bool targetFound_ = false;

    std::vector<Link> links_;  // every label of the query, all passes
    std::size_t fullPassStart_ = 0;
    std::uint32_t bestLink_ = NONE;
    std::uint32_t metLink_ = NONE;
    std::uint64_t stepCalls_ = 0;
    std::uint64_t labelsInTime_ = 0;  // made not later than the best arrival at that moment
    bool completedAlongLinks_ = false;
};

}  // namespace

// Stops are numbered from 1, so row and column 0 are spare: 60 stops take 61 * 61 = 3721 cells.
// minutes_ is sized from side_, which must be declared before it.
ModelWalkTimes::ModelWalkTimes(int stops)
    : side_(static_cast<std::size_t>(stops) + 1), minutes_(side_ * side_, 0) {}

ModelWalkTimes::ModelWalkTimes(const WalkTimes& walks) : ModelWalkTimes(walks.stopCount()) {
    for (int from = 1; from <= walks.stopCount(); ++from) {
        for (int to = 1; to <= walks.stopCount(); ++to) {
            set(from, to, walks.minutes(from, to));
        }
    }
}

ModelResult runModelQuery(const Network& network, const ModelWalkTimes& walkTimes,
                          const Query& query, const ModelOptions& options, Journey& journey) {
    LiteralSearch search(network, walkTimes, query, options);
    try {
        return search.run(journey);
    } catch (const LabelsSpent&) {
        // The other fields keep their defaults, so callers must test gaveUp before reading them.
        // The journey may already have lost its old legs if the budget ran out during the
        // reconstruction.
        ModelResult result;
        result.gaveUp = true;
        return result;
    }
}

ModelResult runModelQuery(const Network& network, const WalkTimes& walkTimes, const Query& query,
                          const ModelOptions& options, Journey& journey) {
    // The temporary table lives until the call returns, which is as long as the search refers to
    // it.
    return runModelQuery(network, ModelWalkTimes(walkTimes), query, options, journey);
}

}  // namespace jizdoplan::model
