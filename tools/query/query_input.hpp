#pragma once

#include <string>

namespace jizdoplan {

// The whole query input: the file of that name, or standard input for "-", read as the
// data files are: a FIFO or a device is refused before it is opened, a directory when it is
// read, and more bytes than any data file may hold with their own message.
std::string readQueryInput(const std::string& name);

}  // namespace jizdoplan
