#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/stop_names.hpp"

namespace jizdoplan {

// A UTF-8 text as a name search compares it: its words, joined by one blank, in small
// letters without diacritics ("Náměstí  Republiky" is "namesti republiky"). A word is a run
// of letters and digits; every other character (blanks, punctuation, symbols) only
// separates words, and a combining accent is dropped. Letters beyond the Latin ones are
// kept as they are; bytes that are not UTF-8 separate words.
std::string searchKey(std::string_view utf8Text);

// True for the code page 852 byte of a letter, with or without diacritics: a key that
// starts a name search in a stop field.
bool isNameLetter(std::uint8_t cp852Byte);

// How a stop's name matches a typed text; the list shows the groups in this order.
enum class NameMatch : std::uint8_t {
    equal,   // the name is the text
    begins,  // the text's words begin the name's first words, in order
    words,   // each of the text's words begins a word of the name
    none,
};

// How the name matches the text, both as searchKey gives them.
NameMatch matchOfKeys(std::string_view nameKey, std::string_view textKey);

// The named stops of a network, ready to be searched by their names as a traveller types
// them; built once, searched at every key.
class StopFinder {
public:
    StopFinder() = default;
    // Every stop that has a name, up to highestStop.
    StopFinder(const StopNames& names, int highestStop);

    // No stop has a name: a name finds nothing.
    bool empty() const { return entries_.empty(); }

    // The stops whose names the text matches (each of its words begins a word of the name,
    // without case and diacritics): those equal to it, then those that begin with it, then
    // the rest, by stop number within each group. Several stops of one name are each
    // listed. A text without a word matches every named stop. `found` is reused.
    void find(std::string_view utf8Text, std::vector<std::uint16_t>& found) const;
    std::vector<std::uint16_t> find(std::string_view utf8Text) const;

    // The stops named exactly so, byte for byte, by number.
    std::vector<std::uint16_t> namedExactly(std::string_view utf8Name) const;

private:
    struct Entry {
        std::uint16_t stop;
        std::uint32_t keyStart;  // in keys_
        std::uint32_t keyLength;
    };
    std::string_view keyOf(const Entry& entry) const {
        return std::string_view(keys_).substr(entry.keyStart, entry.keyLength);
    }

    const StopNames* names_ = nullptr;
    std::vector<Entry> entries_;  // by stop number
    std::string keys_;            // every name's key, one after the other
};

}  // namespace jizdoplan
