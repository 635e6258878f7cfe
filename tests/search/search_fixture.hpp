#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <ostream>
#include <vector>

#include <gtest/gtest.h>

#include "core/query.hpp"
#include "network/network.hpp"
#include "network/walk_times.hpp"
#include "search/journey.hpp"
#include "search/route_planner.hpp"
#include "search/search_state.hpp"

namespace jizdoplan::testing {

// Minutes no allowance reaches: the walk between two stops a test did not join.
inline constexpr std::int16_t FAR = 5000;

// A network written in a test: lines, periods and walks as the test sets them; every other
// walk between two different stops is FAR.
struct FixtureNetwork {
    Network network;
    WalkTimes walks{};

    FixtureNetwork() {
        for (int a = 1; a <= MAX_STOPS; ++a) {
            for (int b = a; b <= MAX_STOPS; ++b) {
                walk(a, b, a == b ? 0 : FAR);
            }
        }
    }

    // The next segment of the line, in the order a line file gives them.
    FixtureNetwork& segment(int line, int a, int b, int minutes) {
        network.setSegment(line, nextSlot_[static_cast<std::size_t>(line)]++, a, b,
                           static_cast<std::uint8_t>(minutes));
        return *this;
    }

    // The line's periods (start, headway) from 0:00 on; the end-of-day record is added.
    FixtureNetwork& periods(int line, std::initializer_list<Period> list) {
        int slot = 1;
        for (const Period& period : list) {
            network.setPeriod(line, slot++, period);
        }
        network.setPeriod(line, slot, Period{END_OF_DAY, 0});
        return *this;
    }

    FixtureNetwork& every(int line, int headway) {
        return periods(line, {{0, static_cast<std::int16_t>(headway)}});
    }

    // Both ways.
    FixtureNetwork& walk(int a, int b, int minutes) {
        walks.set(a, b, static_cast<std::int16_t>(minutes));
        walks.set(b, a, static_cast<std::int16_t>(minutes));
        return *this;
    }

private:
    std::array<int, MAX_LINES + 1> nextSlot_{1, 1, 1, 1, 1};
};

inline Query query(int origin, int destination, int allowance, int departure) {
    Query q;
    q.origin = static_cast<std::uint8_t>(origin);
    q.destination = static_cast<std::uint8_t>(destination);
    q.walkSpeed = 1.5;
    q.walkAllowance = static_cast<std::uint16_t>(allowance);
    q.departure = static_cast<std::uint16_t>(departure);
    return q;
}

// The planner as the program keeps it, and the journey of its last plan that found one.
struct TestEngine {
    RoutePlanner planner;
    Journey journey;

    Plan run(const FixtureNetwork& fixture, const Query& q) {
        const Plan plan = planner.plan(fixture.network, fixture.walks, q);
        if (plan.journey != nullptr) {
            journey = *plan.journey;
        }
        return plan;
    }
};

// A test on one fixture network, with the planner for whole queries and a search state, as
// at start-up, for the parts of one.
class SearchTest : public ::testing::Test {
protected:
    SearchTest() { initialiseAll(state); }

    std::uint32_t count(int stop, int mode) const {
        return state.labels[static_cast<std::size_t>(stop)][static_cast<std::size_t>(mode)]
            .labelCount;
    }

    FixtureNetwork fixture;
    const Network& network = fixture.network;
    TestEngine engine;
    SearchState state;
};

// A leg as the tests write it.
struct Leg {
    int mode = 0;
    int stop = 0;
    int departure = 0;
    int arrival = 0;
    bool operator==(const Leg&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Leg& leg) {
    return out << "(mode " << leg.mode << " to " << leg.stop << ", " << leg.departure << "-"
               << leg.arrival << ")";
}

// The legs in travel order.
inline std::vector<Leg> legsOf(const Journey& journey) {
    std::vector<Leg> legs;
    for (const JourneyLeg& leg : journey.legs) {
        legs.push_back(Leg{leg.mode, leg.to, leg.departure, leg.arrival});
    }
    return legs;
}

}  // namespace jizdoplan::testing
