#pragma once

#include <string>
#include <vector>

namespace jizdoplan {

// One line of the request to enlarge the window, at its place on the terminal (0-based).
struct RequestLine {
    int column;
    int row;
    std::string text;  // code page 852, never wider than the terminal
};

// What a terminal of columns x rows shows instead of a screen of width x height that does
// not fit it: "Zvětšete prosím okno na W × H znaků.", its words wrapped to the terminal's
// width (a longer word cut there), each line centred, the lines in the middle rows; lines
// below the last row are left out.
std::vector<RequestLine> enlargeRequestLines(int width, int height, int columns, int rows);

}  // namespace jizdoplan
