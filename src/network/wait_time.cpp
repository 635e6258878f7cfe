#include "network/wait_time.hpp"

#include "network/wait_time_recursion.hpp"

#include "core/day_minutes.hpp"

namespace jizdoplan {

int minuteOfDay(std::int16_t t) {
    // Times are unsigned minutes, as the search compares them: a ride or a walk that ends
    // past minute 32767 is late on a later day, not before midnight. (Taken with its sign,
    // such a minute would fall before the first period, which no nested lookup comes back
    // to, and a line that never runs would be looked up without end.)
    return static_cast<std::uint16_t>(t) % MINUTES_PER_DAY;
}

int periodInForce(const Network& network, std::int16_t line, std::int16_t t) {
    const auto periods = network.periods(line);
    const int r = minuteOfDay(t);
    const int slots = network.limits().periods;

    // The loader guarantees an end-of-day record for every line that is ever boarded; the
    // bound only keeps a broken table from being read past its end.
    int k = 1;
    while (k < slots && static_cast<int>(periods[static_cast<std::size_t>(k)].start) <= r) {
        ++k;
    }
    return k - 1;
}

std::int16_t waitTimeRecursion(const Network& network, WaitFlags& flags, std::int16_t line,
                               std::int16_t t) {
    const auto periods = network.periods(line);
    const int r = minuteOfDay(t);
    const int k = periodInForce(network, line, t) + 1;  // the next period
    const std::int16_t headway = periods[static_cast<std::size_t>(k - 1)].headway;

    if (flags.waitFirstCall) {
        flags.waitFirstPeriod = static_cast<std::uint8_t>(k);
        flags.waitFirstCall = false;
    } else if (flags.waitFirstPeriod == k) {
        flags.lineHasService = false;  // back at the top-level call's period: no service all day
    }

    if (headway == 0 && flags.lineHasService) {
        const std::uint16_t next = periods[static_cast<std::size_t>(k)].start;
        const auto toNext = static_cast<std::uint16_t>(next - static_cast<std::uint16_t>(r));
        const std::int16_t further =
            waitTimeRecursion(network, flags, line, static_cast<std::int16_t>(next));
        return static_cast<std::int16_t>(
            static_cast<std::uint16_t>(toNext + static_cast<std::uint16_t>(further)));
    }
    return headway;
}

LineWait waitTime(const Network& network, std::int16_t line, std::int16_t t) {
    WaitFlags flags{true, 0, true};
    const std::int16_t minutes = waitTimeRecursion(network, flags, line, t);
    return LineWait{minutes, flags.lineHasService};
}

}  // namespace jizdoplan
