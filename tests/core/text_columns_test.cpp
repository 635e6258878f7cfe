#include "core/text_columns.hpp"

#include <gtest/gtest.h>

namespace jizdoplan {
namespace {

TEST(TextColumns, WideCharactersTakeTwoColumnsAndAccentsNone) {
    EXPECT_EQ(textColumns(""), 0);
    EXPECT_EQ(textColumns("Náměstí"), 7);
    EXPECT_EQ(textColumns("東京駅"), 6);
    EXPECT_EQ(textColumns("Na\u030Amesti"), 7);  // a combining ring above the a
    EXPECT_EQ(textColumns("…"), 1);
    EXPECT_EQ(textColumns("A\xFF"), 2);  // a byte that is not UTF-8 takes one
}

TEST(TextColumns, FittingCutsWholeCharactersAndEndsWithAnEllipsis) {
    const struct {
        const char* text;
        int columns;
        const char* fitted;
    } cases[] = {
        {"Nemocnice", 9, "Nemocnice"},
        {"Nemocnice", 8, "Nemocni…"},
        {"Nemocnice", 1, "…"},
        {"Nemocnice", 0, ""},
        {"Žižkovo náměstí", 10, "Žižkovo n…"},
        {"東京駅前", 7, "東京駅…"},
        {"東京駅前", 6, "東京…"},         // the third would need columns 5 and 6 and leave no room
        {"Na\u030Ames", 3, "Na\u030A…"},  // the accent stays with its letter
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text + std::string(" in ") + std::to_string(c.columns));
        EXPECT_EQ(fitToColumns(c.text, c.columns), c.fitted);
        EXPECT_LE(textColumns(fitToColumns(c.text, c.columns)), c.columns);
    }
}

}  // namespace
}  // namespace jizdoplan
