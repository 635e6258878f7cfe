/*
 * Turns the emulated terminal's screen into an SVG text by reading its cells row by row. Each
 * cell's colours are first resolved to indexes of a fixed palette, with defaults and reverse video
 * settled there, so the drawing code sees only plain foreground and background numbers. The
 * picture is built in layers: a full black rectangle, then the other backgrounds, then the
 * characters. Neighbouring cells that look alike are merged into one element. The terminal is only
 * read, so the caller must have waited for the screen it wants.
 */
#include "svg_snapshot.hpp"

#include <sstream>

namespace jizdoplan::e2e {

namespace {
// A cell of 9 by 18 pixels fits a 15-pixel monospace font, whose box-drawing characters
// then meet their neighbours above and below.
constexpr int CELL_WIDTH = 9;
constexpr int CELL_HEIGHT = 18;
constexpr int BASELINE = 14;  // from the cell's top
constexpr int FONT_SIZE = 15;

// The sixteen colours in the terminal's (ANSI) numbering, as a PC text screen shows them.
constexpr const char* PALETTE[16] = {
    "#000000", "#aa0000", "#00aa00", "#aa5500", "#0000aa", "#aa00aa", "#00aaaa", "#aaaaaa",
    "#555555", "#ff5555", "#55ff55", "#ffff55", "#5555ff", "#ff55ff", "#55ffff", "#ffffff",
};
constexpr int DEFAULT_FOREGROUND = 7;
// Also the fill of the whole picture, which is why runs of this colour need no rectangle of their
// own.
constexpr int DEFAULT_BACKGROUND = 0;

struct CellColours {
    int foreground;
    int background;
};

// Both results are within 0 to 15 and so can index PALETTE unchecked: -1, and an index from 16 up,
// falls back to the default.
CellColours coloursOf(const TerminalCell& cell) {
    const auto paletteIndex = [](int colour, int fallback) {
        return colour >= 0 && colour < 16 ? colour : fallback;
    };
    CellColours colours{paletteIndex(cell.foreground, DEFAULT_FOREGROUND),
                        paletteIndex(cell.background, DEFAULT_BACKGROUND)};
    // The swap comes after the fallback, so a reversed cell in default colours becomes black on
    // light grey (0 on 7).
    if (cell.reverse) {
        std::swap(colours.foreground, colours.background);
    }
    return colours;
}

// Works byte by byte, which is sound for UTF-8, since the bytes of a multi-byte character are
// never equal to these ASCII signs. Quotes stay as they are, so the result suits an element's
// content, not an attribute's value.
void appendEscaped(std::string& out, std::string_view text) {
    for (char ch : text) {
        switch (ch) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            default:
                out += ch;
                break;
        }
    }
}

// One row's backgrounds: a rectangle for each run of cells of one colour other than black.
void drawBackgrounds(std::ostringstream& svg, const PtyTerminal& terminal, int row) {
    const int y = (row - 1) * CELL_HEIGHT;
    // The step is at the end of the body: the next run starts where this one stopped. Blue in
    // columns 10 to 12 gives column 10 and end 13, hence x 81 and width 27.
    for (int column = 1; column <= terminal.columns();) {
        const int background = coloursOf(terminal.cell(column, row)).background;
        int end = column + 1;
        while (end <= terminal.columns() &&
               coloursOf(terminal.cell(end, row)).background == background) {
            ++end;
        }
        if (background != DEFAULT_BACKGROUND) {
            svg << "<rect x=\"" << (column - 1) * CELL_WIDTH << "\" y=\"" << y << "\" width=\""
                << (end - column) * CELL_WIDTH << "\" height=\"" << CELL_HEIGHT << "\" fill=\""
                << PALETTE[background] << "\"/>\n";
        }
        column = end;
    }
}

// One row's characters: a text element for each run of non-blank cells of one colour and
// weight, every character placed at its own cell.
void drawCharacters(std::ostringstream& svg, const PtyTerminal& terminal, int row) {
    const int y = (row - 1) * CELL_HEIGHT + BASELINE;
    for (int column = 1; column <= terminal.columns();) {
        const TerminalCell first = terminal.cell(column, row);
        if (first.text == " ") {
            ++column;
            continue;
        }
        const int foreground = coloursOf(first).foreground;
        std::string xs;
        std::string text;
        // Starts again at the run's first cell, which always matches itself, so column moves on by
        // at least one and the outer loop ends.
        for (; column <= terminal.columns(); ++column) {
            const TerminalCell cell = terminal.cell(column, row);
            if (cell.text == " " || coloursOf(cell).foreground != foreground ||
                cell.bold != first.bold) {
                break;
            }
            if (!xs.empty()) {
                xs += ' ';
            }
            xs += std::to_string((column - 1) * CELL_WIDTH);
            appendEscaped(text, cell.text);
        }
        svg << "<text x=\"" << xs << "\" y=\"" << y << "\" fill=\"" << PALETTE[foreground] << "\""
            << (first.bold ? " font-weight=\"bold\"" : "") << ">" << text << "</text>\n";
    }
}
}  // namespace

std::string svgSnapshot(const PtyTerminal& terminal, std::string_view title) {
    const int width = terminal.columns() * CELL_WIDTH;
    const int height = terminal.rows() * CELL_HEIGHT;
    std::ostringstream svg;
    std::string escapedTitle;
    appendEscaped(escapedTitle, title);
    svg << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << width << "\" height=\"" << height
        << "\" viewBox=\"0 0 " << width << " " << height
        << "\" font-family=\"DejaVu Sans Mono, Menlo, Consolas, monospace\" font-size=\""
        << FONT_SIZE << "\">\n"
        << "<title>" << escapedTitle << "</title>\n"
        << "<rect width=\"100%\" height=\"100%\" fill=\"" << PALETTE[DEFAULT_BACKGROUND]
        << "\"/>\n";
    // SVG paints in document order, so all the backgrounds go before all the characters; otherwise
    // a row's rectangles could cover the parts of letters that reach down from the row above.
    for (int row = 1; row <= terminal.rows(); ++row) {
        drawBackgrounds(svg, terminal, row);
    }
    for (int row = 1; row <= terminal.rows(); ++row) {
        drawCharacters(svg, terminal, row);
    }
    svg << "</svg>\n";
    return svg.str();
}

}  // namespace jizdoplan::e2e
