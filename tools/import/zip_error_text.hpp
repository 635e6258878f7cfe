#pragma once

#include <string>

namespace jizdoplan {

// What the zip reader's error code (ZIP_ER_...) means, as a short Czech text for the
// one-line reports; for the errors that come from the system its errno's text follows.
// A code without a text of its own is given by its number.
std::string zipErrorText(int zipError, int systemError);

}  // namespace jizdoplan
