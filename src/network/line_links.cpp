/*
 * Answers whether a line joins two stops by scanning its segments for the pair.
 */
#include "network/network.hpp"

namespace jizdoplan {

bool lineLinks(const Network& network, int line, int a, int b) {
    const auto segments = network.segments(line);
    // Slot 0 is spare, so the scan starts at 1.
    for (std::size_t k = 1; k < segments.size(); ++k) {
        const Segment& segment = segments[k];
        if ((segment.stopA == a && segment.stopB == b) ||
            (segment.stopA == b && segment.stopB == a)) {
            return true;
        }
    }
    return false;
}

}  // namespace jizdoplan
