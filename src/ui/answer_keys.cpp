#include "ui/answer_keys.hpp"

namespace jizdoplan {

std::uint8_t readOneOf(Console& console, std::string_view acceptedKeys) {
    for (;;) {
        // A key press taken whole: a scan code may read as a letter (F7 comes as 0, "A").
        const std::uint8_t key = console.readKeyPress();
        if (key != 0 && acceptedKeys.find(static_cast<char>(key)) != std::string_view::npos) {
            return key;
        }
    }
}

}  // namespace jizdoplan
