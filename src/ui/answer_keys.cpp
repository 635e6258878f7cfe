#include "ui/answer_keys.hpp"

namespace jizdoplan {

std::uint8_t readOneOf(Console& console, std::string_view acceptedKeys) {
    std::uint8_t key = 0;
    do {
        key = console.readKey();
    } while (acceptedKeys.find(static_cast<char>(key)) == std::string_view::npos);
    return key;
}

}  // namespace jizdoplan
