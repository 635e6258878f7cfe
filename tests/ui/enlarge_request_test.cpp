#include "ui/enlarge_request.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/cp852.hpp"

namespace jizdoplan {
namespace {

struct ShownLine {
    int column;
    int row;
    std::string utf8;
};

TEST(EnlargeRequest, WrapsToTheTerminalAndStandsInItsMiddle) {
    struct Case {
        int width, height, columns, rows;
        std::vector<ShownLine> lines;
    } cases[] = {
        {80, 25, 79, 25, {{20, 12, "Zvětšete prosím okno na 80 × 25 znaků."}}},
        {80, 24, 100, 20, {{31, 9, "Zvětšete prosím okno na 80 × 24 znaků."}}},
        {80, 25, 38, 1, {{0, 0, "Zvětšete prosím okno na 80 × 25 znaků."}}},  // just fits
        {255, 100, 200, 60, {{80, 29, "Zvětšete prosím okno na 255 × 100 znaků."}}},
        {80, 25, 20, 10, {{0, 4, "Zvětšete prosím okno"}, {1, 5, "na 80 × 25 znaků."}}},
        // More lines than rows: from the top, as many as there are rows.
        {80, 25, 10, 3, {{1, 0, "Zvětšete"}, {2, 1, "prosím"}, {0, 2, "okno na 80"}}},
        {80, 25, 5, 2, {{0, 0, "Zvětš"}, {0, 1, "prosí"}}},  // a longer word cut
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.columns) + "x" + std::to_string(c.rows));
        const std::vector<RequestLine> lines =
            enlargeRequestLines(c.width, c.height, c.columns, c.rows);
        ASSERT_EQ(lines.size(), c.lines.size());
        for (std::size_t i = 0; i < lines.size(); ++i) {
            std::string utf8;
            for (char ch : lines[i].text) {
                appendUtf8(utf8, cp852ToUnicode(static_cast<std::uint8_t>(ch)));
            }
            EXPECT_EQ(utf8, c.lines[i].utf8) << i;
            EXPECT_EQ(lines[i].column, c.lines[i].column) << i;
            EXPECT_EQ(lines[i].row, c.lines[i].row) << i;
        }
    }
}

}  // namespace
}  // namespace jizdoplan
