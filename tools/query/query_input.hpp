#pragma once

#include <string>

namespace jizdoplan {

// The whole query input: the file of that name, or standard input for "-". A file that
// cannot be opened or read stops with its errno; a directory, FIFO or device, or more
// bytes than any query file needs, is refused with its own message.
std::string readQueryInput(const std::string& name);

}  // namespace jizdoplan
