/*
 * Checks classifyNameCharacter against a table of single code points, with rows on both sides of
 * the borders where its answer changes.
 */
#include "core/name_characters.hpp"

#include <gtest/gtest.h>

namespace jizdoplan {
namespace {

TEST(NameCharacters, ControlsDirectionTurnsAndNonXmlCharactersAreNamed) {
    // 0x2029 and 0x202F are allowed, while 0x202A and 0x202E between them turn the direction;
    // 0x2065 and 0x2066 mark another such border. Widening a range by one breaks a row.
    const struct {
        char32_t ch;
        NameCharacter kind;
    } cases[] = {
        {U'A', NameCharacter::ALLOWED},        {U'ř', NameCharacter::ALLOWED},
        {U' ', NameCharacter::ALLOWED},        {U'\U0001F68B', NameCharacter::ALLOWED},
        {0x0, NameCharacter::CONTROL},         {U'\t', NameCharacter::CONTROL},
        {0x1B, NameCharacter::CONTROL},        {0x7F, NameCharacter::CONTROL},
        {0x9B, NameCharacter::CONTROL},        {0xA0, NameCharacter::ALLOWED},
        {0x2029, NameCharacter::ALLOWED},      {0x202A, NameCharacter::BIDI_CONTROL},
        {0x202E, NameCharacter::BIDI_CONTROL}, {0x202F, NameCharacter::ALLOWED},
        {0x2065, NameCharacter::ALLOWED},      {0x2066, NameCharacter::BIDI_CONTROL},
        {0x2069, NameCharacter::BIDI_CONTROL}, {0xFFFD, NameCharacter::ALLOWED},
        {0xFFFE, NameCharacter::NOT_IN_XML},   {0xFFFF, NameCharacter::NOT_IN_XML},
    };
    for (const auto& c : cases) {
        // The cast prints the code point as a number, as C++20 streams refuse a char32_t.
        EXPECT_EQ(classifyNameCharacter(c.ch), c.kind) << static_cast<unsigned>(c.ch);
    }
}

}  // namespace
}  // namespace jizdoplan
