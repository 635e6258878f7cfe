#include "search/search_state.hpp"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace jizdoplan {
namespace {

class SearchStateTest : public ::testing::Test {
protected:
    // Tests that append or push without calling resetSearch first start from what this call
    // leaves.
    SearchStateTest() { initialiseAll(state); }

    // Adds the labels to state (stop 7, line 2) as a step would, each only if undominated.
    void addLabels(const std::vector<Label>& labels) {
        // Order matters, as each label is checked only against those before it: {100, 5}, {110,
        // 3}, {90, 2} adds three labels, while {90, 2} put first would keep the other two out.
        for (const Label& label : labels) {
            if (isUndominated(state, 7, 2, label.time, label.walked)) {
                appendLabel(state, 7, 2, label.time, label.walked, MODE_START);
            }
        }
    }

    SearchState state;
};

struct DominanceCase {
    const char* what;
    std::vector<Label> existing;
    Label candidate;
    bool undominated;
};

// A label is beaten by one that is no later and no more walked, equality included. {95, 6} passes
// {90, 8} on walking and {100, 5} on time; with 8 walked it ties the first and loses. Read as a
// signed 16-bit number, 40000 would be -25536 and beat minute 100.
TEST_F(SearchStateTest, DominanceIsWeakAndUnsigned) {
    const DominanceCase cases[] = {
        {"an empty set accepts anything", {}, {100, 5}, true},
        {"an equal label is rejected", {{100, 5}}, {100, 5}, false},
        {"same time, more walked", {{100, 5}}, {100, 6}, false},
        {"later, same walked", {{100, 5}}, {101, 5}, false},
        {"earlier but more walked", {{100, 5}}, {99, 9}, true},
        {"later but fewer walked", {{100, 5}}, {120, 4}, true},
        {"between two labels, beaten by neither", {{90, 8}, {100, 5}}, {95, 6}, true},
        {"between two labels, beaten by the earlier", {{90, 8}, {100, 5}}, {95, 8}, false},
        {"a label kept after a newer one beat it", {{100, 5}, {110, 3}, {90, 2}}, {110, 3}, false},
        {"32768 and more are late times, not negative ones", {{40000, 0}}, {100, 0}, true},
        {"32768 and more are many minutes, not negative ones", {{100, 40000}}, {100, 5}, true},
        {"large values are beaten like any other", {{100, 5}}, {40000, 40000}, false},
    };
    for (const DominanceCase& c : cases) {
        SCOPED_TRACE(c.what);
        resetSearch(state);
        addLabels(c.existing);
        EXPECT_EQ(isUndominated(state, 7, 2, c.candidate.time, c.candidate.walked), c.undominated);
    }
}

TEST_F(SearchStateTest, DominatedLabelsStayCounted) {
    addLabels({{100, 5}, {110, 3}, {90, 2}});  // the last beats both earlier ones
    EXPECT_EQ(state.labels[7][2].labelCount, 3U);
    EXPECT_FALSE(isUndominated(state, 7, 2, 100, 5));
}

// Dominance against the non-dominated labels only must answer as a scan of every label
// added does, whatever the order the labels come in.
TEST_F(SearchStateTest, DominanceAnswersAsAScanOfAllLabels) {
    // With a fixed seed, the round and label number in a failure message can be reached again.
    std::mt19937 rng(17);
    // Narrow ranges make ties and dominated candidates frequent among 40 labels.
    std::uniform_int_distribution<int> time(0, 60);
    std::uniform_int_distribution<int> walked(0, 20);
    for (int round = 0; round < 200; ++round) {
        resetSearch(state);
        std::vector<Label> added;
        for (int k = 0; k < 40; ++k) {
            const Label candidate{static_cast<std::uint16_t>(time(rng)),
                                  static_cast<std::uint16_t>(walked(rng))};
            bool expected = true;
            for (const Label& label : added) {
                expected =
                    expected && !(label.time <= candidate.time && label.walked <= candidate.walked);
            }
            ASSERT_EQ(isUndominated(state, 7, 2, candidate.time, candidate.walked), expected)
                << "round " << round << ", label " << k;
            // The scan's answer, not the tested one, decides what is added, so the state and the
            // list hold the same labels.
            if (expected) {
                appendLabel(state, 7, 2, candidate.time, candidate.walked, MODE_START);
                added.push_back(candidate);
            }
        }
        ASSERT_EQ(state.labels[7][2].labelCount, added.size());
    }
}

TEST_F(SearchStateTest, StorageGrowsBeyondTheUsualSizes) {
    // More labels in one state than its usual size, each earlier and more walked.
    const int labelCount = 3 * static_cast<int>(MAX_LABELS);
    for (int k = 0; k < labelCount; ++k) {
        // Each label trades a minute of time for one of walking, {1000, 0}, {999, 1} and so on, so
        // none beats another. This holds while k stays within 1000; at 1001 the time would wrap to
        // 65535 and the label be rejected.
        addLabels({{static_cast<std::uint16_t>(1000 - k), static_cast<std::uint16_t>(k)}});
    }
    EXPECT_EQ(state.labels[7][2].labelCount, static_cast<std::uint32_t>(labelCount));
    EXPECT_FALSE(isUndominated(state, 7, 2, 1000, 0));  // the first label still rejects its equal
    EXPECT_EQ(state.passLinks[state.passSlot].size(), static_cast<std::size_t>(labelCount));

    // A deeper stack than its usual size, given back last in, first out.
    const int entries = 2 * static_cast<int>(STACK_SIZE) + 5;
    for (int k = 1; k <= entries; ++k) {
        // The stop cycles through 1 to 60 (59 gives 60, 60 gives 1), while the time is unique to
        // the entry and shows the order of popping.
        pushEntry(state, StackEntry{static_cast<std::uint8_t>(k % 60 + 1), 5,
                                    static_cast<std::uint16_t>(k), 0, 0});
    }
    for (int k = entries; k >= 1; --k) {
        popEntry(state);
        ASSERT_EQ(state.current.time, k);
        ASSERT_EQ(state.current.stop, k % 60 + 1);
    }
    EXPECT_EQ(state.workStack.entryCount, 0);
}

TEST_F(SearchStateTest, ResetEmptiesLabelsAndLinksOnly) {
    appendLabel(state, 7, 2, 100, 5, MODE_START);
    state.pred[7][2] = PredRecord{6, 1, 1, 95, 105};
    pushEntry(state, StackEntry{7, 2, 100, 5, 0});
    state.bestTime = 321;
    state.bestMode = 3;
    state.target = 9;
    state.allowanceLeft = 12;

    // The best arrival outlives the reset, so a following pass can still be bounded by it. In the
    // predecessor record only the previous stop and mode are cleared; the leg fields keep their
    // old values.
    resetSearch(state);

    EXPECT_EQ(state.labels[7][2].labelCount, 0U);
    EXPECT_TRUE(isUndominated(state, 7, 2, 100, 5));
    const PredRecord& record = state.pred[7][2];
    EXPECT_EQ(record.prevStop, 0);
    EXPECT_EQ(record.prevMode, 0);
    EXPECT_EQ(record.legMode, 1);
    EXPECT_EQ(record.legDeparture, 95);
    EXPECT_EQ(record.legArrival, 105);
    EXPECT_EQ(state.bestTime, 321);
    EXPECT_EQ(state.bestMode, 3);
    EXPECT_EQ(state.target, 9);
    EXPECT_EQ(state.allowanceLeft, 12);
    EXPECT_EQ(state.workStack.entryCount, 1);
}

TEST_F(SearchStateTest, InitialiseAllEmptiesTheSearchState) {
    appendLabel(state, 7, 2, 100, 5, MODE_START);
    state.bestTime = 100;

    // The constructor has already made this call once; here it must clear a used state, including
    // the best time that resetSearch keeps.
    initialiseAll(state);

    EXPECT_EQ(state.labels[7][2].labelCount, 0U);
    EXPECT_EQ(state.bestTime, NO_TIME);
}

}  // namespace
}  // namespace jizdoplan
