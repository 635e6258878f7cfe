#pragma once

#include <string>
#include <vector>

namespace jizdoplan::fixtures {

// The program's fixed screens as a terminal shows them (UTF-8), for the headless and the
// end-to-end tests to compare whole rows with.

inline std::string blanks(int n) {
    return std::string(static_cast<std::size_t>(n > 0 ? n : 0), ' ');
}

inline std::string repeated(const std::string& piece, int n) {
    std::string text;
    for (int i = 0; i < n; ++i) {
        text += piece;
    }
    return text;
}

// The title box, 46 cells by 9 rows.
inline const std::vector<std::string> TITLE_BOX = {
    "╔" + repeated("═", 44) + "╗",
    "║" + blanks(44) + "║",
    "║           Jizdoplan verze 1.0              ║",
    "║    Naprogramováno v Programovadlu v 7.0    ║",
    "║" + blanks(44) + "║",
    "║    Zápočtový program pro první semestr     ║",
    "║        studia OPL obor informatika         ║",
    "║" + blanks(44) + "║",
    "╚" + repeated("═", 44) + "╝",
};

// The resolution dialog, 51 cells by 9 rows.
inline const std::vector<std::string> RESOLUTION_BOX = {
    blanks(51),
    "                Vyberte rozlišení:                 ",
    blanks(51),
    "                1)  80 sl. / 25 ř.                 ",
    " (Větší písmo, zobrazí se najednou méně informací) ",
    blanks(51),
    "                2)  80 sl. / 50 ř.                 ",
    "           (Menší písmo, je hůře vidět)            ",
    blanks(51),
};

// The continue prompt, 37 cells by 3 rows.
inline const std::vector<std::string> CONTINUE_PROMPT = {
    blanks(37),
    "  Pokračovat dalším hledáním? (A/N)  ",
    blanks(37),
};

// The query form on 80 columns with its fields empty, rows 1 to 5.
inline const std::vector<std::string> EMPTY_FORM = {
    "┌" + repeated("─", 78) + "┐",
    "│ Nástupní zastávka: " + blanks(18) + "Výstupní zastávka: " + blanks(21) + "│",
    "│ Vaše rychlost chůze:        m/s      Čas nástupu:    :    hodin." + blanks(13) + "│",
    "│ Maximálně jste ochoten jít pěšky     minut." + blanks(34) + "│",
    "└" + repeated("─", 78) + "┘",
};

}  // namespace jizdoplan::fixtures
