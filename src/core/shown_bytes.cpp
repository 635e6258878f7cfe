#include "core/shown_bytes.hpp"

#include <cstdint>

#include "core/name_characters.hpp"

namespace jizdoplan {

namespace {

constexpr char HEX[] = "0123456789ABCDEF";

void appendEscaped(std::string& shown, std::string_view bytes) {
    for (const char ch : bytes) {
        const auto byte = static_cast<unsigned char>(ch);
        shown += "\\x";
        shown += HEX[byte >> 4];
        shown += HEX[byte & 0x0F];
    }
}

// What the first byte of a UTF-8 sequence of more than one byte says of it: its length (0
// for a byte that begins none), its bits of the code, and the smallest code of that length
// (a shorter form of a smaller code is invalid).
struct SequenceLead {
    std::size_t length = 0;
    std::uint32_t code = 0;
    std::uint32_t lowest = 0;
};

SequenceLead sequenceLead(unsigned char lead) {
    if (lead >= 0xC2 && lead <= 0xDF) {
        return {2, lead & 0x1FU, 0x80};
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        return {3, lead & 0x0FU, 0x800};
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        return {4, lead & 0x07U, 0x10000};
    }
    return {};
}

enum class Backslash { escaped, kept };

// The length of the valid UTF-8 sequence of a printable character at the start of bytes,
// or 0: a control character (C0, DEL, C1), a direction control, U+FFFE or U+FFFF, the
// backslash unless it is kept, or bytes no valid UTF-8 holds.
std::size_t printableLength(std::string_view bytes, Backslash backslash) {
    const auto first = static_cast<unsigned char>(bytes.front());
    if (first < 0x80) {
        return first >= 0x20 && first != 0x7F && (first != '\\' || backslash == Backslash::kept)
                   ? 1
                   : 0;
    }
    SequenceLead lead = sequenceLead(first);
    if (lead.length == 0 || bytes.size() < lead.length) {
        return 0;
    }
    for (std::size_t i = 1; i < lead.length; ++i) {
        const auto next = static_cast<unsigned char>(bytes[i]);
        if ((next & 0xC0U) != 0x80U) {
            return 0;
        }
        lead.code = (lead.code << 6U) | (next & 0x3FU);
    }
    const bool surrogate = lead.code >= 0xD800 && lead.code <= 0xDFFF;
    const bool valid = lead.code >= lead.lowest && !surrogate && lead.code <= 0x10FFFF;
    // A C1 control, a character that turns the direction of the text after it, or one that
    // XML cannot hold: escaped as a name may not hold it.
    const bool shownAsItIs =
        classifyNameCharacter(static_cast<char32_t>(lead.code)) == NameCharacter::ALLOWED;
    return valid && shownAsItIs ? lead.length : 0;
}

std::string shownWith(std::string_view bytes, Backslash backslash) {
    std::string shown;
    while (!bytes.empty()) {
        const std::size_t length = printableLength(bytes, backslash);
        if (length == 0) {
            appendEscaped(shown, bytes.substr(0, 1));
            bytes.remove_prefix(1);
        } else {
            shown += bytes.substr(0, length);
            bytes.remove_prefix(length);
        }
    }
    return shown;
}

}  // namespace

std::string shownName(std::string_view bytes) { return shownWith(bytes, Backslash::escaped); }

std::string shownMessage(std::string_view message) { return shownWith(message, Backslash::kept); }

std::string shownBytes(std::string_view bytes) {
    if (bytes.size() <= MAX_SHOWN_BYTES) {
        return shownName(bytes);
    }
    // A character cut at the limit shows as the bytes of it that are left.
    return shownName(bytes.substr(0, MAX_SHOWN_BYTES)) + "...";
}

}  // namespace jizdoplan
