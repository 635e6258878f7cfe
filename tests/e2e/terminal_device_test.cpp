// The console on a real terminal, seen through a terminal emulator: the test-only console
// demo runs in a pseudo-terminal.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/cp852.hpp"
#include "demo_screen.hpp"
#include "pty_terminal.hpp"
#include "support/screen_texts.hpp"
#include "support/scripted_device.hpp"
#include "support/temp_data_dir.hpp"
#include "ui/console.hpp"

namespace jizdoplan::e2e {
namespace {

const std::string DEMO = JIZDO_CONSOLE_DEMO;

// The ANSI number of each PC colour, as a terminal must show it.
constexpr int ANSI_OF_PC[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};

using fixtures::blanks;

// Every cell of the model against the terminal: the character, the background, and the
// foreground and blink where a character shows them.
std::string differencesFromModel(const PtyTerminal& terminal, const Screen& model) {
    std::ostringstream out;
    for (int y = 1; y <= model.height; ++y) {
        for (int x = 1; x <= model.width; ++x) {
            const Cell& expected = model.at(x, y);
            const TerminalCell shown = terminal.cell(x, y);
            std::string text;
            // A zero here means that the cell holds a code page 852 byte in ch; otherwise the cell
            // carries its Unicode character directly. For the second column of a wide character
            // the text stays empty.
            if (expected.unicode == 0) {
                appendUtf8(text, cp852ToUnicode(expected.ch));
            } else if (expected.unicode != WIDE_CHARACTER_TAIL) {
                appendUtf8(text, expected.unicode);
            }
            // The attribute byte holds the foreground in bits 0 to 3, the background in bits 4 to
            // 6 and blinking in bit 7. 0x1E is thus PC colour 14 on 1, which the table turns into
            // ANSI 11 on 4, bright yellow on blue.
            const int foreground = ANSI_OF_PC[expected.attr & 0x0F];
            const int background = ANSI_OF_PC[(expected.attr >> 4) & 0x07];
            const bool blink = (expected.attr & 0x80) != 0;
            // Only the missing text is checked in a second column; its colours are not compared.
            if (expected.unicode == WIDE_CHARACTER_TAIL) {
                if (!shown.text.empty()) {
                    out << "(" << x << "," << y << ") shows \"" << shown.text
                        << "\", the model the second column of a wide character\n";
                }
                continue;
            }
            // Bold is a difference even on a blank, because bright colours are expected as palette
            // numbers 8 to 15 here. The comparison therefore fits only a terminal type with at
            // least sixteen colours.
            if (shown.text != text || shown.background != background || shown.bold ||
                (text != " " && (shown.foreground != foreground || shown.blink != blink))) {
                out << "(" << x << "," << y << ") shows \"" << shown.text << "\" "
                    << shown.foreground << " on " << shown.background
                    << (shown.blink ? " blink" : "") << ", the model \"" << text << "\" "
                    << foreground << " on " << background << (blink ? " blink" : "") << "\n";
            }
        }
    }
    return out.str();
}

// Compares the modes as text, so that a failure names the flags that differ. It can be called
// after the program has ended, as the terminal object keeps its own side of the device open.
void expectTerminalGivenBack(const PtyTerminal& terminal) {
    EXPECT_EQ(modeDifferences(terminal.initialModes(), terminal.modes()), "");
    EXPECT_FALSE(terminal.altScreen()) << "still on the program's own screen";
    EXPECT_TRUE(terminal.cursorVisible());
}

// The same drawing is made twice, once in this process on a console over a scripted device and
// once by the demo program in the terminal; the first is the standard for the second.
TEST(TerminalScreen, ShowsTheModelsCellsAndColours) {
    ScriptedDevice device(80, 25);
    Console model(device);
    drawDemoScreen(model);

    PtyTerminal terminal({DEMO, "screen"});
    // The checks below look at the screen as read so far and read nothing more, so the text has to
    // be awaited first.
    ASSERT_TRUE(terminal.waitForText("poslední řádek")) << terminal.screenText();
    EXPECT_EQ(differencesFromModel(terminal, model.screen()), "");
    EXPECT_EQ(terminal.cursorColumn(), 5);
    EXPECT_EQ(terminal.cursorRow(), 20);
    // The row adds up to 80 columns, not characters: 14 up to the station's name, 6 for its three
    // wide characters, 9 for the rest, and 51 blanks. The second column of a wide character adds
    // no text.
    EXPECT_EQ(terminal.rowText(16), "Náměstí Míru, 東京駅, Ελλάδα…" + blanks(51));
    EXPECT_EQ(terminal.rowText(17), blanks(77) + "駅 ");
    EXPECT_EQ(terminal.rowText(19), "駅" + blanks(78));

    // Blue is blue, and yellow on blue is bright yellow on blue.
    const TerminalCell dialog = terminal.cell(13, 5);
    EXPECT_EQ(dialog.text, "Ž");
    EXPECT_EQ(dialog.foreground, 11);
    EXPECT_EQ(dialog.background, 4);
}

TEST(TerminalScreen, EachTerminalShowsTheColoursAsWellAsItCan) {
    // The expected cell lists its text, foreground, background, bold, blink and reverse, in this
    // order. Bright yellow, 11, becomes 3 with bold where there are eight colours, since the
    // bright half of the palette lies 8 above the plain one.
    struct Case {
        const char* term{};
        int column{}, row{};
        TerminalCell expected;
    } cases[] = {
        // Yellow on blue in the dialog's frame.
        {"xterm-256color", 13, 5, {"Ž", 11, 4, false, false, false}},
        {"xterm", 13, 5, {"Ž", 3, 4, true, false, false}},   // 8 colours: bright as bold
        {"vt100", 13, 5, {"Ž", -1, -1, true, false, true}},  // none: in reverse
        {"vt100", 1, 1, {"P", -1, -1, false, false, false}},
        // 8 colours: black on black is blank, dark grey on black light grey.
        {"xterm", 3, 10, {" ", 7, 0, false, false, false}},
        {"xterm", 26, 10, {"A", 7, 0, false, false, false}},
        {"xterm", 1, 12, {"B", 3, 1, true, true, false}},  // blinking yellow on red
    };
    for (const Case& c : cases) {
        PtyOptions options;
        options.term = c.term;
        PtyTerminal terminal({DEMO, "screen"}, options);
        ASSERT_TRUE(terminal.waitForText("poslední řádek")) << c.term << "\n"
                                                            << terminal.screenText();
        const TerminalCell shown = terminal.cell(c.column, c.row);
        // Each attribute is compared by itself, so that a failure tells which one the terminal
        // type got wrong.
        EXPECT_EQ(shown.text, c.expected.text) << c.term << " " << c.column << "," << c.row;
        EXPECT_EQ(shown.foreground, c.expected.foreground)
            << c.term << " " << c.column << "," << c.row;
        EXPECT_EQ(shown.background, c.expected.background)
            << c.term << " " << c.column << "," << c.row;
        EXPECT_EQ(shown.bold, c.expected.bold) << c.term << " " << c.column << "," << c.row;
        EXPECT_EQ(shown.blink, c.expected.blink) << c.term << " " << c.column << "," << c.row;
        EXPECT_EQ(shown.reverse, c.expected.reverse) << c.term << " " << c.column << "," << c.row;
    }
}

TEST(TerminalScreen, ALocaleWithoutTheCharactersGetsAsciiStandIns) {
    PtyOptions options;
    options.locale = "C";
    PtyTerminal terminal({DEMO, "screen"}, options);
    ASSERT_TRUE(terminal.waitForText("posledni radek")) << terminal.screenText();
    EXPECT_EQ(terminal.rowText(1), "Prilis zlutoucky kun upel dabelske ody" + blanks(42));
    // The substr offsets count bytes of UTF-8 and equal columns only because the whole row is
    // ASCII here. Offset 9 is column 10, and the frame's 41 characters reach to column 50.
    EXPECT_EQ(terminal.rowText(3).substr(9, 41), "+" + std::string(39, '-') + "+");
    EXPECT_EQ(terminal.rowText(4).substr(9, 1), "|");
    // What the code page lacks: "?" in each column, "." for the ellipsis.
    EXPECT_EQ(terminal.rowText(16), "Namesti Miru, ??????, ??????." + blanks(51));
    // Looks at every byte written, control sequences included, and not just at what stayed on the
    // screen. Without the cast a byte from 0x80 up could be negative, where char is signed, and
    // pass as less than 0x80.
    for (char byte : terminal.output()) {
        ASSERT_LT(static_cast<unsigned char>(byte), 0x80) << "a byte the locale has no use for";
    }
}

TEST(TerminalScreen, ALargerTerminalShowsTheScreenTopLeftWithBlanksAround) {
    PtyOptions options;
    options.columns = 100;
    options.rows = 30;
    PtyTerminal terminal({DEMO, "keys"}, options);
    // Holds when the last two rows of the 25 are in place and everything outside 80 by 25 is blank
    // in the terminal's default background. It is asked again as output arrives, so a half-drawn
    // screen only means waiting on.
    const auto screenInPlace = [&] {
        if (terminal.rowText(24).substr(77, 3) != "END" ||
            terminal.rowText(25).substr(0, 4) != "dole") {
            return false;
        }
        for (int row = 1; row <= terminal.rows(); ++row) {
            // Beside the screen, in rows 1 to 25, the margin starts at column 81; below it the
            // whole row belongs to the margin.
            for (int column = row <= 25 ? 81 : 1; column <= terminal.columns(); ++column) {
                const TerminalCell cell = terminal.cell(column, row);
                if (cell.text != " " || cell.background != -1) {
                    return false;
                }
            }
        }
        return true;
    };
    EXPECT_TRUE(terminal.waitFor(screenInPlace)) << terminal.screenText();
    // Still no smaller than 80 by 25, with a margin of ten columns and one row. Shrinking and then
    // growing makes the program place its screen anew each time.
    terminal.resize(90, 26);
    EXPECT_TRUE(terminal.waitFor(screenInPlace)) << terminal.screenText();
    terminal.resize(120, 40);
    EXPECT_TRUE(terminal.waitFor(screenInPlace)) << terminal.screenText();
}

TEST(TerminalScreen, ATooSmallTerminalAsksToBeEnlargedAndTheScreenComesBackWhole) {
    // The 20-column case is the one where the request has to wrap: its first line fills exactly 20
    // columns.
    struct Case {
        int columns, rows;
        std::vector<std::string> request;  // the rows it takes
    } cases[] = {
        {79, 25, {"Zvětšete prosím okno na 80 × 25 znaků."}},
        {70, 20, {"Zvětšete prosím okno na 80 × 25 znaků."}},
        {20, 10, {"Zvětšete prosím okno", "na 80 × 25 znaků."}},
    };
    for (const Case& c : cases) {
        PtyTerminal terminal({DEMO, "keys"});
        ASSERT_TRUE(terminal.waitForText("Klávesy:"));
        terminal.type("1");  // typed at the screen: kept
        terminal.resize(c.columns, c.rows);
        // The request must be there and the old screen gone. Asking only for the request would
        // also accept one written over the remains of the screen.
        const auto requestShown = [&] {
            const std::string text = terminal.screenText();
            for (const std::string& line : c.request) {
                if (text.find(line) == std::string::npos) {
                    return false;
                }
            }
            return text.find("Klávesy:") == std::string::npos;
        };
        EXPECT_TRUE(terminal.waitFor(requestShown)) << c.columns << "x" << c.rows << "\n"
                                                    << terminal.screenText();
        // Typed at the request: dropped. The request drawn anew for another size shows
        // that the program has been at the terminal since.
        terminal.type("23");
        // At 60 columns the request's 38 characters leave 22, so 11 blanks stand on each side, and
        // row 6 is the middle of 12. The exact row tells this request from the one drawn for the
        // earlier size.
        terminal.resize(60, 12);
        EXPECT_TRUE(terminal.waitFor([&] {
            return terminal.rowText(6) ==
                   blanks(11) + "Zvětšete prosím okno na 80 × 25 znaků." + blanks(11);
        })) << terminal.screenText();
        terminal.resize(80, 25);
        EXPECT_TRUE(terminal.waitFor([&] { return terminal.rowText(25).substr(0, 4) == "dole"; }))
            << terminal.screenText();
        EXPECT_EQ(terminal.rowText(1), "Klávesy:" + blanks(72));
        terminal.type("4");
        // 49 and 52 are the codes of 1 and 4. The 2 and 3 typed at the request would show as 50
        // and 51 between them.
        EXPECT_TRUE(terminal.waitFor([&] { return terminal.rowText(2) == "49 52 " + blanks(74); }))
            << terminal.screenText();
        EXPECT_EQ(terminal.rowText(24), blanks(77) + "END");
        EXPECT_FALSE(terminal.contains("Zvětšete"));
    }
}

// Refused before anything is drawn, with the modes as they were: the shell's stty prints
// the same before and after, and the report is all that the program writes.
TEST(TerminalStart, ATerminalThatCannotShowTheScreenIsRefusedAndLeftAsItWas) {
    const fixtures::TempDataDir terminfo;
    const std::filesystem::path source = terminfo.base() / "nocup.ti";
    // The stream is a temporary, closed at the end of this statement, so the description is
    // complete on disk when tic reads it. It has no cup entry, the capability for moving the
    // cursor to a given place.
    std::ofstream(source) << "nocup|a full-screen terminal but for cursor addressing,\n"
                             "\tam, cols#80, lines#24,\n"
                             "\tbel=^G, clear=\\E[H\\E[2J, cr=\\r, cud1=\\n, el=\\E[K, ind=\\n,\n"
                             "\tsmcup=\\E[?1049h, rmcup=\\E[?1049l,\n";
    ASSERT_EQ(std::system(("tic -o " + terminfo.base().string() + " " + source.string()).c_str()),
              0);
    // Each case reaches the refusal in its own way: a terminal type without the abilities, one
    // lacking cursor addressing only, one with no description, and one whose name holds an escape
    // sequence.
    struct Case {
        const char* term;
        std::vector<std::string> environment;
        const char* shown;  // as the report names it
    } cases[] = {
        {"dumb", {}, "dumb"},
        {"nocup", {"TERMINFO=" + terminfo.base().string()}, "nocup"},
        {"no-such-terminal", {}, "no-such-terminal"},
        // Never written raw: the report would clear the screen it is read on.
        {"no-such-\x1b[2J", {}, "no-such-\\x1B[2J"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.term);
        PtyOptions options;
        options.term = c.term;
        options.environment = c.environment;
        // The word after the command string becomes the shell's $0, so the program's path needs no
        // quoting inside the script. The program and both stty calls share one terminal, which
        // makes the two mode lines comparable.
        PtyTerminal terminal(
            {"/bin/sh", "-c", "stty -g; \"$0\" keys; echo \"status $?\"; stty -g", DEMO}, options);
        ASSERT_TRUE(terminal.waitForExit()) << "still running";
        std::vector<std::string> lines;
        std::istringstream output(terminal.output());
        for (std::string line; std::getline(output, line);) {
            lines.push_back(line);
        }
        // The four lines are the modes before, the report, the exit status and the modes after. A
        // fifth would mean that the program had written something besides its report.
        ASSERT_EQ(lines.size(), 4U) << terminal.output();
        // Searching backwards from position 0 can match only at the start, so this is a test for a
        // prefix.
        EXPECT_EQ(lines[1].rfind(std::string("terminál TERM=") + c.shown + " nelze použít", 0), 0U)
            << lines[1];
        // The terminal turns each newline into a carriage return and a newline, and getline
        // removes only the latter. 25 is ENOTTY on Linux.
        EXPECT_EQ(lines[2], "status 25\r");
        EXPECT_EQ(lines[3], lines[0]) << "the modes have changed";
    }
}

TEST(TerminalScreen, Mode259ObtainsTheRowsTheTerminalHas) {
    // The heights lie on both sides of each change: 42 rows still give mode 3 with 25, 43 give
    // mode 259 with all 43, and 60 stop at 50. With 24 rows mode 3 makes do with 24.
    struct Case {
        int terminalRows;
        std::string obtained;
        int rows;
    } cases[] = {
        {24, "mode 3 rows 24", 24},   {25, "mode 3 rows 25", 25},   {42, "mode 3 rows 25", 25},
        {43, "mode 259 rows 43", 43}, {50, "mode 259 rows 50", 50}, {60, "mode 259 rows 50", 50},
    };
    for (const Case& c : cases) {
        PtyOptions options;
        options.rows = c.terminalRows;
        PtyTerminal terminal({DEMO, "mode259"}, options);
        // The text is looked for in the last row of the obtained mode, not of the terminal: with
        // 60 rows it has to stand in row 50.
        EXPECT_TRUE(terminal.waitFor([&] {
            return terminal.rowText(c.rows).substr(0, 8) == "posledni";
        })) << c.terminalRows
            << "\n"
            << terminal.screenText();
        EXPECT_EQ(terminal.rowText(1).substr(0, c.obtained.size()), c.obtained);
        EXPECT_FALSE(terminal.contains("Zvětšete")) << c.terminalRows;

        // Back to mode 3: no row of the taller screen stays behind.
        terminal.type(" ");
        // The height that mode 3 is expected to have. In the cases with 24 and 25 rows nothing
        // lies below it, and the loop further down has no row to check.
        const int rows3 = c.terminalRows == 24 ? 24 : 25;
        EXPECT_TRUE(terminal.waitFor([&] {
            return terminal.rowText(rows3).substr(0, 8) == "posledni";
        })) << c.terminalRows
            << "\n"
            << terminal.screenText();
        for (int row = rows3 + 1; row <= c.terminalRows; ++row) {
            EXPECT_EQ(terminal.rowText(row), blanks(80)) << c.terminalRows << ": row " << row;
        }
    }
}

TEST(TerminalKeys, KeysArriveAsTheConsolesCodes) {
    // The input is either raw bytes, sent as they are, or a key that the emulator encodes for the
    // mode in force. The codes are the decimal numbers the demo prints, where a key without a
    // character gives 0 and a second number.
    struct Step {
        std::variant<std::string, Key> input;
        std::string codes;
    } steps[] = {
        {Key::ENTER, "13"},        {std::string("\x7f"), "8"}, {std::string("\b"), "8"},
        {Key::TAB, "9"},           {Key::ESCAPE, "27"},        {Key::UP, "0 72"},
        {Key::LEFT, "0 75"},       {Key::PAGE_DOWN, "0 81"},   {Key::DELETE, "0 83"},
        {Key::F1, "0 59"},         {Key::F12, "0 134"},        {std::string("ř"), "253"},
        {std::string("Ž"), "166"}, {std::string("€"), "254"},  {std::string("7,"), "55 44"},
    };
    PtyTerminal terminal({DEMO, "keys"});
    ASSERT_TRUE(terminal.waitForText("Klávesy:"));
    // Gathers the codes of all steps so far, so each check also confirms the earlier ones. The
    // demo shows them in one row of 80 columns; the present steps need 61, and further ones must
    // still fit.
    std::string echoed;
    for (const Step& step : steps) {
        if (const auto* bytes = std::get_if<std::string>(&step.input)) {
            terminal.type(*bytes);
        } else {
            terminal.press(std::get<Key>(step.input));
        }
        echoed += step.codes + " ";
        // One key at a time: each is echoed before the next is typed, so Esc stays alone.
        EXPECT_TRUE(terminal.waitFor([&] {
            return terminal.rowText(2).substr(0, echoed.size()) == echoed;
        })) << "after "
            << step.codes << ":\n"
            << terminal.screenText();
    }
}

TEST(TerminalKeys, AKeyWaitingTestLeavesTheKeyWaiting) {
    PtyTerminal terminal({DEMO, "busy"});
    ASSERT_TRUE(terminal.waitForText("busy"));
    terminal.type("x");
    terminal.press(Key::F1);
    // 120 is the letter x and 0 59 is F1, both typed while the program was busy. The two blanks at
    // the end belong to the check: they rule out a further code right after these.
    EXPECT_TRUE(terminal.waitFor([&] { return terminal.rowText(3).substr(0, 10) == "120 0 59  "; }))
        << terminal.screenText();
}

// One way for the program to end: the demo script to start, the text to wait for, the action that
// ends it, and a test of the resulting status. The strings are only pointed to, so they must
// outlive the case.
struct EndCase {
    const char* what;
    const char* script;
    const char* ready;  // on the screen once the program waits
    std::function<void(PtyTerminal&)> end;
    std::function<bool(const ExitStatus&)> status;
    const char* left;  // on the normal screen afterwards
};

TEST(TerminalExit, EveryEndGivesTheTerminalBack) {
    // These helpers return functions that run long after the helper has returned, so they capture
    // their argument by value; a reference to it would dangle.
    const auto type = [](const char* keys) { return [=](PtyTerminal& t) { t.type(keys); }; };
    const auto signal = [](int number) { return [=](PtyTerminal& t) { t.sendSignal(number); }; };
    const auto exitCode = [](int code) {
        return [=](const ExitStatus& s) { return s.exitedWith(code); };
    };
    const auto killedBy = [](int number) {
        return [=](const ExitStatus& s) { return s.killedBy(number); };
    };
    std::vector<EndCase> cases = {
        {"normal end", "keys", "Klávesy:", type("q"), exitCode(0), "Šťastnou cestu!"},
        {"Ctrl-C in a key read", "keys", "Klávesy:", type("\x03"), exitCode(255),
         "přerušeno klávesami Ctrl+C"},
        {"Ctrl-C while busy", "busy", "busy", type("\x03"), exitCode(255),
         "přerušeno klávesami Ctrl+C"},
        {"run-time error", "error", "chyba", type(" "), exitCode(106),
         "demo: invalid numeric format"},
        {"uncaught exception", "uncaught", "nezachyceno", type(" "), killedBy(SIGABRT),
         "demo: an exception nobody catches"},
        {"SIGTERM with the cursor hidden by the enlarge request", "keys", "Klávesy:",
         [](PtyTerminal& t) {
             t.resize(40, 10);
             // A failed ASSERT leaves only this function, not the test. The signal is then not
             // sent, and the test goes on to wait for the program's end.
             ASSERT_TRUE(t.waitForText("Zvětšete"));
             ASSERT_FALSE(t.cursorVisible());
             t.sendSignal(SIGTERM);
         },
         killedBy(SIGTERM), ""},
    };
    // Every signal whose default action ends a process: the program ends by it, as it
    // would without a terminal to give back.
    std::vector<int> endingSignals = {
        SIGHUP,  SIGQUIT, SIGILL,    SIGTRAP, SIGABRT, SIGBUS,  SIGFPE,
        SIGUSR1, SIGSEGV, SIGUSR2,   SIGPIPE, SIGALRM, SIGTERM, SIGSTKFLT,
        SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGIO,   SIGPWR,  SIGSYS,
    };
    // SIGRTMIN and SIGRTMAX are found at run time with glibc, which keeps some real-time signals
    // for itself, so the range is walked here instead of being listed.
    for (int number = SIGRTMIN; number <= SIGRTMAX; ++number) {
        endingSignals.push_back(number);
    }
    std::vector<std::string> names;
    names.reserve(endingSignals.size());
    for (int number : endingSignals) {
        names.push_back("signal " + std::to_string(number));
    }
    // A loop of its own, run once names is complete: the cases keep pointers into its strings, and
    // a string that moved as the vector grew could leave them dangling. The vector must stay
    // unchanged until the last case has run.
    for (std::size_t i = 0; i < endingSignals.size(); ++i) {
        cases.push_back({names[i].c_str(), "keys", "Klávesy:", signal(endingSignals[i]),
                         killedBy(endingSignals[i]), ""});
    }
    for (const EndCase& c : cases) {
        PtyTerminal terminal({DEMO, c.script});
        ASSERT_TRUE(terminal.waitForText(c.ready)) << c.what << "\n" << terminal.screenText();
        // Shows that the program had really taken the terminal over. Without this and the next
        // check, a program that never touched the terminal would pass as having given it back.
        EXPECT_TRUE(terminal.altScreen()) << c.what;
        EXPECT_NE(modeDifferences(terminal.initialModes(), terminal.modes()), "") << c.what;
        c.end(terminal);
        // Waiting for the end also reads the remaining output, so the checks below see the final
        // screen and modes.
        const std::optional<ExitStatus> status = terminal.waitForExit();
        ASSERT_TRUE(status) << c.what << ": still running";
        EXPECT_TRUE(c.status(*status)) << c.what << ": " << status->describe();
        // The helper's own messages do not name the case, so the trace adds it to them.
        SCOPED_TRACE(c.what);
        expectTerminalGivenBack(terminal);
        EXPECT_TRUE(terminal.contains(c.left)) << terminal.screenText();
    }
}

// As from nohup: a signal ignored at start does not end the program.
TEST(TerminalExit, ASignalIgnoredAtStartStaysIgnored) {
    // An empty trap makes the shell ignore both signals, and ignored signals stay ignored across
    // exec. The exec also gives the program the shell's process number, so the signals sent below
    // reach the program itself.
    PtyTerminal terminal({"/bin/sh", "-c", "trap '' HUP USR1; exec \"$0\" keys", DEMO});
    ASSERT_TRUE(terminal.waitForText("Klávesy:")) << terminal.screenText();
    terminal.sendSignal(SIGHUP);
    terminal.sendSignal(SIGUSR1);
    // The key goes in after both signals, and its echo, 55, shows that the program is still
    // reading and drawing, not merely still present.
    terminal.type("7");
    EXPECT_TRUE(terminal.waitFor([&] { return terminal.rowText(2).substr(0, 3) == "55 "; }))
        << terminal.screenText();
    terminal.type("q");
    const std::optional<ExitStatus> status = terminal.waitForExit();
    ASSERT_TRUE(status) << "still running";
    EXPECT_TRUE(status->exitedWith(0)) << status->describe();
}

TEST(TerminalExit, TheNormalEndLeavesTheLastScreenReadable) {
    // Both types must leave the same text on the screen; they differ in where the cursor ends. The
    // prompt comes right below the two printed rows in one case and in the last row in the other.
    struct Case {
        const char* term;
        int cursorRow;  // where the shell's prompt comes
    } cases[] = {
        {"xterm-256color", 3},  // back on the normal screen, the last screen printed on it
        {"vt100", 25},          // no screen of the program's own: the last one stays
    };
    for (const Case& c : cases) {
        PtyOptions options;
        options.term = c.term;
        PtyTerminal terminal({DEMO, "keys"}, options);
        ASSERT_TRUE(terminal.waitForText("Klávesy:")) << c.term;
        terminal.type("q");
        ASSERT_TRUE(terminal.waitForExit()) << c.term;
        EXPECT_EQ(terminal.rowText(1), "Šťastnou cestu!" + blanks(65)) << c.term;
        EXPECT_EQ(terminal.rowText(2), "Jizdoplan v 1.0" + blanks(65)) << c.term;
        // Checks the rest of the screen too, so that neither a remnant of an earlier screen nor a
        // stray line goes unnoticed.
        for (int row = 3; row <= terminal.rows(); ++row) {
            EXPECT_EQ(terminal.rowText(row), blanks(80)) << c.term << ": row " << row;
        }
        EXPECT_EQ(terminal.cursorRow(), c.cursorRow) << c.term;
    }
}

TEST(TerminalExit, WithoutATerminalItStopsWithAOneLineReport) {
    const PipedRun noInput = runWithoutTerminal({DEMO, "keys"});
    ASSERT_TRUE(noInput.status) << "still running";
    EXPECT_TRUE(noInput.status->exitedWith(ENOTTY)) << noInput.status->describe();
    // The output goes into a pipe, so its newline arrives without a carriage return, and comparing
    // the whole of it proves that no control sequence was written.
    EXPECT_EQ(noInput.output, "standardní vstup není terminál\n");

    // Here the input is a terminal and only standard output is not. The report can still be read
    // on the screen, so it must not come by standard output. The exec makes the status the
    // program's own.
    PtyTerminal noOutput({"/bin/sh", "-c", "exec " + DEMO + " keys >/dev/null"});
    const std::optional<ExitStatus> status = noOutput.waitForExit();
    ASSERT_TRUE(status) << "still running";
    EXPECT_TRUE(status->exitedWith(ENOTTY)) << status->describe();
    EXPECT_TRUE(noOutput.contains("standardní výstup není terminál")) << noOutput.screenText();
}

TEST(TerminalTones, TheNoticesBeepAndByte7RingTheBellAndTunesStaySilent) {
    PtyTerminal terminal({DEMO, "tones"});
    // Once this text is on the screen, everything written before it has been parsed as well, so
    // the bells rung up to then are counted.
    ASSERT_TRUE(terminal.waitForText("hotovo"));
    // An exact count: a tune that rang the bell as well would raise it above two, and a silent
    // notice would lower it.
    EXPECT_EQ(terminal.bells(), 2);
}

}  // namespace
}  // namespace jizdoplan::e2e
