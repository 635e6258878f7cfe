#pragma once

// The tables the search of a network of any size derives from its lines and from the walking
// times of one speed. Each is built once and never changed, so that every search of the same
// network, or the same walking times, shares it.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "core/day_minutes.hpp"
#include "network/network.hpp"
#include "network/walk_times.hpp"
#include "search/search_state.hpp"
#include "search/travel_mode.hpp"

namespace jizdoplan {

// The states a traveller can be in, numbered stop by stop: on board each line that serves the
// stop, in increasing order of the lines, then on foot. A line is boarded only at a stop it
// serves, so no other state ever holds a label.
struct WideLines {
    int stops = 0;
    Mode walkMode = 0;
    std::vector<std::uint32_t> stateBase;  // [stop], N + 2: stop s has states base[s]..base[s+1]-1
    std::vector<Mode> stateMode;           // [state]: its line, or walkMode
    std::vector<std::uint32_t> neighbourStart;  // [state], one more at the end
    // The stops s with lineLinks(line, stop, s) of each state on a line, in increasing order,
    // with the network's ride minutes to them.
    std::vector<RideLink> neighbours;
    std::vector<LineWaitAt> waits;  // [line * MINUTES_PER_DAY + minute of the day]
    // Every line that serves a stop has periods from 0:00 to the end of the day, in order,
    // with headways of 0 to MAX_HEADWAY: no wait goes back in time or passes 16 bits.
    bool waitsNeverGoBack = false;

    std::uint32_t walkState(StopNo stop) const { return stateBase[stop + 1U] - 1; }
    // The lines serving the stop, in increasing order; state stateBase[stop] + k is on the k-th.
    std::span<const Mode> linesAt(StopNo stop) const {
        return std::span<const Mode>(stateMode).subspan(stateBase[stop],
                                                        walkState(stop) - stateBase[stop]);
    }
    // The state on board `line` at the stop, which the line serves.
    std::uint32_t lineState(StopNo stop, Mode line) const;
    std::span<const RideLink> neighboursOf(std::uint32_t state) const {
        return std::span<const RideLink>(neighbours)
            .subspan(neighbourStart[state], neighbourStart[state + 1] - neighbourStart[state]);
    }
    const LineWaitAt& waitAt(Mode line, std::uint16_t at) const {
        return waits[static_cast<std::size_t>(line) * MINUTES_PER_DAY +
                     static_cast<std::size_t>(at % MINUTES_PER_DAY)];
    }
};

std::shared_ptr<const WideLines> deriveWideLines(const Network& network);

// A stop near another on foot, and the minutes of the walk.
struct WalkLink {
    StopNo stop = 0;
    std::int16_t minutes = 0;
};

// The stops each stop's walks can reach within `cutoff` minutes, the stop itself included, by
// increasing minutes (and stop), found through a grid over the stops' places; only for
// walking times computed in metres (WalkTimes::places). For any other times `listed` is false
// and a walk step must look at every stop.
struct WideWalks {
    bool listed = false;
    std::uint16_t cutoff = 0;
    bool neverNegative = false;            // no walking time below 0
    std::vector<std::uint32_t> nearStart;  // [stop], N + 2
    std::vector<WalkLink> near;

    std::span<const WalkLink> nearOf(StopNo stop) const {
        return std::span<const WalkLink>(near).subspan(nearStart[stop],
                                                       nearStart[stop + 1U] - nearStart[stop]);
    }
    std::size_t bytes() const {
        return near.size() * sizeof(WalkLink) + nearStart.size() * sizeof(std::uint32_t);
    }
};

// The cutoff of the walks a search with this allowance needs: a power of two from 16 minutes
// up to 1024, or none (0, every stop) above the form's longest allowance.
std::uint16_t walkCutoff(std::uint16_t allowance);

std::shared_ptr<const WideWalks> deriveWideWalks(const WalkTimes& walkTimes, std::uint16_t cutoff);

// The fewest minutes from each stop to `target` over every ride of a segment and every walk
// the search can make (within the cutoff where the walks are listed), without waits: a
// shortest path to the target, at most 16383. See arrival_bound.hpp.
void wideBoundTo(const WideLines& lines, const Network& network, const WideWalks& walks,
                 const WalkTimes& walkTimes, StopNo target, std::vector<std::uint16_t>& bound);

}  // namespace jizdoplan
