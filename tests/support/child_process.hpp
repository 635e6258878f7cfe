#pragma once

#include <grp.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <exception>
#include <stdexcept>
#include <string>

#include "core/run_time_error.hpp"

namespace jizdoplan::fixtures {

// How an action ended in a child process: with the RunTimeError that main would report,
// or without one (errorNumber 0).
struct ChildOutcome {
    bool finished = false;  // false when the child died or could not be set up
    int errorNumber = 0;
    std::string report;  // the error's one-line text
};

// Runs the action in a forked child, so that it may change what the process may do
// (privileges, limits) without touching the test runner.
template <typename Action>
ChildOutcome runInChild(Action action) {
    constexpr int CHILD_BROKE = 254;
    int fds[2];
    if (::pipe(fds) != 0) {
        return {};
    }
    const pid_t pid = ::fork();
    if (pid < 0) {
        return {};
    }
    if (pid == 0) {
        ::close(fds[0]);
        int code = 0;
        std::string report;
        try {
            action();
        } catch (const RunTimeError& error) {
            code = error.errorNumber();
            report = error.what();
        } catch (const std::exception& other) {
            code = CHILD_BROKE;
            report = other.what();
        }
        if (!report.empty() && ::write(fds[1], report.data(), report.size()) < 0) {
            code = CHILD_BROKE;
        }
        ::_exit(code);
    }
    ::close(fds[1]);
    ChildOutcome outcome;
    char buffer[512];
    for (ssize_t got = 0; (got = ::read(fds[0], buffer, sizeof buffer)) != 0;) {
        if (got > 0) {
            outcome.report.append(buffer, static_cast<std::size_t>(got));
        }
    }
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    outcome.finished = WIFEXITED(status) && WEXITSTATUS(status) != CHILD_BROKE;
    outcome.errorNumber = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return outcome;
}

// For use inside runInChild: a child running as root becomes an ordinary user (nobody), so
// that file permissions bind it as they bind the traveller. Root reads and writes anything.
inline void becomeOrdinaryUser() {
    constexpr uid_t NOBODY = 65534;
    if (::geteuid() == 0 &&
        (::setgroups(0, nullptr) != 0 || ::setgid(NOBODY) != 0 || ::setuid(NOBODY) != 0)) {
        throw std::runtime_error("cannot give up root");
    }
}

// For use inside runInChild: no file of this process may grow beyond the given bytes.
inline void limitFileSize(rlim_t bytes) {
    const rlimit limit{bytes, bytes};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) {
        throw std::runtime_error("cannot limit the file size");
    }
}

}  // namespace jizdoplan::fixtures
