/*
 * Checks the conversion between code page 852 and UTF-8 both ways: over the whole byte range, on
 * chosen letters and frame characters, and in a literal converted by the compiler.
 */
#include "core/cp852.hpp"

#include <gtest/gtest.h>

namespace jizdoplan {
namespace {

TEST(Cp852, EveryByteRoundTripsThroughUtf8) {
    std::string all;
    // The counter is an int because an 8-bit one would wrap before reaching 256 and never end the
    // loop.
    for (int b = 0; b < 256; ++b) {
        all.push_back(static_cast<char>(b));
    }
    std::string back = utf8ToCp852(cp852ToUtf8(all));
    // Byte 0 shows as a blank and byte 21 as the section sign; both map back to their
    // printable bytes.
    EXPECT_EQ(back[0], ' ');
    EXPECT_EQ(back[21], '\xF5');
    // With these two put back, the comparison demands that the other 254 bytes return unchanged.
    back[0] = '\0';
    back[21] = '\x15';
    EXPECT_EQ(back, all);
}

TEST(Cp852, CzechLettersAndFrameCharactersHaveTheirBytes) {
    struct Case {
        const char* utf8;
        unsigned byte;
    } cases[] = {{"č", 0x9F}, {"ř", 0xFD}, {"ž", 0xA7}, {"ů", 0x85}, {"á", 0xA0},
                 {"Č", 0xAC}, {"─", 196},  {"│", 179},  {"┌", 218},  {"┘", 217},
                 {"╔", 201},  {"═", 205},  {"☺", 1},    {"⌂", 127}};
    for (const Case& c : cases) {
        EXPECT_EQ(utf8ToCp852(c.utf8), std::string(1, static_cast<char>(c.byte))) << c.utf8;
    }
}

TEST(Cp852, LiteralsConvertAtCompileTime) {
    static constexpr auto TEXT = "Vyhledávám cestu..."_cp852;
    // 19 counts code page bytes, one a character; the same text takes 21 in UTF-8, where each á
    // needs two.
    static_assert(TEXT.size() == 19);
    static_assert(TEXT.view()[6] == '\xA0');  // á
    EXPECT_EQ(cp852ToUtf8(TEXT), "Vyhledávám cestu...");
}

TEST(Cp852, UnmappableCharacterIsRefused) { EXPECT_THROW(utf8ToCp852("€"), std::invalid_argument); }

}  // namespace
}  // namespace jizdoplan
