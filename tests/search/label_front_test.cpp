#include "search/label_front.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace jizdoplan {
namespace {

bool beats(const Label& a, const Label& b) { return a.time <= b.time && a.walked <= b.walked; }

// The labels of `all` that no other beats, by increasing time.
std::vector<std::pair<int, int>> paretoFront(const std::vector<Label>& all) {
    std::vector<std::pair<int, int>> front;
    for (std::size_t i = 0; i < all.size(); ++i) {
        bool beaten = false;
        for (std::size_t j = 0; j < all.size(); ++j) {
            beaten = beaten || (j != i && beats(all[j], all[i]));
        }
        if (!beaten) {
            front.emplace_back(all[i].time, all[i].walked);
        }
    }
    std::sort(front.begin(), front.end());
    return front;
}

std::vector<std::pair<int, int>> contents(const LabelFront& front) {
    std::vector<std::pair<int, int>> labels;
    for (const Label& label : front.labels()) {
        labels.emplace_back(label.time, label.walked);
    }
    return labels;
}

// Fronts small enough to stay in place and large enough to move out, each built by the
// search's rule (only undominated labels are inserted), then cleared and built again.
TEST(LabelFront, HoldsExactlyTheLabelsNoOtherBeats) {
    std::mt19937 rng(23);
    LabelFront front;
    for (int round = 0; round < 300; ++round) {
        front.clear();
        // Walked minutes that mostly fall as times rise make long fronts; independent ones
        // short fronts.
        const bool falling = round % 2 == 0;
        std::uniform_int_distribution<int> value(0, 100);
        std::uniform_int_distribution<int> noise(0, 8);
        std::vector<Label> inserted;
        for (int k = 0; k < 60; ++k) {
            const int time = value(rng);
            const int walked = falling ? 100 - time + noise(rng) : value(rng);
            const Label label{static_cast<std::uint16_t>(time), static_cast<std::uint16_t>(walked)};
            if (std::none_of(inserted.begin(), inserted.end(),
                             [&](const Label& old) { return beats(old, label); })) {
                front.insert(label);
                inserted.push_back(label);
                ASSERT_EQ(contents(front), paretoFront(inserted))
                    << "round " << round << ", label " << k;
            }
        }
    }
}

}  // namespace
}  // namespace jizdoplan
