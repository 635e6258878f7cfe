#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace jizdoplan {

// When the traveller can leave a state, and the minutes walked so far (both unsigned).
struct Label {
    std::uint16_t time = 0;
    std::uint16_t walked = 0;
};

// The non-dominated labels of one state, by increasing time and so by strictly decreasing
// walked minutes. A state rarely holds more than a few, so they live in place, where the
// dominance test of the search's inner loop finds them without following a pointer; a
// front that outgrows the place moves into storage that grows, until it is cleared.
class LabelFront {
public:
    std::span<const Label> labels() const {
        return spilled_ ? std::span<const Label>(overflow_)
                        : std::span<const Label>(inPlace_.data(), size_);
    }

    // The latest label, which has walked least; the front must not be empty.
    Label latest() const { return spilled_ ? overflow_.back() : inPlace_[size_ - 1]; }

    // Adds a label that no label of the front dominates and drops those it dominates.
    void insert(Label label);

    // Empties the front; the grown storage keeps its room.
    void clear() {
        size_ = 0;
        spilled_ = false;
        overflow_.clear();
    }

    void reserve(std::size_t labels) { overflow_.reserve(labels); }

private:
    static constexpr std::size_t IN_PLACE = 6;

    std::uint32_t size_ = 0;  // labels in place, while not spilled
    bool spilled_ = false;
    std::array<Label, IN_PLACE> inPlace_{};
    std::vector<Label> overflow_;
};

}  // namespace jizdoplan
