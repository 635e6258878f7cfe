/*
 * Checks readQueryLine, which turns a typed line into a Query, and readEntries, which does the
 * same for a chosen list of fields and gives their separate values. Both answer with a LineRefusal
 * when the line cannot be taken, naming the field, the entry as typed and the reason. The first
 * tests use stop numbers; the later ones pass a StopFinder and its StopNames, so that a stop can
 * also be given by a name in quotes.
 */
#include "core/query_line.hpp"

#include <gtest/gtest.h>

namespace jizdoplan {
namespace {

TEST(QueryLine, TakesTheKeysAsTheFormDoes) {
    // The hour and minute entries end up as one departure in minutes after midnight: 7 30 gives 7
    // * 60 + 30 = 450, and 23 59 gives 1439. A second separator in the speed is passed over, so
    // "1,2,5" reads as 1.25. Blanks, tabs and a carriage return around the entries do not count.
    struct Case {
        const char* line{};
        Query query;
    } cases[] = {
        {"1 19 1,5 10 7 30", {1, 19, 1.5, 10, 450}},
        {"0060 07 0.8 999 23 59", {60, 7, 0.8, 999, 1439}},
        {"  3\t7 29,99 0 0 0 \r", {3, 7, 29.0 + 9 / 10.0 + 9 / 100.0, 0, 0}},
        {"5 5 1,2,5 0 08 05", {5, 5, 1.25, 0, 485}},
    };
    for (const Case& c : cases) {
        const auto parsed = readQueryLine(c.line);
        ASSERT_TRUE(std::holds_alternative<Query>(parsed)) << c.line;
        const Query& query = std::get<Query>(parsed);
        EXPECT_EQ(query.origin, c.query.origin) << c.line;
        EXPECT_EQ(query.destination, c.query.destination) << c.line;
        // The decimals are summed in floating point, so the speed is compared with a tolerance.
        EXPECT_NEAR(query.walkSpeed, c.query.walkSpeed, 1e-12) << c.line;
        EXPECT_EQ(query.walkAllowance, c.query.walkAllowance) << c.line;
        EXPECT_EQ(query.departure, c.query.departure) << c.line;
    }
}

TEST(QueryLine, NamesTheFirstFieldTheFormRefuses) {
    // A wrong number of entries belongs to no single field, so the refusal names "line" and
    // carries the whole text. Otherwise the first bad field from the left is named, even if a
    // later one is bad as well.
    struct Case {
        const char* line;
        const char* field;
        const char* entry;
    } cases[] = {
        {"0 19 1,5 10 7 30", "origin", "0"},
        {"1 61 1,5 10 7 30", "destination", "61"},
        {"12345 1 1,5 10 7 30", "origin", "12345"},
        {"0 12345 1,5 10 7 30", "origin", "0"},  // in the order of entry
        {"1 2 30 10 7 30", "speed", "30"},
        {"1 2 ,5 10 7 30", "speed", ",5"},
        {"1 2 0,0 10 7 30", "speed", "0,0"},
        {"1 2 1,5 1000 7 30", "allowance", "1000"},
        {"1 2 1,5 10 24 0", "hour", "24"},
        {"1 2 1,5 10 7 60", "minute", "60"},
        {"1 2 1,5 10 7 x", "minute", "x"},
        {"1 2 1,5 10 7", "line", "1 2 1,5 10 7"},
        {"1 2 1,5 10 7 30 0", "line", "1 2 1,5 10 7 30 0"},
        {"1 2 1,5 a 7 30", "allowance", "a"},
    };
    for (const Case& c : cases) {
        const auto parsed = readQueryLine(c.line);
        ASSERT_TRUE(std::holds_alternative<LineRefusal>(parsed)) << c.line;
        EXPECT_EQ(std::get<LineRefusal>(parsed).field, c.field) << c.line;
        EXPECT_EQ(std::get<LineRefusal>(parsed).entry, c.entry) << c.line;
    }
}

TEST(QueryLine, TakesTheStopsOfTheNetworkInForce) {
    const auto parsed = readQueryLine("1234 9999 1,5 10 7 30", 9999);
    ASSERT_TRUE(std::holds_alternative<Query>(parsed));
    EXPECT_EQ(std::get<Query>(parsed).origin, 1234);
    EXPECT_EQ(std::get<Query>(parsed).destination, 9999);

    // The origin sits exactly at the limit and passes, so the refusal has to come from the
    // destination, one above it.
    const auto refused = readQueryLine("1234 1235 1,5 10 7 30", 1234);
    ASSERT_TRUE(std::holds_alternative<LineRefusal>(refused));
    EXPECT_EQ(std::get<LineRefusal>(refused).field, "destination");
    EXPECT_EQ(std::get<LineRefusal>(refused).reason, "musí být 1 až 1234");
    // Without the last argument the limit is lower: 61 is already refused.
    EXPECT_EQ(std::get<LineRefusal>(readQueryLine("61 1 1,5 10 7 30")).field, "origin");

    // The list has no destination, so the second entry of the line is read as the speed.
    constexpr QueryField REACH[] = {ORIGIN, WALK_SPEED, WALK_ALLOWANCE, HOUR, MINUTE};
    const auto reach = readEntries("2000 1,5 10 7 30", REACH, 2000);
    ASSERT_FALSE(std::holds_alternative<LineRefusal>(reach));
    EXPECT_EQ(std::get<std::uint16_t>(std::get<0>(reach)[0]), 2000);
}

TEST(QueryLine, ReadsTheEntriesOfChosenFields) {
    constexpr QueryField REACH[] = {ORIGIN, WALK_SPEED, WALK_ALLOWANCE, HOUR, MINUTE};
    const auto read = readEntries("9 1,5 10 7 30", REACH);
    ASSERT_FALSE(std::holds_alternative<LineRefusal>(read));
    // The values are taken by index, as the first alternative of the result. They follow the order
    // of REACH, with the speed held as a double and the hour and minute left apart.
    const auto& values = std::get<0>(read);
    EXPECT_EQ(std::get<std::uint16_t>(values[0]), 9);
    EXPECT_EQ(std::get<double>(values[1]), 1.5);
    EXPECT_EQ(std::get<std::uint16_t>(values[4]), 30);

    // Passes the first four fields of REACH, without the minute, so the five entries are one too
    // many.
    const auto refused = readEntries("9 1,5 10 7 30", {REACH, 4});
    ASSERT_TRUE(std::holds_alternative<LineRefusal>(refused));
    // The reason names what is expected, in order.
    EXPECT_EQ(std::get<LineRefusal>(refused).reason,
              "počet údajů je 5, má být 4 (nástupní zastávka, rychlost chůze, nejdelší chůze, "
              "hodina nástupu)");
    EXPECT_EQ(std::get<LineRefusal>(readEntries("9 1,5 10 24 30", REACH)).field, "hour");
}

}  // namespace
}  // namespace jizdoplan

