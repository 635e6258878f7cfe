#pragma once

#include <string>

namespace jizdoplan {

// The operating system's error number as a short Czech text for the one-line reports, such as
// "soubor nebo adresář neexistuje" for ENOENT. A number without a Czech text is given with
// its number and the system's own text.
std::string systemErrorText(int error);

}  // namespace jizdoplan
