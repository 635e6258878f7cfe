/*
 * Builds the message asking for a larger terminal and works out where each of its lines goes. The
 * sentence is composed in code page 852, wrapped at blanks to the terminal's width, then cut and
 * centred. One byte is one column there, so string sizes serve as widths throughout.
 */
#include "ui/enlarge_request.hpp"

#include <algorithm>

#include "core/cp852.hpp"

namespace jizdoplan {

namespace {

// (Named constants: clang 14 cannot evaluate these literals inside an expression.)
std::string requestText(int width, int height) {
    static constexpr auto ASK = "Zvětšete prosím okno na "_cp852;
    static constexpr auto BY = " × "_cp852;
    static constexpr auto CHARACTERS = " znaků."_cp852;
    std::string text(ASK);
    text += std::to_string(width);
    text += BY;
    text += std::to_string(height);
    text += CHARACTERS;
    return text;
}

// Greedy word wrap to lines of at most width characters; a longer word stays whole.
std::vector<std::string> wrapWords(const std::string& text, int width) {
    std::vector<std::string> lines;
    std::string line;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(' ', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        const std::string word = text.substr(start, end - start);
        // The 1 is the blank that would join the word to the line. At width 20, "Zvětšete prosím
        // okno" fills the line exactly and "na" opens the next.
        if (!line.empty() && static_cast<int>(line.size() + 1 + word.size()) > width) {
            lines.push_back(line);
            line.clear();
        }
        line += line.empty() ? word : " " + word;
        start = end + 1;
    }
    if (!line.empty()) {
        lines.push_back(line);
    }
    return lines;
}

}  // namespace

std::vector<RequestLine> enlargeRequestLines(int width, int height, int columns, int rows) {
    const std::vector<std::string> lines = wrapWords(requestText(width, height), columns);
    const int count = static_cast<int>(lines.size());
    // Two lines on 24 rows start at row 11. With too few rows the text starts at row 0, so its end
    // is what gets lost.
    const int top = rows > count ? (rows - count) / 2 : 0;
    std::vector<RequestLine> placed;
    for (int i = 0; i < count && top + i < rows; ++i) {
        const std::string& line = lines[static_cast<std::size_t>(i)];
        const int shown = std::min(static_cast<int>(line.size()), columns);
        placed.push_back(
            {(columns - shown) / 2, top + i, line.substr(0, static_cast<std::size_t>(shown))});
    }
    return placed;
}

}  // namespace jizdoplan
