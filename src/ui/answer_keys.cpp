#include "ui/answer_keys.hpp"

namespace jizdoplan {

std::uint8_t readOneOf(Console& console, std::string_view acceptedKeys) {
    for (;;) {
        // A scan code may read as a letter (F7 comes as 0, "A"), also when its 0 was taken by
        // the wait before the question.
        const bool scanCode = console.scanCodeNext();
        const std::uint8_t key = console.readKey();
        if (!scanCode && key != 0 &&
            acceptedKeys.find(static_cast<char>(key)) != std::string_view::npos) {
            return key;
        }
    }
}

}  // namespace jizdoplan
