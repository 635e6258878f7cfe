/*
 * Keeps the tables of a network and the indexes derived from them. Segments and periods lie in
 * flat arrays, one row of slots per line, while setSegment also maintains, per stop, a sorted list
 * of its lines and one of its ride links. The lookups depend on that order. Both setters check
 * their arguments before changing anything and then take a new identity, so that tables derived
 * from the earlier content can be told apart.
 */
#include "network/network.hpp"

#include <algorithm>
#include <atomic>
#include <stdexcept>
#include <string>

namespace jizdoplan {

namespace {

std::size_t index(int value) { return static_cast<std::size_t>(value); }

// Each write of any network in the process takes the next number.
std::uint64_t nextIdentity() {
    static std::atomic<std::uint64_t> last{0};
    // The atomic addition alone gives each caller a different number, even across threads; no
    // other data is published through it, so relaxed order is enough. The first number handed out
    // is 1.
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

bool withinDeclared(const NetworkLimits& limits) {
    return limits.stops >= 1 && limits.stops <= MOST_DECLARED_STOPS && limits.lines >= 1 &&
           limits.lines <= MOST_DECLARED_LINES && limits.segments >= 1 &&
           limits.segments <= DECLARED_SEGMENTS && limits.periods >= 1 &&
           limits.periods <= DECLARED_PERIODS;
}

}  // namespace

void Network::refuseIndex(int value, int last, const char* what) {
    throw std::out_of_range(std::string("síť: ") + what + " " + std::to_string(value) +
                            " je mimo 1.." + std::to_string(last));
}

Network::Network(const NetworkLimits& limits) : limits_(limits), identity_(nextIdentity()) {
    // Checked before the tables are sized, so a negative or huge limit never reaches the
    // multiplications below.
    if (!withinDeclared(limits)) {
        throw std::invalid_argument("síť: tabulky nemají místo pro rozměry " +
                                    std::to_string(limits.stops) + " zastávek a " +
                                    std::to_string(limits.lines) + " linek");
    }
    const std::size_t lines = index(limits.lines) + 1;
    segments_.resize(lines * (index(limits.segments) + 1));
    periods_.resize(lines * (index(limits.periods) + 1));
    linesAt_.resize(index(limits.stops) + 1);
    rideLinks_.resize(index(limits.stops) + 1);
}

void Network::setSegment(int line, int slot, int stopA, int stopB, std::uint8_t rideMinutes) {
    requireWithin(line, limits_.lines, "linka");
    requireWithin(slot, limits_.segments, "pořadí úseku");
    requireWithin(stopA, limits_.stops, STOP);
    requireWithin(stopB, limits_.stops, STOP);
    identity_ = nextIdentity();
    segments_[index(line) * (index(limits_.segments) + 1) + index(slot)] =
        Segment{static_cast<StopNo>(stopA), static_cast<StopNo>(stopB)};
    for (const int stop : {stopA, stopB}) {
        auto& lines = linesAt_[index(stop)];
        const auto at = std::lower_bound(lines.begin(), lines.end(), line);
        if (at == lines.end() || *at != line) {
            lines.insert(at, static_cast<LineNo>(line));
        }
    }
    setRide(stopA, stopB, rideMinutes);
    setRide(stopB, stopA, rideMinutes);
}

void Network::setRide(int from, int to, std::uint8_t minutes) {
    auto& links = rideLinks_[index(from)];
    const auto at =
        std::lower_bound(links.begin(), links.end(), to,
                         [](const RideLink& link, int stop) { return link.stop < stop; });
    // A pair has one link, so a later segment overwrites its minutes, whichever line it belongs
    // to.
    if (at != links.end() && at->stop == to) {
        at->minutes = minutes;
    } else {
        links.insert(at, RideLink{static_cast<StopNo>(to), minutes});
    }
}

void Network::setPeriod(int line, int slot, Period period) {
    requireWithin(line, limits_.lines, "linka");
    requireWithin(slot, limits_.periods, "pořadí období");
    identity_ = nextIdentity();
    periods_[index(line) * (index(limits_.periods) + 1) + index(slot)] = period;
}

bool Network::serves(int stop, int line) const {
    const auto lines = linesAt(stop);
    // Works only because setSegment keeps the list sorted. A stop out of range gives an empty
    // list, hence false.
    return std::binary_search(lines.begin(), lines.end(), line);
}

std::uint8_t Network::rideMinutes(int from, int to) const {
    for (const RideLink& link : rideLinks(from)) {
        if (link.stop == to) {
            return link.minutes;
        }
    }
    return 0;
}

std::span<const RideLink> Network::rideLinks(int stop) const {
    if (!isStop(stop)) {
        return {};
    }
    return rideLinks_[index(stop)];
}

bool Network::operator==(const Network& other) const {
    return limits_ == other.limits_ && segments_ == other.segments_ && periods_ == other.periods_ &&
           linesAt_ == other.linesAt_ && rideLinks_ == other.rideLinks_;
}

}  // namespace jizdoplan
