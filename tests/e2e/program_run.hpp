#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "pty_terminal.hpp"
#include "support/temp_data_dir.hpp"

namespace jizdoplan::e2e {

inline const std::string PROGRAM = JIZDO_PROGRAM;
inline const std::filesystem::path CITY = std::filesystem::path(JIZDO_SOURCE_DIR) / "data";

// From stop 1 to stop 5 along line 1 at 8:00: four legs, one page.
inline constexpr const char* QUERY = "1\r5\r1,5\r10\r8\r0\r";

// The built program in a pseudo-terminal, in a directory of the test's own with the bundled
// city and an empty results directory.
class ProgramRun : public ::testing::Test {
protected:
    ProgramRun() {
        for (const char* name : {"linky.txt", "interval.txt", "sourad.txt"}) {
            std::filesystem::copy_file(CITY / name, dir.dataFile(name));
        }
        std::filesystem::create_directory(dir.base() / "vysledky");
    }

    // Runs the program, through a shell command line when one is given ("$0" is the program).
    PtyTerminal start(const std::string& shellCommand = "") {
        PtyOptions options;
        options.workingDirectory = dir.base().string();
        if (shellCommand.empty()) {
            return PtyTerminal({PROGRAM}, options);
        }
        return PtyTerminal({"/bin/sh", "-c", shellCommand, PROGRAM}, options);
    }

    // Title, resolution 80 x 25, then the form is waiting.
    static void reachForm(PtyTerminal& terminal) {
        ASSERT_TRUE(terminal.waitForText("Jizdoplan verze 1.0")) << terminal.screenText();
        terminal.type("x");
        ASSERT_TRUE(terminal.waitForText("Vyberte rozlišení:")) << terminal.screenText();
        terminal.type("1");
        ASSERT_TRUE(terminal.waitForText("Nástupní zastávka:")) << terminal.screenText();
    }

    // The query, the listing and its key: the save question is waiting.
    static void reachSaveQuestion(PtyTerminal& terminal) {
        reachForm(terminal);
        terminal.type(QUERY);
        ASSERT_TRUE(terminal.waitForText("Celkový čas cesty:")) << terminal.screenText();
        terminal.type(" ");
        ASSERT_TRUE(terminal.waitForText("Zapsat tuto cesu do souboru? (A/N)")) << terminal.screenText();
    }

    std::filesystem::path results() const { return dir.base() / "vysledky" / "vysledky.txt"; }

    fixtures::TempDataDir dir;
};

}  // namespace jizdoplan::e2e
