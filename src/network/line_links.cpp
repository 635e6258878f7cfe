/*
 * Tests whether a line has a segment joining two stops, in either direction; a line number outside
 * 1..MAX_LINES gives false before it can index the table.
 */
#include "network/network.hpp"

namespace jizdoplan {

bool lineLinks(const Network& network, std::int16_t line, std::int16_t a, std::int16_t b) {
    if (line < 1 || line > MAX_LINES) {
        return false;
    }
    for (int k = 1; k <= MAX_SEGMENTS; ++k) {
        const Segment& segment =
            network.segments()[static_cast<std::size_t>(line)][static_cast<std::size_t>(k)];
        if ((segment.stopA == a && segment.stopB == b) ||
            (segment.stopA == b && segment.stopB == a)) {
            return true;
        }
    }
    return false;
}

}  // namespace jizdoplan
