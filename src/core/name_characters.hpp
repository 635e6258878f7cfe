#pragma once

namespace jizdoplan {

// What a character of a stop's or a line's name is, for the names files and the import:
// a name is shown on the screen, in the query tool's text and JSON and in the maps' SVG, so
// it may hold no control character, no character that turns the direction of the text, and
// nothing that XML cannot hold.
enum class NameCharacter {
    ALLOWED,
    CONTROL,       // C0, DEL and C1
    BIDI_CONTROL,  // the embeddings, overrides and isolates, U+202A..U+202E, U+2066..U+2069
    NOT_IN_XML,    // U+FFFE and U+FFFF (a surrogate never decodes as UTF-8)
};

NameCharacter classifyNameCharacter(char32_t ch);

}  // namespace jizdoplan
