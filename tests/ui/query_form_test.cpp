#include "ui/query_form.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "core/cp852.hpp"
#include "snapshot_device.hpp"

namespace jizdoplan {
namespace {

using namespace std::string_literals;

constexpr std::uint8_t NORMAL = 0x07;
constexpr std::uint8_t FIELD_ATTR = 0x17;

// Input windows in the order of entry: first column, row, width.
struct FieldWindow {
    int column;
    int row;
    int width;
};
constexpr FieldWindow WINDOWS[6] = {{22, 2, 5}, {59, 2, 5}, {24, 3, 7},
                                    {36, 4, 4}, {53, 3, 3}, {57, 3, 3}};

// The start of each field's notice, in the order of entry.
const std::string NOTICE_STARTS[6] = {"Číslo zastávky",     "Číslo zastávky", "Rychlost chůze",
                                      "Čas maximální doby", "Hodina",         "Minuty"};

struct FormRun {
    explicit FormRun(int rows = 25) : device(80, rows), console(device), rows(rows) {}

    void run(const std::string& keys) {
        device.type(keys);
        enterQuery(console, query, names, highestStop);
    }

    // The screens shown while a notice waited for its key: the row of H div 2 is not blank.
    std::vector<const Screen*> noticeScreens() const {
        std::vector<const Screen*> screens;
        for (const Screen& screen : device.snapshots()) {
            if (rowText(screen, rows / 2) != blanks(80)) {
                screens.push_back(&screen);
            }
        }
        return screens;
    }

