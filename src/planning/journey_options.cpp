#include "planning/journey_options.hpp"

namespace jizdoplan {

std::vector<Journey> journeyOptions(RoutePlanner& planner, const Network& network,
                                    const WalkTimes& walkTimes, const Query& query) {
    std::vector<Journey> options;
    Query walkingLess = query;
    for (;;) {
        const Plan found = planner.plan(network, walkTimes, walkingLess);
        if (found.journey == nullptr) {
            break;
        }
        // One with the same arrival walks less and takes the last one's place. Should less
        // walking ever arrive earlier still, it takes the place of every option it beats, so
        // that each option still arrives later and walks less than the one before.
        while (!options.empty() && options.back().arrival >= found.journey->arrival) {
            options.pop_back();
        }
        options.push_back(*found.journey);
        if (found.journey->walked == 0) {
            break;
        }
        walkingLess.walkAllowance = static_cast<std::uint16_t>(found.journey->walked - 1);
    }
    return options;
}

}  // namespace jizdoplan
