/*
 * Gives the terminal tests a throwaway session directory, key sequences that walk the program to a
 * given screen, and checks of what that screen shows. A test fills the directory first, starts the
 * program in it, types keys and then compares cells or rows. The comparison helpers return text in
 * place of a verdict: an empty string means a match, anything else describes the differences, so
 * results can be joined with + and checked against "". Expected records come from the query tool
 * run on the same data and are converted from CP852 before being compared with the UTF-8 screen.
 */
#include "program_session.hpp"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "core/cp852.hpp"
#include "support/screen_texts.hpp"

namespace jizdoplan::e2e {

namespace {
const std::filesystem::path BUNDLED_DATA = JIZDO_BUNDLED_DATA;
const std::string PROGRAM = JIZDOPLAN;
const std::string QUERY_TOOL = JIZDOPLAN_QUERY;
// The stops' names are left out: a session has none unless addBundledNames or the test itself adds
// them.
constexpr const char* DATA_FILES[] = {"linky.txt", "interval.txt", "sourad.txt"};

std::string colourText(int colour) { return colour == ANY_COLOUR ? "any" : std::to_string(colour); }

// Only the wanted side may be ANY_COLOUR; the shown colour is compared as it is.
bool colourMatches(int wanted, int shown) { return wanted == ANY_COLOUR || wanted == shown; }
}  // namespace

SessionDir::SessionDir() {
    for (const char* name : DATA_FILES) {
        std::filesystem::copy_file(BUNDLED_DATA / name, dir_.dataFile(name));
    }
    // The directory starts empty, so a results file found later was put there by the test or by
    // the program.
    std::filesystem::create_directory(base() / "vysledky");
}

SessionDir::SessionDir(const std::filesystem::path& example) {
    // Without the recursive option only the files directly in the example would be copied, not its
    // subdirectories.
    std::filesystem::copy(example, base(), std::filesystem::copy_options::recursive);
}

void SessionDir::addBundledNames() const {
    // copy_file refuses to overwrite, so this throws if the session already has a names file.
    std::filesystem::copy_file(BUNDLED_DATA / "zastavky.txt", dir_.dataFile("zastavky.txt"));
}

void SessionDir::removeDataFile(const std::string& name) const {
    std::filesystem::remove(dir_.dataFile(name));
}

PtyOptions SessionDir::terminal(int columns, int rows) const {
    PtyOptions options;
    options.columns = columns;
    options.rows = rows;
    // The program opens its files by relative paths such as ./data/linky.txt, so this is what ties
    // it to the session.
    options.workingDirectory = base().string();
    return options;
}

std::string SessionDir::queryToolOutput(const std::vector<std::string>& queryLines) const {
    const std::filesystem::path queries = base() / "queries.txt";
    {
        // The inner block closes the stream, which flushes the queries to disk before the tool
        // reads them.
        std::ofstream file(queries, std::ios::binary);
        for (const std::string& line : queryLines) {
            file << line << '\n';
        }
    }
    const PipedRun run = runWithoutTerminal({QUERY_TOOL, base().string(), queries.string()});
    // Removed before the status is checked, so the queries do not stay behind in the session when
    // this throws.
    std::filesystem::remove(queries);
    if (!run.status || !run.status->exitedWith(0)) {
        throw std::runtime_error(
            "the query tool failed: " + (run.status ? run.status->describe() : "still running") +
            "\n" + run.output);
    }
    return run.output;  // nothing on standard error when it succeeds
}

std::vector<std::string> programCommand() { return {PROGRAM}; }

// Builds the keys that fill the form from a query line. An entry shorter than its field is ended
// with Enter; one that fills the field gets none, as the form moves on by itself. "3 45 1,2 10 8
// 15" becomes 3⏎45⏎1,2⏎10⏎8⏎15, with no Enter after the two-digit minute.
std::string formKeys(std::string_view queryLine) {
    // The most keys each field takes, in the order of the line.
    constexpr std::size_t FIELD_KEYS[] = {4, 4, 5, 3, 2, 2};
    std::istringstream entries{std::string(queryLine)};
    std::string keys;
    std::string entry;
    for (std::size_t field = 0; entries >> entry; ++field) {
        keys += entry;
        // The first test keeps the index within the array; entries past the sixth always get
        // Enter.
        if (field >= std::size(FIELD_KEYS) || entry.size() < FIELD_KEYS[field]) {
            keys += '\r';
        }
    }
    return keys;
}

// Each key is sent only once the screen that takes it has appeared. On a failed wait the terminal
// is left where it stopped, so the caller can print that screen.
bool reachForm(PtyTerminal& terminal, char rowsChoice) {
    if (!terminal.waitForText("Jizdoplan verze 1.0")) {
        return false;
    }
    terminal.type(" ");
    if (!terminal.waitForText("Vyberte rozlišení:")) {
        return false;
    }
    terminal.type(std::string(1, rowsChoice));
    return terminal.waitForText("Nástupní zastávka:");
}

std::vector<std::string> listingOf(std::string_view cp852Record) {
    // Two lines of the query and an empty line before; the hyphens and an empty line after.
    const std::vector<std::string> lines = utf8Lines(cp852Record);
    // Five lines are cut off below, so at least two must remain for the listing.
    if (lines.size() < 7) {
        throw std::invalid_argument("not a route record");
    }
    return {lines.begin() + 3, lines.end() - 2};
}

std::string fileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// A CR LF ends a line rather than separating two: "a\r\n\r\n" gives "a" and "", with no third
// entry. A last part without CR LF is kept as a line, and empty text gives none.
std::vector<std::string> utf8Lines(std::string_view cp852Text) {
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < cp852Text.size();) {
        const std::size_t end = cp852Text.find("\r\n", start);
        if (end == std::string_view::npos) {
            lines.push_back(cp852ToUtf8(cp852Text.substr(start)));
            break;
        }
        lines.push_back(cp852ToUtf8(cp852Text.substr(start, end - start)));
        start = end + 2;
    }
    return lines;
}

