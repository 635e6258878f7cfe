/*
 * Sorts one code point into the class that decides whether a name may hold it, by comparing it
 * with fixed inclusive ranges. The ranges do not overlap, so the order of the tests does not
 * change the answer.
 */
#include "core/name_characters.hpp"

namespace jizdoplan {

namespace {

constexpr char32_t LAST_C0_CONTROL = 0x1F;
constexpr char32_t DELETE = 0x7F;
constexpr char32_t FIRST_C1_CONTROL = 0x80;
constexpr char32_t LAST_C1_CONTROL = 0x9F;
constexpr char32_t FIRST_EMBEDDING = 0x202A;  // left-to-right embedding
constexpr char32_t LAST_OVERRIDE = 0x202E;    // right-to-left override
constexpr char32_t FIRST_ISOLATE = 0x2066;    // left-to-right isolate
constexpr char32_t LAST_ISOLATE = 0x2069;     // pop directional isolate
constexpr char32_t FIRST_XML_NONCHARACTER = 0xFFFE;
constexpr char32_t LAST_XML_NONCHARACTER = 0xFFFF;

bool within(char32_t ch, char32_t first, char32_t last) { return ch >= first && ch <= last; }

}  // namespace

NameCharacter classifyNameCharacter(char32_t ch) {
    if (ch <= LAST_C0_CONTROL || ch == DELETE || within(ch, FIRST_C1_CONTROL, LAST_C1_CONTROL)) {
        return NameCharacter::CONTROL;
    }
    if (within(ch, FIRST_EMBEDDING, LAST_OVERRIDE) || within(ch, FIRST_ISOLATE, LAST_ISOLATE)) {
        return NameCharacter::BIDI_CONTROL;
    }
    // A surrogate such as 0xD800 matches none of the tests and comes out as ALLOWED, so a caller
    // that builds code points itself has to rule surrogates out.
    if (within(ch, FIRST_XML_NONCHARACTER, LAST_XML_NONCHARACTER)) {
        return NameCharacter::NOT_IN_XML;
    }
    return NameCharacter::ALLOWED;
}

}  // namespace jizdoplan
