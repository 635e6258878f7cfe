#include "network/network.hpp"

#include <stdexcept>
#include <string>

namespace jizdoplan {

namespace {

std::size_t index(int value) { return static_cast<std::size_t>(value); }

}  // namespace

void Network::refuseIndex(int value, int last, const char* what) {
    throw std::out_of_range(std::string("síť: ") + what + " " + std::to_string(value) +
                            " je mimo 1.." + std::to_string(last));
}

Network::Network(const NetworkLimits& limits) : limits_(limits) {
    if (limits.stops > MAX_STOPS || limits.lines > MAX_LINES || limits.segments > MAX_SEGMENTS ||
        limits.periods > MAX_PERIODS) {
        throw std::invalid_argument("síť: tabulky nemají místo pro rozměry " +
                                    std::to_string(limits.stops) + " zastávek a " +
                                    std::to_string(limits.lines) + " linek");
    }
}

void Network::setSegment(int line, int slot, int stopA, int stopB, std::uint8_t rideMinutes) {
    requireWithin(line, limits_.lines, "linka");
    requireWithin(slot, limits_.segments, "pořadí úseku");
    requireWithin(stopA, limits_.stops, STOP);
    requireWithin(stopB, limits_.stops, STOP);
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

void Network::setPeriod(int line, int slot, Period period) {
    requireWithin(line, limits_.lines, "linka");
    requireWithin(slot, limits_.periods, "pořadí období");
    intervals_[index(line)][index(slot)] = period;
}

}  // namespace jizdoplan
