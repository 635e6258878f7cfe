#include "core/links_followed.hpp"

#include <system_error>

namespace jizdoplan {

namespace {
// As many links as the system itself follows before it gives up with ELOOP.
constexpr int MOST_LINKS = 40;
}  // namespace

std::optional<std::filesystem::path> throughLinks(std::filesystem::path name) {
    for (int links = 0; links < MOST_LINKS; ++links) {
        std::error_code noLink;
        const std::filesystem::path target = std::filesystem::read_symlink(name, noLink);
        if (noLink) {
            return name;
        }
        name = target.is_absolute() ? target : name.parent_path() / target;
    }
    return std::nullopt;
}

}  // namespace jizdoplan
