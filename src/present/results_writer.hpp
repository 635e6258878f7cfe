#pragma once

#include <filesystem>
#include <string_view>

namespace jizdoplan {

// How the traveller chose to save: the file was absent when asked (create), or present and
// to be appended to or written anew.
enum class ResultsWrite { create, append, rewrite };

// Writes one record to the results file so that no record is ever lost, not even to a
// failed write or to another copy of the program saving at the same moment:
// - the copies take turns through an advisory lock (flock) on the file's directory, held
//   from the look at the file to the end of the write;
// - a file created or written anew is written to a temporary file beside it, flushed to the
//   disk and renamed into place only once complete, so a failure leaves the file as it was,
//   or leaves none; temporary files of copies that were killed while they wrote are removed;
// - a file to create that another copy has created in the meantime is appended to, and
//   one to append to (or to write anew) that has gone is created;
// - an append that fails is cut back to the length the file had before it;
// - the file that writing anew replaces is kept as the backup (backupOf), replacing the
//   one before; the file and the backup are both written before either takes its place;
// - writing anew keeps the replaced file's permission bits and, where the process may set
//   them, its owner and group, and refuses a file that an append could not write;
// - a file that is a symbolic link is written through the link, whatever the answer.
// A failure throws RunTimeError with the errno and names the file; a FIFO, a device or a
// socket in the file's place is refused with ERR_NOT_REGULAR_FILE, never opened. The
// directory is never created.
void writeResultsRecord(const std::filesystem::path& file, ResultsWrite how,
                        std::string_view record);

// Where writing anew keeps the replaced results file: its name with "~" added.
std::filesystem::path backupOf(const std::filesystem::path& file);

}  // namespace jizdoplan
