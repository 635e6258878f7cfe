#include "search/label_front.hpp"

#include <algorithm>
#include <iterator>

namespace jizdoplan {

namespace {

// In a front [begin, end), where the new label goes and the run it dominates: the labels
// from the first not earlier than it while they have walked at least as much. Every label
// before that point is earlier and has walked more, since the new one is undominated.
template <typename Iterator>
std::pair<Iterator, Iterator> dominatedRun(Iterator begin, Iterator end, Label label) {
    const Iterator first = std::lower_bound(
        begin, end, label.time, [](const Label& l, std::uint16_t t) { return l.time < t; });
    Iterator last = first;
    while (last != end && last->walked >= label.walked) {
        ++last;
    }
    return {first, last};
}

}  // namespace

void LabelFront::insert(Label label) {
    if (!spilled_) {
        Label* const begin = inPlace_.data();
        Label* const end = begin + size_;
        const auto [first, last] = dominatedRun(begin, end, label);
        if (first != last) {
            *first = label;
            const Label* const kept = std::move(last, end, first + 1);
            size_ = static_cast<std::uint32_t>(kept - begin);
            return;
        }
        if (size_ < IN_PLACE) {
            std::move_backward(first, end, end + 1);
            *first = label;
            ++size_;
            return;
        }
        overflow_.assign(begin, end);
        spilled_ = true;
    }
    const auto [first, last] = dominatedRun(overflow_.begin(), overflow_.end(), label);
    if (first == last) {
        overflow_.insert(first, label);
    } else {
        *first = label;
        overflow_.erase(std::next(first), last);
    }
}

}  // namespace jizdoplan