    SnapshotDevice device;
    Console console;
    int rows;
    Query query;
    StopNames names;
    std::uint16_t highestStop = HIGHEST_STOP;
};

std::string cellsOf(const Screen& screen, const FieldWindow& window) {
    std::string text;
    for (int x = window.column; x < window.column + window.width; ++x) {
        appendUtf8(text, cp852ToUnicode(screen.at(x, window.row).ch));
    }
    return text;
}

TEST(QueryForm, DrawsTheFrameAndTakesTheFieldsInTheirOrderAndPlaces) {
    for (const int rows : {25, 50}) {
        SCOPED_TRACE(rows);
        FormRun form(rows);
        form.console.gotoXY(1, 10);
        form.console.writeText("left over");
        // A letter first in the boarding stop raises its notice before the form goes on.
        form.run("x1\r2\r3\r4\r2359");

        EXPECT_EQ(form.query.origin, 1);
        EXPECT_EQ(form.query.destination, 2);
        EXPECT_EQ(form.query.walkSpeed, 3.0);
        EXPECT_EQ(form.query.walkAllowance, 4);
        EXPECT_EQ(form.query.departure, 23 * 60 + 59);

        const Screen& screen = form.console.screen();
        EXPECT_EQ(rowText(screen, 1), "┌" + repeated("─", 78) + "┐");
        EXPECT_EQ(rowText(screen, 2), "│ Nástupní zastávka: 1    " + blanks(13) +
                                          "Výstupní zastávka: 2    " + blanks(16) + "│");
        EXPECT_EQ(rowText(screen, 3), "│ Vaše rychlost chůze: 3      m/s" + blanks(6) +
                                          "Čas nástupu: 23 :59  hodin." + blanks(13) + "│");
        EXPECT_EQ(rowText(screen, 4),
                  "│ Maximálně jste ochoten jít pěšky 4   minut." + blanks(34) + "│");
        EXPECT_EQ(rowText(screen, 5), "└" + repeated("─", 78) + "┘");
        EXPECT_EQ(rowAttrs(screen, 1), attrRuns({{NORMAL, 80}}));
        EXPECT_EQ(
            rowAttrs(screen, 2),
            attrRuns({{NORMAL, 21}, {FIELD_ATTR, 5}, {NORMAL, 32}, {FIELD_ATTR, 5}, {NORMAL, 17}}));
        EXPECT_EQ(rowAttrs(screen, 3), attrRuns({{NORMAL, 23},
                                                 {FIELD_ATTR, 7},
                                                 {NORMAL, 22},
                                                 {FIELD_ATTR, 3},
                                                 {NORMAL, 1},
                                                 {FIELD_ATTR, 3},
                                                 {NORMAL, 21}}));
        EXPECT_EQ(rowAttrs(screen, 4), attrRuns({{NORMAL, 35}, {FIELD_ATTR, 4}, {NORMAL, 41}}));
        EXPECT_EQ(rowAttrs(screen, 5), attrRuns({{NORMAL, 80}}));
        for (int y = 6; y <= rows; ++y) {
            EXPECT_EQ(rowText(screen, y), blanks(80)) << y;
        }

        // The first field turns blue before its first key, the others not yet.
        const Screen& first = form.device.snapshots().front();
        EXPECT_EQ(rowAttrs(first, 2), attrRuns({{NORMAL, 21}, {FIELD_ATTR, 5}, {NORMAL, 54}}));
        EXPECT_EQ(rowAttrs(first, 3), attrRuns({{NORMAL, 80}}));

        const auto notices = form.noticeScreens();
        ASSERT_EQ(notices.size(), 1U);
        EXPECT_EQ(
            rowText(*notices[0], rows / 2),
            blanks(11) + "Číslo zastávky může být jen přirozené číslo od 1 do 60!" + blanks(14));

        // Below the form: the window for the rest of the query, black background.
        EXPECT_EQ(form.console.windowLeft(), 1);
        EXPECT_EQ(form.console.windowTop(), 6);
        EXPECT_EQ(form.console.windowRight(), 80);
        EXPECT_EQ(form.console.windowBottom(), rows);
        EXPECT_EQ(form.console.textAttr(), NORMAL);
        EXPECT_EQ(form.device.keysLeft(), 0U);
    }
}

// The stop fields hold four keys: a network of up to 9999 stops is entered in the very form
// of today, its notice naming its highest stop.
TEST(QueryForm, TakesTheFourDigitStopsOfALargerNetworkInTheSameLayout) {
    for (const int rows : {24, 25}) {
        SCOPED_TRACE(rows);
        FormRun form(rows);
        form.highestStop = 9999;
        form.names.name(1234, "Pošta");
        // Stop 0 is refused; four digits fill a field, with no Enter after them.
        form.run("0\r123499991\r4\r2359");

        EXPECT_EQ(form.query.origin, 1234);
        EXPECT_EQ(form.query.destination, 9999);
        EXPECT_EQ(form.query.walkSpeed, 1.0);
        EXPECT_EQ(form.query.walkAllowance, 4);
        EXPECT_EQ(form.query.departure, 23 * 60 + 59);

        const Screen& screen = form.console.screen();
        EXPECT_EQ(rowText(screen, 1), "┌" + repeated("─", 78) + "┐");
        EXPECT_EQ(rowText(screen, 2), "│ Nástupní zastávka: 1234  Pošta" + blanks(7) +
                                          "Výstupní zastávka: 9999 " + blanks(16) + "│");
        EXPECT_EQ(rowText(screen, 3), "│ Vaše rychlost chůze: 1      m/s" + blanks(6) +
                                          "Čas nástupu: 23 :59  hodin." + blanks(13) + "│");
        EXPECT_EQ(rowText(screen, 4),
                  "│ Maximálně jste ochoten jít pěšky 4   minut." + blanks(34) + "│");
        EXPECT_EQ(rowText(screen, 5), "└" + repeated("─", 78) + "┘");
        EXPECT_EQ(
            rowAttrs(screen, 2),
            attrRuns({{NORMAL, 21}, {FIELD_ATTR, 5}, {NORMAL, 32}, {FIELD_ATTR, 5}, {NORMAL, 17}}));
        EXPECT_EQ(form.console.windowTop(), 6);
        EXPECT_EQ(form.console.windowBottom(), rows);

        const auto notices = form.noticeScreens();
        ASSERT_EQ(notices.size(), 1U);
        EXPECT_EQ(
            rowText(*notices[0], rows / 2),
            blanks(10) + "Číslo zastávky může být jen přirozené číslo od 1 do 9999!" + blanks(13));
        EXPECT_EQ(form.device.keysLeft(), 0U);
    }
}

// Stops beyond the network's are refused, whatever the four keys hold.
TEST(QueryForm, RefusesTheStopsBeyondTheNetwork) {
    FormRun form;
    form.highestStop = 1234;
    form.run("123561\r12341\r4\r2359");
    EXPECT_EQ(form.query.origin, 61);
    EXPECT_EQ(form.query.destination, 1234);
    const auto notices = form.noticeScreens();
    ASSERT_EQ(notices.size(), 1U);
    EXPECT_NE(rowText(*notices[0], 12).find("od 1 do 1234!"), std::string::npos);
    EXPECT_EQ(form.device.keysLeft(), 0U);
}

// Valid entries for every field; a case replaces one of them.
const std::string DEFAULT_KEYS[6] = {"1\r", "2\r", "1\r", "5\r", "0\r", "0\r"};

double fieldValue(const Query& query, int field) {
    switch (field) {
        case 0:
            return query.origin;
        case 1:
            return query.destination;
        case 2:
            return query.walkSpeed;
        case 3:
            return query.walkAllowance;
        default:
            return query.departure;  // hour and minute: the other one is 0
    }
}

// A name stands one blank after its stop's field, up to one blank before the alighting
// stop's label or the frame: 11 columns for the boarding stop, 14 for the alighting one.
TEST(QueryForm, ShowsTheNamesOfTheStopsAfterTheirFieldsCutToTheRoomInside) {
    const struct {
        const char* what;
        std::string origin;
        std::string destination;
        std::string row;
    } cases[] = {
        {"fitting", "Pošta", "Nádraží",
         "│ Nástupní zastávka: 1     Pošta" + blanks(7) + "Výstupní zastávka: 2     Nádraží" +
             blanks(8) + "│"},
        {"filling the room exactly", "Horní Mlýny", "Dolní náměstí.",
         "│ Nástupní zastávka: 1     Horní Mlýny Výstupní zastávka: 2     Dolní náměstí. │"},
        {"cut short", "Masarykovo náměstí", "Nemocnice U Lesa, vchod B",
         "│ Nástupní zastávka: 1     Masarykovo… Výstupní zastávka: 2     Nemocnice U L… │"},
        // Wide characters take two columns each; one that would need the ellipsis's column
        // leaves it blank.
        {"wide", "東京駅", "東京駅前広場の北口",
         "│ Nástupní zastávka: 1     東京駅" + blanks(6) +
             "Výstupní zastávka: 2     東京駅前広場… " + " │"},
        {"unnamed", "", "",
         "│ Nástupní zastávka: 1    " + blanks(13) + "Výstupní zastávka: 2    " + blanks(16) + "│"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FormRun form;
        if (!c.origin.empty()) {
            form.names.name(1, c.origin);
            form.names.name(2, c.destination);
        }
        form.names.name(3, "Jiná");  // named, but not asked for
        form.run("1\r2\r3\r4\r2359");
        const Screen& screen = form.console.screen();
        EXPECT_EQ(rowText(screen, 2), c.row);
        // The names in the colours of the labels; the fields blue as ever.
        EXPECT_EQ(
            rowAttrs(screen, 2),
            attrRuns({{NORMAL, 21}, {FIELD_ATTR, 5}, {NORMAL, 32}, {FIELD_ATTR, 5}, {NORMAL, 17}}));
        EXPECT_EQ(rowText(screen, 3), "│ Vaše rychlost chůze: 3      m/s" + blanks(6) +
                                          "Čas nástupu: 23 :59  hodin." + blanks(13) + "│");
        EXPECT_EQ(form.console.windowTop(), 6);
    }
}

// The name comes once the stop is accepted: not while it is typed, nor for a refused entry.
TEST(QueryForm, ShowsANameOnlyOnceItsStopIsAccepted) {
    FormRun form;
    form.names.name(6, "Šestka");
    form.names.name(60, "Zahrádky");
    form.run("61\r6\r60\r3\r4\r2359");
    int whileTyped = 0;
    for (const Screen& screen : form.device.snapshots()) {
        const std::string row = rowText(screen, 2);
        const bool named6 = row.find("Šestka") != std::string::npos;
        const bool named60 = row.find("Zahrádky") != std::string::npos;
        if (screen.cursorY == 2 && screen.cursorX >= 22 && screen.cursorX <= 26) {
            ++whileTyped;
            EXPECT_FALSE(named6 || named60) << row;
        }
        if (screen.cursorY == 2 && screen.cursorX >= 59 && screen.cursorX <= 63) {
            ++whileTyped;
            EXPECT_TRUE(named6 && !named60) << row;
        }
    }
    EXPECT_GT(whileTyped, 0);
    EXPECT_EQ(rowText(form.console.screen(), 2), "│ Nástupní zastávka: 6     Šestka" + blanks(6) +
                                                     "Výstupní zastávka: 60    Zahrádky" +
                                                     blanks(7) + "│");
}

TEST(QueryForm, ChecksEveryKeyAndEveryEntry) {
    struct Case {
        int field;
        std::string keys;
        double value;
        // The field's cells while each notice was shown.
        std::vector<std::string> echoes;
    } cases[] = {
        {0, "0060", 60, {}},  // a full field needs no Enter
        {0, "7\r", 7, {}},
        {0, "0\r7\r", 7, {"0    "}},
        {0, "61\r7\r", 7, {"61   "}},  // the key that closed the notice starts the next attempt
        {0, "99997\r", 7, {"9999 "}},
        {0, "\r7\r", 7, {"     "}},   // Enter first
        {0, "1\b7\r", 7, {"1    "}},  // Backspace is no editing key
        {0,
         "1\x1b"
         "7\r",
         7,
         {"1←   "}},
        {0, "1a7\r", 7, {"1a   "}},
        {0, " 7\r", 7, {"     "}},
        {0, "\0H7\r"s, 7, {"     ", "H    "}},  // an arrow key: 0, then its scan code
        {0,
         "\0"
         "1\r"s,
         1,
         {"     "}},  // Alt-N: the scan code is the digit 1
        {1, "0\r5\r", 5, {"0    "}},
        {1, "61\r5\r", 5, {"61   "}},
        {2, "12,5\r", 12.5, {}},
        {2, "1.25\r", 1.25, {}},
        {2, "1,2,5", 1.25, {}},
        {2, "5,\r", 5, {}},
        {2, "0,05\r", 0.05, {}},
        {2, "29,99", 29.99, {}},
        {2, "\r2\r", 2, {"       "}},
        {2, ",5\r1\r", 1, {",5     "}},
        {2, "0\r1\r", 1, {"0      "}},
        {2, "0,0\r1\r", 1, {"0,0    "}},
        {2, "30\r1\r", 1, {"30     "}},
        {2, "1-1\r", 1, {"1-     "}},
        {3, "0\r", 0, {}},
        {3, "999", 999, {}},
        {3, "\r12\r", 12, {"    "}},
        {4, "24\r7\r", 7 * 60, {"24 ", "   "}},  // full at 24: the Enter starts a new attempt
        {4, "07", 7 * 60, {}},
        {4, "23", 23 * 60, {}},
        {5, "6059", 59, {"60 "}},
        {5, "\r5\r", 5, {"   "}},
        {5, "5x5\r", 5, {"5x "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("field " + std::to_string(c.field) + " keys " + c.keys);
        FormRun form;
        std::string keys;
        for (int field = 0; field < 6; ++field) {
            keys += field == c.field ? c.keys : DEFAULT_KEYS[field];
        }
        form.run(keys);

        EXPECT_DOUBLE_EQ(fieldValue(form.query, c.field), c.value);
        EXPECT_EQ(form.device.tonesOf(500), static_cast<int>(c.echoes.size()));
        const auto notices = form.noticeScreens();
        ASSERT_EQ(notices.size(), c.echoes.size());
        for (std::size_t i = 0; i < notices.size(); ++i) {
            EXPECT_NE(rowText(*notices[i], 12).find(NOTICE_STARTS[c.field]), std::string::npos);
            EXPECT_EQ(cellsOf(*notices[i], WINDOWS[c.field]), c.echoes[i]) << i;
        }
        EXPECT_EQ(form.device.keysLeft(), 0U);
    }
}

TEST(WalkSpeedValue, DividesTheDecimalsByEToTheKTimesLn10) {
    // e^(k ln 10) is not exactly 10^k: the walking times depend on the very value.
    const double tenth = std::exp(std::log(10.0));
    const double hundredth = std::exp(2 * std::log(10.0));
    EXPECT_EQ(walkSpeedValue("0,05"), 5 / hundredth);
    EXPECT_NE(walkSpeedValue("0,05"), 0.05);
    EXPECT_EQ(walkSpeedValue("1,2.5"),
              1 + 2 / tenth + 5 / hundredth);  // a second separator changes nothing
    EXPECT_EQ(walkSpeedValue("29,99"), 29 + 9 / tenth + 9 / hundredth);
}

TEST(WholeNumberValue, AccumulatesInUnsigned16Bits) {
    EXPECT_EQ(wholeNumberValue("0060"), 60);
    EXPECT_EQ(wholeNumberValue("65535"), 65535);
    EXPECT_EQ(wholeNumberValue("65536"), 0);
    EXPECT_EQ(wholeNumberValue("70000"), 70000 - 65536);
}

// The query tool reads an entry given whole by the same rules: what readEntry accepts, the
// form takes without a notice and with the same value; what it refuses raises a notice.
TEST(QueryForm, TakesAnEntryGivenWholeAsReadEntryJudgesIt) {
    const std::string words[] = {"",    "0",  "1",    "7",    "07",   "23",    "24", "59",
                                 "60",  "61", "0060", "9999", "999",  "a",     "1a", " ",
                                 "1,5", ",5", "5,",   "0,0",  "0,05", "29,99", "30", "1.2.5"};
    for (std::size_t field = 0; field < QUERY_FIELD_COUNT; ++field) {
        const auto queryField = static_cast<QueryField>(field);
        for (const std::string& word : words) {
            if (word.size() > FIELD_RULES[field].maxKeys) {
                continue;  // the rest would go on into the next field
            }
            SCOPED_TRACE("field " + std::to_string(field) + " entry \"" + word + "\"");
            const EntryOutcome outcome = readEntry(queryField, word);
            const bool accepted = std::holds_alternative<EntryValue>(outcome);
            std::string keys;
            for (std::size_t other = 0; other < QUERY_FIELD_COUNT; ++other) {
                keys += other == field
                            ? (word.size() < FIELD_RULES[field].maxKeys ? word + "\r" : word)
                            : DEFAULT_KEYS[other];
            }
            if (!accepted) {
                for (int i = 0; i < 12; ++i) {
                    keys += "1\r";  // valid in every field, however the form recovers
                }
            }
            FormRun form;
            form.run(keys);
            if (accepted) {
                const EntryValue value = std::get<EntryValue>(outcome);
                const double expected =
                    std::holds_alternative<double>(value)
                        ? std::get<double>(value)
                        : std::get<std::uint16_t>(value) * (field == HOUR ? 60.0 : 1.0);
                EXPECT_EQ(fieldValue(form.query, static_cast<int>(field)), expected);
                EXPECT_EQ(form.device.tonesOf(500), 0);
                EXPECT_EQ(form.device.keysLeft(), 0U);
            } else {
                const auto notices = form.noticeScreens();
                ASSERT_FALSE(notices.empty());
                EXPECT_NE(rowText(*notices[0], 12).find(NOTICE_STARTS[field]), std::string::npos);
            }
        }
    }
}

}  // namespace
}  // namespace jizdoplan
