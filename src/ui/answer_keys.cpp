#include "ui/answer_keys.hpp"

namespace jizdoplan {

std::uint8_t readOneOf(Console& console, std::string_view acceptedKeys) {
    for (;;) {
        const std::uint8_t key = console.readKey();
        if (key == 0) {
            // A key without a character: its scan code may be a letter (F7 comes as 0, "A"),
            // and belongs to the 0 before it.
            console.readKey();
        } else if (acceptedKeys.find(static_cast<char>(key)) != std::string_view::npos) {
            return key;
        }
    }
}

}  // namespace jizdoplan
