#pragma once

#include <string_view>

namespace jizdoplan {

// Writes every byte to `fd`, going on after a short write or an interrupted one. Gives 0
// when all went out, else the errno of the write that failed (left in errno too).
int writeAll(int fd, std::string_view bytes);

}  // namespace jizdoplan
