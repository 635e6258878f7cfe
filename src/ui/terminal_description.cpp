#include "ui/terminal_description.hpp"

#include <curses.h>
#include <term.h>

#include <string_view>

namespace jizdoplan {

namespace {
std::string withoutPadding(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '$' && i + 1 < text.size() && text[i + 1] == '<') {
            const std::size_t end = text.find('>', i);
            if (end != std::string_view::npos) {
                i = end;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}
}  // namespace

bool terminalShowsScreens(int fd) {
    int status = 0;
    // The library itself refuses an unknown type, a printer and a generic type.
    if (setupterm(nullptr, fd, &status) != OK) {
        return false;
    }
    const bool addressesTheCursor = !terminalCapability("cup").empty();
    del_curterm(cur_term);
    return addressesTheCursor;
}

std::string terminalCapability(const char* name) {
    const char* text = tigetstr(name);
    // The library answers (char*) -1 for a name that is no string capability.
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast,performance-no-int-to-ptr)
    if (text == nullptr || text == reinterpret_cast<const char*>(-1)) {
        return {};
    }
    return withoutPadding(text);
}

}  // namespace jizdoplan