namespace jizdoplan {
namespace {

// A town's names: the square split into two stops, one name that begins several.
StopNames namedTown() {
    // Stops 3 and 12 share one name, which therefore cannot pick either. Bory and Borská pole both
    // begin with "bor".
    StopNames names;
    names.name(3, "Náměstí Republiky");
    names.name(5, "Bory");
    names.name(6, "Borská pole");
    names.name(12, "Náměstí Republiky");
    names.name(20, "Hlavní nádraží");
    // Seven stops, 30 to 36, are more than the five that a refusal lists by name.
    for (int stop = 30; stop < 37; ++stop) {
        names.name(stop, "Ulice " + std::to_string(stop));
    }
    return names;
}

TEST(QueryLine, TakesTheStopsByTheirNamesInQuotes) {
    const StopNames names = namedTown();
    const StopFinder finder(names, 60);
    // Holds pointers to both objects, which must stay alive while lines are read with it.
    const NamedStops named{&finder, &names};
    // Case, accents and blanks next to the quotes make no difference, and a name can stand beside
    // a number in the same line.
    const struct {
        const char* line;
        std::uint16_t origin;
        std::uint16_t destination;
    } cases[] = {
        {"\"Bory\" \"Hlavní nádraží\" 1,5 10 7 30", 5, 20},  // exactly so named
        {"\"hl nad\" 5 1,5 10 7 30", 20, 5},                 // the one stop the search finds
        {"\"ULICE 33\"\t\"bory\" 1,5 10 7 30", 33, 5},       // "bory" equals Bory only
        {"3 \"  borská  \" 1,5 10 7 30", 3, 6},
    };
    for (const auto& c : cases) {
        const auto parsed = readQueryLine(c.line, 60, named);
        ASSERT_TRUE(std::holds_alternative<Query>(parsed)) << c.line;
        EXPECT_EQ(std::get<Query>(parsed).origin, c.origin) << c.line;
        EXPECT_EQ(std::get<Query>(parsed).destination, c.destination) << c.line;
        // The departure shows that a quoted name with a blank inside is still one entry; otherwise
        // the later fields would shift.
        EXPECT_EQ(std::get<Query>(parsed).departure, 7 * 60 + 30) << c.line;
    }
}

TEST(QueryLine, RefusesANameOfNoStopOrOfSeveralWithTheCandidates) {
    const StopNames names = namedTown();
    const StopFinder finder(names, 60);
    const NamedStops named{&finder, &names};
    // The entry is reported without its quotes when a stop name was read, but with them when the
    // quote is left open or stands in the speed field. An open quote is reported ahead of a wrong
    // count, as in the row ending in "x, which also has a seventh entry.
    const struct {
        const char* line;
        const char* field;
        const char* entry;
        const char* reason;
    } cases[] = {
        {"\"Kostel\" 5 1,5 10 7 30", "origin", "Kostel", "žádná zastávka se tak nejmenuje"},
        {"5 \"Náměstí Republiky\" 1,5 10 7 30", "destination", "Náměstí Republiky",
         "jménu odpovídá více zastávek (2): 3 Náměstí Republiky, 12 Náměstí Republiky"},
        {"\"bor\" 5 1,5 10 7 30", "origin", "bor",
         "jménu odpovídá více zastávek (2): 5 Bory, 6 Borská pole"},
        {"\"ulice\" 5 1,5 10 7 30", "origin", "ulice",
         "jménu odpovídá více zastávek (7): 30 Ulice 30, 31 Ulice 31, 32 Ulice 32, 33 Ulice 33, "
         "34 Ulice 34 a další"},
        // A quote left open takes the rest of the line as the entry.
        {"5 \"Bory 1,5 10 7 30", "destination", "\"Bory 1,5 10 7 30",
         "uvozovky jména zastávky nejsou uzavřeny"},
        {"1 2 1,5 10 7 30 \"x", "line", "1 2 1,5 10 7 30 \"x",
         "uvozovky jména zastávky nejsou uzavřeny"},
        // A name in another field is a key that the field does not take.
        {"5 6 \"Bory\" 10 7 30", "speed", "\"Bory\"", "bere jen číslice, čárku a tečku"},
    };
    for (const auto& c : cases) {
        const auto parsed = readQueryLine(c.line, 60, named);
        ASSERT_TRUE(std::holds_alternative<LineRefusal>(parsed)) << c.line;
        const LineRefusal& refusal = std::get<LineRefusal>(parsed);
        EXPECT_EQ(refusal.field, c.field) << c.line;
        EXPECT_EQ(refusal.entry, c.entry) << c.line;
        EXPECT_EQ(refusal.reason, c.reason) << c.line;
    }
}

// Without names a quote is no more than it was: the words split at the blanks.
TEST(QueryLine, TakesNoQuotedNameWithoutNames) {
    const StopNames none;
    const StopFinder finder(none, 60);
    // Having no finder and having a finder over an empty set of names must give the same result.
    for (const NamedStops named : {NamedStops{}, NamedStops{&finder, &none}}) {
        // The blank inside the quotes splits the name in two, which makes seven entries instead of
        // six.
        const auto parsed = readQueryLine("\"Hlavní nádraží\" 5 1,5 10 7 30", 60, named);
        ASSERT_TRUE(std::holds_alternative<LineRefusal>(parsed));
        EXPECT_EQ(std::get<LineRefusal>(parsed).field, "line");
        EXPECT_TRUE(std::get<LineRefusal>(parsed).reason.starts_with("počet údajů je 7, má být 6"));
        // With no blank inside, the count is right, and the quote itself is refused as a key that
        // is not a digit.
        const auto quoted = readQueryLine("\"5\" 5 1,5 10 7 30", 60, named);
        ASSERT_TRUE(std::holds_alternative<LineRefusal>(quoted));
        EXPECT_EQ(std::get<LineRefusal>(quoted).reason, "bere jen číslice");
    }
}

}  // namespace
}  // namespace jizdoplan
