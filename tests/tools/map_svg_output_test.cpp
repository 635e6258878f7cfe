#include <gtest/gtest.h>

#include <string>

#include "tools/map/svg_output.hpp"

namespace jizdoplan {
namespace {

// XML 1.0 holds tab, line feed, carriage return and every character from the blank on but
// the surrogates, U+FFFE and U+FFFF; a map that holds anything else is no XML at all.
TEST(MapSvgOutput, ReplacesWhatXmlCannotHoldAndKeepsTheRest) {
    const std::string fffd = "\xEF\xBF\xBD";
    const struct {
        std::string text;
        std::string xml;
    } cases[] = {
        {"<text>Nádraží & 東京</text>\t\r\n", "<text>Nádraží & 東京</text>\t\r\n"},
        {"a\x01"
         "b\x1b[2J\x7f",
         "a" + fffd + "b" + fffd + "[2J\x7f"},  // DEL and C1 are XML characters
        {"\xc2\x85\xe2\x80\xae", "\xc2\x85\xe2\x80\xae"},
        {"x\xef\xbf\xbe\xef\xbf\xbfy", "x" + fffd + fffd + "y"},            // U+FFFE, U+FFFF
        {"\xef\xbf\xbd\xf0\x9f\x9a\x8b", "\xef\xbf\xbd\xf0\x9f\x9a\x8b"},   // U+FFFD, U+1F68B
        {"\xff\xc3(\xed\xa0\x80", fffd + fffd + "(" + fffd + fffd + fffd},  // no UTF-8
    };
    for (const auto& c : cases) {
        EXPECT_EQ(wellFormedXml(c.text), c.xml) << c.text;
    }
}

}  // namespace
}  // namespace jizdoplan
