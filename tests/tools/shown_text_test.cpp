#include "tools/import/shown_text.hpp"

#include <gtest/gtest.h>

namespace jizdoplan {
namespace {

TEST(ShownText, ControlCharactersBecomeBlanks) {
    EXPECT_EQ(shownText("a\tb\x1B[31mc\x7F"
                        "d\xC2\x9B"
                        "e\xC2\xA0"
                        "f"),
              "a b [31mc d e\xC2\xA0"
              "f");  // C0, DEL and C1 go; a no-break space stays
}

TEST(ShownText, NamesAreCutToWholeCharactersAndTrimmed) {
    const struct {
        const char* name;
        std::size_t limit;
        const char* cut;
    } cases[] = {
        {"  Hlavní nádraží  ", 30, "Hlavní nádraží"},
        {"Hlavní nádraží", 6, "Hlavní"},
        {"Hlavní nádraží", 7, "Hlavní"},  // the blank the cut leaves at the end goes
        {"三宮・花時計前", 3, "三宮・"},  // three characters of three bytes each
        {"\t\n", 30, ""},                 // nothing but control characters: no name
        {"", 30, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cutName(c.name, c.limit), c.cut) << c.name << " " << c.limit;
    }
}

}  // namespace
}  // namespace jizdoplan
