#pragma once

#include <string>

namespace jizdoplan::e2e {

// The README's pictures of the program, as SVG: the query form filled in, and the route it
// gives listed below the form. Taken from the real program in a pseudo-terminal of 80 x 25
// on the bundled city; throws std::runtime_error when a screen does not come.
struct ScreenPictures {
    std::string form;
    std::string route;
};

ScreenPictures takeScreenPictures();

}  // namespace jizdoplan::e2e
