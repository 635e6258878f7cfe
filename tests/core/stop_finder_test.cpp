#include "core/stop_finder.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/cp852.hpp"

namespace jizdoplan {
namespace {

TEST(SearchKey, KeepsTheWordsInSmallLettersWithoutDiacritics) {
    const struct {
        std::string text;
        std::string key;
    } cases[] = {
        {"Náměstí Republiky", "namesti republiky"},
        {"ŽLUŤOUČKÝ KŮŇ ÚPĚL ĎÁBELSKÉ ÓDY", "zlutoucky kun upel dabelske ody"},
        {"Řečkovice, Šťáva", "reckovice stava"},
        {"  Hl.  nádr. / západ–sever ", "hl nadr zapad sever"},  // punctuation separates
        {"Sídliště 2", "sidliste 2"},
        {"Straße Œuvre Ærø", "strasse oeuvre aero"},
        {"Ło´dź Ötztal", "lo dz otztal"},        // an acute accent alone separates, Ł is l
        {"Ne\xCC\x81mecka\xCC\x81", "nemecka"},  // combining accents are dropped
        {"東京 駅", "東京 駅"},
        {"A\xFF"
         "B",
         "a b"},  // a byte that is no UTF-8
        {"", ""},
        {" . ", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(searchKey(c.text), c.key) << c.text;
    }
}

TEST(NameLetter, IsALetterOfTheCodePageWithOrWithoutDiacritics) {
    for (const std::string letters : {"aZ", "áčďéěíňóřšťúůýž", "ÁČĎÉĚÍŇÓŘŠŤÚŮÝŽ", "äöüßłĺľŕő"}) {
        for (const char byte : utf8ToCp852(letters)) {
            EXPECT_TRUE(isNameLetter(static_cast<std::uint8_t>(byte))) << letters;
        }
    }
    for (const std::string others : {"09 .,-", "×÷§°─┌■"}) {
        for (const char byte : utf8ToCp852(others)) {
            EXPECT_FALSE(isNameLetter(static_cast<std::uint8_t>(byte))) << others;
        }
    }
    EXPECT_FALSE(isNameLetter(0));
    EXPECT_FALSE(isNameLetter(8));
    EXPECT_FALSE(isNameLetter(13));
    EXPECT_FALSE(isNameLetter(27));
}

// A town's names: the square split into two stops by the import, names that begin alike.
StopNames townNames() {
    StopNames names;
    names.name(3, "Náměstí Republiky");
    names.name(5, "Hlavní nádraží");
    names.name(7, "Náměstí");
    names.name(8, "Pod Náměstím");
    names.name(12, "Náměstí Republiky");
    names.name(20, "Republiky");
    names.name(21, "Na Rybníčku");
    names.name(40, "Nádražní");
    names.name(99, "Beyond the network");
    return names;
}

TEST(StopFinder, FindsByWordStartsInTheOrderEqualBeginsRestByNumber) {
    const StopNames names = townNames();
    const StopFinder finder(names, 60);
    const struct {
        std::string text;
        std::vector<std::uint16_t> stops;
    } cases[] = {
        // Case and diacritics do not count.
        {"nam rep", {3, 12}},
        {"Nám Rep", {3, 12}},
        {"NAM REP", {3, 12}},
        {"náměstí republiky", {3, 12}},  // equal: both stops of the split name
        {"hl nad", {5}},
        // Each word begins a word, in any order; only the order in the name makes "begins".
        {"rep nam", {3, 12}},
        {"rep", {20, 3, 12}},  // equal, then the names where it begins a later word
        // Equal, then begins, then the rest, by number within each.
        {"namesti", {7, 3, 12, 8}},
        {"nam", {3, 7, 12, 8}},
        {"na", {3, 7, 12, 21, 40, 5, 8}},
        {"nad", {40, 5}},
        // A word must begin a word, not stand inside one.
        {"amesti", {}},
        {"nam x", {}},
        {"republikyx", {}},
        {"Na Rybníčku!", {21}},  // punctuation in the text separates words as in the names
        // A text without a word matches every named stop of the network, by number.
        {"", {3, 5, 7, 8, 12, 20, 21, 40}},
        {" - ", {3, 5, 7, 8, 12, 20, 21, 40}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(finder.find(c.text), c.stops) << "\"" << c.text << "\"";
    }
}

TEST(StopFinder, KnowsTheStopsNamedExactly) {
    const StopNames names = townNames();
    const StopFinder finder(names, 60);
    EXPECT_EQ(finder.namedExactly("Náměstí Republiky"), (std::vector<std::uint16_t>{3, 12}));
    EXPECT_EQ(finder.namedExactly("Náměstí"), (std::vector<std::uint16_t>{7}));
    EXPECT_TRUE(finder.namedExactly("náměstí").empty());
    EXPECT_TRUE(finder.namedExactly("Beyond the network").empty());
    EXPECT_FALSE(finder.empty());
    EXPECT_TRUE(StopFinder(StopNames(), 60).empty());
    EXPECT_TRUE(StopFinder().find("a").empty());
}

TEST(MatchOfKeys, GroupsAsTheListShowsThem) {
    const struct {
        const char* name;
        const char* text;
        NameMatch match;
    } cases[] = {
        {"namesti republiky", "namesti republiky", NameMatch::equal},
        {"namesti republiky", "namesti", NameMatch::begins},
        {"namesti republiky", "n r", NameMatch::begins},
        {"namesti republiky", "namesti republiky x", NameMatch::none},
        {"namesti republiky", "r n", NameMatch::words},
        {"namesti republiky", "r", NameMatch::words},
        {"namesti", "namesti namesti", NameMatch::words},  // both begin its one word
        {"a b", "a a", NameMatch::words},
        {"namesti", "", NameMatch::begins},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(matchOfKeys(c.name, c.text), c.match) << c.name << " / " << c.text;
    }
}

}  // namespace
}  // namespace jizdoplan
