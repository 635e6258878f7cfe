#pragma once

#include <string>
#include <string_view>

namespace jizdoplan {

// Standard output in large blocks. A write that fails (output closed, a full device) stops
// the program with RunTimeError carrying its errno, as every failed write does.
class OutputSink {
public:
    OutputSink();
    void write(std::string_view bytes);
    // Writes what is still held; the caller's last call, so that a late failure is seen.
    void finish();

private:
    void flush();

    std::string pending_;
};

}  // namespace jizdoplan
