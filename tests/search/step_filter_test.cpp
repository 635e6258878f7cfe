#include "search/step_filter.hpp"

#include <gtest/gtest.h>

#include "search_fixture.hpp"

namespace jizdoplan {
namespace {

TEST(StepFilter, TheLatestLabelDominatesOnlyWhatItReallyDoes) {
    const struct {
        const char* what{};
        Label latest;
        Label label;
        bool dominates{};
    } cases[] = {
        {"equal", {100, 5}, {100, 5}, true},
        {"later and more walked", {100, 5}, {130, 9}, true},
        {"earlier", {100, 5}, {99, 9}, false},
        {"less walked", {100, 5}, {120, 4}, false},
        {"times of 32768 on are large", {100, 5}, {40000, 5}, true},
        {"and never below small ones", {40000, 5}, {100, 5}, false},
        {"an empty state", {NO_LABEL_TIME, NO_LABEL_TIME}, {NO_LABEL_TIME, 7}, false},
        {"an empty state and the largest label",
         {NO_LABEL_TIME, NO_LABEL_TIME},
         {NO_LABEL_TIME, NO_LABEL_TIME},
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(latestDominates(c.latest.time, c.latest.walked, c.label.time, c.label.walked),
                  c.dominates);
    }
}

// From on foot at stop 3 (minute 95, 2 walked, allowance 6): stop 7 is a walk of 4, stop 8
// of 1 and stop 6 of 5 (beyond the allowance). Line 1 serves 6 and 7, line 2 serves 7 and
// 8, line 3 serves 7 and 9 and never runs. Labels already at stop 8 and on line 2 at stop 7
// dominate what the steps would make there.
class StepFilterTest : public testing::SearchTest {
protected:
    StepFilterTest() {
        fixture.segment(1, 6, 7, 10).every(1, 60);
        fixture.segment(2, 7, 8, 3).periods(2, {{0, 5}, {100, 20}});
        fixture.segment(3, 7, 9, 2).every(3, 0);
        fixture.walk(3, 7, 4).walk(3, 8, 1).walk(3, 6, 5);
        resetSearch(state);
        deriveQueryTables(state, network, fixture.walks);
        beginPass(state, TRANSIT_SLOT);
        state.bestTime = NO_TIME;
        state.allowanceLeft = 6;
        appendLabel(state, 8, MODE_WALK, 96, 3, MODE_START);
        appendLabel(state, 8, 2, 100, 3, MODE_START);
        appendLabel(state, 7, 2, 104, 6, MODE_START);
    }

    // Whether the step towards `s`, made on a copy of the state, adds a label.
    bool stepMakesALabel(bool ride, std::uint8_t s) const {
        SearchState copy = state;
        if (ride) {
            rideStep(copy, network, moveFrom(from, s));
        } else {
            walkStep(copy, moveFrom(from, s));
        }
        return copy.passLinks[copy.passSlot].size() != state.passLinks[state.passSlot].size();
    }

    const StackEntry from{3, MODE_WALK, 95, 2};
};

TEST_F(StepFilterTest, NamesExactlyTheStepsThatMakeALabel) {
    const std::uint64_t walks = walksThatMayMakeLabels(state, from);
    const std::uint64_t boardings = boardingsThatMayMakeLabels(state, from);
    EXPECT_EQ(walks & ~(std::uint64_t{1} << 3), std::uint64_t{1} << 7);
    EXPECT_EQ(boardings, std::uint64_t{1} << 7);  // line 1 there; not line 2, not line 3
    for (std::uint8_t s = 1; s <= MAX_STOPS; ++s) {
        SCOPED_TRACE(::testing::Message() << "stop " << int{s});
        EXPECT_EQ((boardings >> s & 1U) != 0, stepMakesALabel(true, s));
        if (s != from.stop) {
            EXPECT_EQ((walks >> s & 1U) != 0, stepMakesALabel(false, s));
        }
    }
}

}  // namespace
}  // namespace jizdoplan
