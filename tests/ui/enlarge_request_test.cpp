#include "ui/enlarge_request.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/cp852.hpp"

namespace jizdoplan {
namespace {

// A line as "column,row: text" (UTF-8), so that a case reads as the terminal shows it.
std::vector<std::string> shown(const std::vector<RequestLine>& lines) {
    std::vector<std::string> out;
    out.reserve(lines.size());
    for (const RequestLine& line : lines) {
        out.push_back(std::to_string(line.column) + "," + std::to_string(line.row) + ": " +
                      cp852ToUtf8(line.text));
    }
    return out;
}

TEST(EnlargeRequest, WrapsToTheTerminalAndStandsInItsMiddle) {
    struct Case {
        int width, height, columns, rows;
        std::vector<std::string> lines;
    } cases[] = {
        {80, 25, 79, 25, {"20,12: Zvětšete prosím okno na 80 × 25 znaků."}},
        {80, 24, 100, 20, {"31,9: Zvětšete prosím okno na 80 × 24 znaků."}},
        {80, 25, 38, 1, {"0,0: Zvětšete prosím okno na 80 × 25 znaků."}},  // just fits
        {255, 100, 200, 60, {"80,29: Zvětšete prosím okno na 255 × 100 znaků."}},
        {80, 25, 20, 10, {"0,4: Zvětšete prosím okno", "1,5: na 80 × 25 znaků."}},
        // More lines than rows: from the top, as many as there are rows.
        {80, 25, 10, 3, {"1,0: Zvětšete", "2,1: prosím", "0,2: okno na 80"}},
        {80, 25, 5, 2, {"0,0: Zvětš", "0,1: prosí"}},  // a longer word cut
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.columns) + "x" + std::to_string(c.rows));
        EXPECT_EQ(shown(enlargeRequestLines(c.width, c.height, c.columns, c.rows)), c.lines);
    }
}

}  // namespace
}  // namespace jizdoplan