// Counts characters, not columns: 東京駅前 gives 4 though it fills eight columns. Padding computed
// from it is right only for text of one-column characters.
int cellCount(std::string_view utf8Text) {
    int count = 0;
    for (std::size_t pos = 0; pos < utf8Text.size(); ++count) {
        decodeUtf8(utf8Text, pos);
    }
    return count;
}

// Compares one character per column from the given cell on, so the text must hold no wide
// characters. Empty text checks nothing and matches.
std::string cellsDiffer(const PtyTerminal& terminal, int column, int row, std::string_view text,
                        int foreground, int background) {
    std::ostringstream out;
    int x = column;
    for (std::size_t pos = 0; pos < text.size(); ++x) {
        std::string expected;
        appendUtf8(expected, decodeUtf8(text, pos));
        const TerminalCell shown = terminal.cell(x, row);
        if (shown.text != expected || !colourMatches(foreground, shown.foreground) ||
            !colourMatches(background, shown.background)) {
            out << "(" << x << "," << row << ") shows \"" << shown.text << "\" " << shown.foreground
                << " on " << shown.background << ", expected \"" << expected << "\" "
                << colourText(foreground) << " on " << colourText(background) << "\n";
        }
    }
    return out.str();
}

std::string boxDiffers(const PtyTerminal& terminal, int left, int top,
                       const std::vector<std::string>& lines) {
    std::string problems;
    int row = top;
    for (const std::string& line : lines) {
        problems += cellsDiffer(terminal, left, row++, line, ANSI_YELLOW, ANSI_BLUE);
    }
    return problems;
}

// Both corners are included. The foreground is ignored, as it does not show on a blank.
std::string blankDiffers(const PtyTerminal& terminal, int left, int top, int right, int bottom,
                         int background) {
    std::ostringstream out;
    for (int row = top; row <= bottom; ++row) {
        for (int column = left; column <= right; ++column) {
            const TerminalCell shown = terminal.cell(column, row);
            if (shown.text != " " || shown.background != background) {
                out << "(" << column << "," << row << ") shows \"" << shown.text << "\" on "
                    << shown.background << ", expected a blank on " << background << "\n";
            }
        }
    }
    return out.str();
}

std::string rowsDiffer(const PtyTerminal& terminal, int firstRow,
                       const std::vector<std::string>& lines) {
    std::ostringstream out;
    int row = firstRow;
    for (const std::string& line : lines) {
        // Padding to the full width makes leftovers to the right of the line count as a
        // difference.
        const std::string expected = line + blanks(terminal.columns() - cellCount(line));
        if (terminal.rowText(row) != expected) {
            out << "row " << row << ": \"" << terminal.rowText(row) << "\"\n  expected \""
                << expected << "\"\n";
        }
        ++row;
    }
    return out.str();
}

std::string waitForMatch(PtyTerminal& terminal, const std::function<std::string()>& differences,
                         std::chrono::milliseconds deadline) {
    if (terminal.waitFor([&] { return differences().empty(); }, deadline)) {
        return {};
    }
    // The differences are worked out again after the deadline, so they belong to the screen
    // printed with them. The heading keeps the result non-empty even if the screen has matched in
    // the meantime.
    return differences() + "on the screen:\n" + terminal.screenText();
}

// The second cell of a wide character has empty text, so the result can hold fewer characters than
// cells.
std::string rowPart(const PtyTerminal& terminal, int row, int column, int cells) {
    std::string text;
    for (int x = column; x < column + cells; ++x) {
        text += terminal.cell(x, row).text;
    }
    return text;
}

// Meaningful only after the program has ended, since while it runs it may rightly hold its own
// modes and screen.
std::string terminalNotGivenBack(const PtyTerminal& terminal) {
    std::string problems = modeDifferences(terminal.initialModes(), terminal.modes());
    if (terminal.altScreen()) {
        problems += "still on the program's own screen; ";
    }
    if (!terminal.cursorVisible()) {
        problems += "the cursor is hidden; ";
    }
    return problems;
}

std::string normalEndDiffers(PtyTerminal& terminal) {
    // The farewell's tune plays for a second unless a key cuts it short.
    const std::optional<ExitStatus> status = terminal.waitForExit(std::chrono::seconds(20));
    if (!status) {
        return "still running\n" + terminal.screenText();
    }
    std::string problems = terminalNotGivenBack(terminal);
    if (!status->exitedWith(0)) {
        problems += status->describe() + "\n";
    }
    const std::string farewell[] = {"Jizdoplan v 1.0", "Vilem Zakos  01/2001"};
    for (int row = 1; row <= 2; ++row) {
        const std::string& line = farewell[row - 1];
        // The whole row is compared, so anything left beside the farewell is reported too.
        if (terminal.rowText(row) != line + blanks(terminal.columns() - cellCount(line))) {
            problems += "no farewell line \"" + line + "\" in row " + std::to_string(row) + "\n";
        }
    }
    return problems.empty() ? problems : problems + terminal.screenText();
}

}  // namespace jizdoplan::e2e
