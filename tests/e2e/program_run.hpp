#pragma once

#include <string>

#include "program_session.hpp"

namespace jizdoplan::e2e {

// From stop 1 to stop 5 along line 1 at 8:00: four legs, one page.
inline const std::string QUERY = "1 5 1,5 10 8 0";

// The program on an 80 x 25 terminal in the session's directory, through a shell command
// line when one is given ("$0" is the program).
inline PtyTerminal startProgram(const SessionDir& dir, const std::string& shellCommand = "") {
    if (shellCommand.empty()) {
        return PtyTerminal(programCommand(), dir.terminal(80, 25));
    }
    return PtyTerminal({"/bin/sh", "-c", shellCommand, programCommand().front()},
                       dir.terminal(80, 25));
}

// The form, QUERY, its listing and the key after it: the save question is waiting.
inline bool reachSaveQuestion(PtyTerminal& terminal) {
    if (!reachForm(terminal, '1')) {
        return false;
    }
    terminal.type(formKeys(QUERY));
    if (!terminal.waitForText("Celkový čas cesty:")) {
        return false;
    }
    terminal.type(" ");
    return terminal.waitForText("Zapsat tuto cesu do souboru? (A/N)");
}

}  // namespace jizdoplan::e2e
