/*
 * Fills the network's tables through setters that check every index before the first write, so a
 * refused call leaves the network unchanged.
 */
#include "network/network.hpp"

#include <stdexcept>
#include <string>

namespace jizdoplan {

namespace {

std::size_t index(int value) { return static_cast<std::size_t>(value); }

}  // namespace

// Reached from requireWithin with the highest allowed value: stop 61 gives "síť: zastávka 61 je
// mimo 1..60".
void Network::refuseIndex(int value, int last, const char* what) {
    throw std::out_of_range(std::string("síť: ") + what + " " + std::to_string(value) +
                            " je mimo 1.." + std::to_string(last));
}

void Network::setSegment(int line, int slot, int stopA, int stopB, std::uint8_t rideMinutes) {
    requireWithin(line, MAX_LINES, "linka");
    requireWithin(slot, MAX_SEGMENTS, "pořadí úseku");
    requireWithin(stopA, MAX_STOPS, STOP);
    requireWithin(stopB, MAX_STOPS, STOP);
    const std::size_t l = index(line);
    const std::size_t a = index(stopA);
    const std::size_t b = index(stopB);
    segments_[l][index(slot)] =
        Segment{static_cast<std::uint16_t>(stopA), static_cast<std::uint16_t>(stopB)};
    servesStop_[a][l] = true;
    servesStop_[b][l] = true;
    rideTime_[a][b] = rideMinutes;
    rideTime_[b][a] = rideMinutes;
}

// The order of slots is not checked here, yet periodInForce stops at the first start later than
// its minute, so starts must ascend from slot 1.
void Network::setPeriod(int line, int slot, Period period) {
    requireWithin(line, MAX_LINES, "linka");
    requireWithin(slot, MAX_PERIODS, "pořadí období");
    intervals_[index(line)][index(slot)] = period;
}

}  // namespace jizdoplan
