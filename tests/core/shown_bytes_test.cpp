#include "core/shown_bytes.hpp"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace jizdoplan
