/*
 * Gathers output in memory and passes it to standard output in blocks, turning a failed write into
 * RunTimeError. A caller builds the sink before its work, writes as often as it likes and ends
 * with finish, since destruction writes nothing.
 */
#include "tools/query/output_sink.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "core/run_time_error.hpp"
#include "core/system_error_text.hpp"
#include "core/write_all.hpp"

namespace jizdoplan {

namespace {

constexpr std::size_t BLOCK = std::size_t{64} * 1024;

[[noreturn]] void failWrite(int error) {
    throw RunTimeError(error, "standardní výstup: zápis selhal: " + systemErrorText(error));
}

}  // namespace

OutputSink::OutputSink() {
    // A closed output is reported before any work, not after it.
    if (fcntl(STDOUT_FILENO, F_GETFL) == -1) {
        failWrite(errno);
    }
    pending_.reserve(BLOCK);
}

void OutputSink::write(std::string_view bytes) {
    pending_ += bytes;
    // The block is a threshold, not a limit: one long piece goes out whole.
    if (pending_.size() >= BLOCK) {
        flush();
    }
}

void OutputSink::flush() {
    if (const int error = writeAll(STDOUT_FILENO, pending_); error != 0) {
        failWrite(error);
    }
    pending_.clear();
}

void OutputSink::finish() { flush(); }

}  // namespace jizdoplan
