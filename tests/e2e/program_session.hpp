#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "pty_terminal.hpp"
#include "support/screen_texts.hpp"
#include "support/temp_data_dir.hpp"

namespace jizdoplan::e2e {

using namespace fixtures;  // the fixed screen texts and row helpers

// The console's colours as the terminal shows them (ANSI palette numbers).
inline constexpr int ANSI_BLACK = 0;
inline constexpr int ANSI_RED = 1;
inline constexpr int ANSI_BLUE = 4;
inline constexpr int ANSI_LIGHT_GREY = 7;
inline constexpr int ANSI_YELLOW = 11;
inline constexpr int ANSI_WHITE = 15;
inline constexpr int ANY_COLOUR = -100;  // a check that does not look at that colour

// A run of the real program in a directory of its own: the bundled city's data/ copied
// from the repository and an empty vysledky/.
class SessionDir {
public:
    SessionDir();
    // A copy of a whole directory made to run the program in, such as an installed example.
    explicit SessionDir(const std::filesystem::path& example);

    const std::filesystem::path& base() const { return dir_.base(); }
    std::filesystem::path resultsFile() const { return base() / "vysledky" / "vysledky.txt"; }
    void removeDataFile(const std::string& name) const;
    // The bundled city's stop names, data/zastavky.txt, copied in as well.
    void addBundledNames() const;

    // A terminal of that size that starts the program in this directory.
    PtyOptions terminal(int columns, int rows) const;

    // What the query tool prints for these query lines ("9 30 1,5 10 7 30") on this
    // directory's network: the records saving them appends, in code page 852.
    std::string queryToolOutput(const std::vector<std::string>& queryLines) const;

private:
    fixtures::TempDataDir dir_;
};

// The program's command line.
std::vector<std::string> programCommand();

// The keys that type a query line ("9 30 1,5 10 7 30") into the form: each entry ended by
// Enter, except one that fills its field, which ends without.
std::string formKeys(std::string_view queryLine);

// Takes the program from its start to the empty query form: a key for the title, then the
// choice of rows ('1' or '2'). False when a screen did not come.
bool reachForm(PtyTerminal& terminal, char rowsChoice);

// The listing of a route as the screen shows it below the form (the header, the legs, the
// empty line, the total), from a record of the results file.
std::vector<std::string> listingOf(std::string_view cp852Record);

std::string fileBytes(const std::filesystem::path& path);

// Text in code page 852 whose lines end CR LF, as UTF-8 lines without their ends.
std::vector<std::string> utf8Lines(std::string_view cp852Text);

// How many cells a UTF-8 text takes: one for each character.
int cellCount(std::string_view utf8Text);

// Where the cells from (column, row) on differ from the UTF-8 text in the given colours, as
// a message; empty when they match. Each character of the text is one cell.
std::string cellsDiffer(const PtyTerminal& terminal, int column, int row, std::string_view text,
                        int foreground, int background);

// Where a dialog box (yellow on blue) from (left, top) differs from its lines.
std::string boxDiffers(const PtyTerminal& terminal, int left, int top,
                       const std::vector<std::string>& lines);

// Where the block of cells from (left, top) to (right, bottom) has another background or
// a character that is not a blank; empty when it is all blank on that background.
std::string blankDiffers(const PtyTerminal& terminal, int left, int top, int right, int bottom,
                         int background);

// Where the rows from firstRow on differ from the lines (each padded with blanks to the
// terminal's width); empty when they match.
std::string rowsDiffer(const PtyTerminal& terminal, int firstRow,
                       const std::vector<std::string>& lines);

// Waits until the check reports no differences; then empty, otherwise its last report and
// the screen. The terminal may show a screen half painted, so a test waits for all that it
// then looks at, not for one part of it.
std::string waitForMatch(PtyTerminal& terminal, const std::function<std::string()>& differences,
                         std::chrono::milliseconds deadline = DEADLINE);

// The row's text from the column on, the given number of cells.
std::string rowPart(const PtyTerminal& terminal, int row, int column, int cells);

// The terminal as the program found it: modes, the normal screen, the cursor shown.
std::string terminalNotGivenBack(const PtyTerminal& terminal);

// Waits for the program to end after the continue prompt's "N": what differs from the
// normal end (exit code 0, the terminal given back, the farewell's two lines on top of the
// normal screen); empty when it ended so.
std::string normalEndDiffers(PtyTerminal& terminal);

}  // namespace jizdoplan::e2e
