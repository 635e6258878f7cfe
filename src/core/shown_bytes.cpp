#include "core/shown_bytes.hpp"

namespace jizdoplan {

std::string shownBytes(std::string_view bytes) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string shown;
    for (std::size_t i = 0; i < bytes.size() && i < MAX_SHOWN_BYTES; ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (byte >= 33 && byte <= 126 && byte != '\\') {
            shown += static_cast<char>(byte);
        } else {
            shown += "\\x";
            shown += HEX[byte >> 4];
            shown += HEX[byte & 0x0F];
        }
    }
    if (bytes.size() > MAX_SHOWN_BYTES) {
        shown += "...";
    }
    return shown;
}

}  // namespace jizdoplan
