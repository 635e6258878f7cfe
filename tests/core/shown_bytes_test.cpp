#include "core/shown_bytes.hpp"

#include <gtest/gtest.h>

#include "core/run_time_error.hpp"

#include <string>

namespace jizdoplan {
namespace {

// What a report shows of bytes it quotes: all that prints as it is, nothing that a
// terminal would take for a command.
TEST(ShownBytes, PrintableCharactersStayControlsAndInvalidUtf8AreEscaped) {
    const struct {
        std::string bytes;
        std::string shown;
    } cases[] = {
        {"9 30 1,5 10 7", "9 30 1,5 10 7"},  // the blank is printable
        {"~/jízdy/data", "~/jízdy/data"},    // and so is valid UTF-8
        {"a\tb\r\n", "a\\x09b\\x0D\\x0A"},
        {"\x1b[2J", "\\x1B[2J"},
        {"7\x7f", "7\\x7F"},
        {"C:\\data", "C:\\x5Cdata"},  // the escape's own sign
        {"\xc2\x9b"
         "2J",
         "\\xC2\\x9B2J"},  // C1 CSI, in UTF-8
        {"\xff", "\\xFF"},
        {"\xc3", "\\xC3"},                    // a sequence cut short
        {"\xc3(", "\\xC3("},                  // a lead byte without its follower
        {"\xc0\xaf", "\\xC0\\xAF"},           // an overlong "/"
        {"\xed\xa0\x80", "\\xED\\xA0\\x80"},  // a surrogate
        {"\x8e\x9f", "\\x8E\\x9F"},           // code page 852, not UTF-8
        // What turns the direction of the text after it, and what XML cannot hold.
        {"a\xe2\x80\xae"
         "b",
         "a\\xE2\\x80\\xAE"
         "b"},                                // U+202E, right-to-left override
        {"\xe2\x81\xa6", "\\xE2\\x81\\xA6"},  // U+2066, left-to-right isolate
        {"\xef\xbf\xbe\xef\xbf\xbf", "\\xEF\\xBF\\xBE\\xEF\\xBF\\xBF"},
        {"\xe2\x80\xa9\xef\xbf\xbd", "\xe2\x80\xa9\xef\xbf\xbd"},  // U+2029, U+FFFD print
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        EXPECT_EQ(shownName(c.bytes), c.shown);
        EXPECT_EQ(shownBytes(c.bytes), c.shown);
    }
}

TEST(ShownBytes, AnEntryIsCutShortANameIsNot) {
    const std::string longEntry(100, '7');
    EXPECT_EQ(shownBytes(longEntry), std::string(MAX_SHOWN_BYTES, '7') + "...");
    EXPECT_EQ(shownName(longEntry), longEntry);
    EXPECT_EQ(shownBytes(std::string(MAX_SHOWN_BYTES, '7')), std::string(MAX_SHOWN_BYTES, '7'));
}

// A report puts names shown with shownName together with names some part left raw: the
// escapes of the first stay as they are, the raw control bytes of the others are escaped,
// and the report stays one line.
TEST(ShownBytes, AReportKeepsTheEscapesOfItsNamesAndEscapesWhatWasLeftRaw) {
    const std::string raw = "e\x1b[2Jdir\n/data/zastavky.txt:61:1: \xe2\x80\xae";
    EXPECT_EQ(shownMessage(raw), "e\\x1B[2Jdir\\x0A/data/zastavky.txt:61:1: \\xE2\\x80\\xAE");
    EXPECT_EQ(shownMessage(shownName(raw)), shownName(raw));
    EXPECT_EQ(shownMessage("jízdní řád „9“"), "jízdní řád „9“");
    EXPECT_EQ(runTimeReport("jizdoplan", RunTimeError(150, raw)),
              "jizdoplan: chyba za běhu 150: " + shownMessage(raw) + "\n");
}

}  // namespace
}  // namespace jizdoplan
