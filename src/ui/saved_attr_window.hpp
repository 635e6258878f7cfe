#pragma once

#include <cstdint>

#include "ui/console.hpp"

namespace jizdoplan {

// What a pop-up keeps of its caller on entry: the text attribute and the window corners,
// nothing else. The pop-up draws in a window of its own and puts these back.
class SavedAttrAndWindow {
public:
    explicit SavedAttrAndWindow(const Console& console)
        : attr_(console.textAttr()),
          left_(console.windowLeft()),
          top_(console.windowTop()),
          right_(console.windowRight()),
          bottom_(console.windowBottom()) {}

    // The cursor goes to the window's top-left corner.
    void restoreWindow(Console& console) const { console.setWindow(left_, top_, right_, bottom_); }
    void restoreAttr(Console& console) const { console.setTextAttr(attr_); }

private:
    std::uint8_t attr_;
    int left_;
    int top_;
    int right_;
    int bottom_;
};

}  // namespace jizdoplan
