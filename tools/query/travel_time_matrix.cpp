/*
 * Builds the travel-time table by letting several threads plan one origin row at a time and then
 * joining the rows into CSV text. Threads draw origins from a shared atomic counter, so a slow row
 * does not hold up the others. The text is assembled only after every thread has finished, which
 * keeps rows in stop order whatever order they were computed in.
 */
#include "tools/query/travel_time_matrix.hpp"

#include <algorithm>
#include <array>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

#include "search/route_planner.hpp"

namespace jizdoplan {

namespace {

// The stop's number, and its name after it where it has one, as a CSV cell.
std::string stopCell(int stop, const StopNames* names) {
    if (names == nullptr || names->of(stop).empty()) {
        return std::to_string(stop);
    }
    std::string text = std::to_string(stop) + " " + names->of(stop);
    if (text.find_first_of(",\"") == std::string::npos) {
        return text;
    }
    // Inner quotes are doubled, so 7 A"B becomes "7 A""B".
    std::string quoted = "\"";
    for (const char ch : text) {
        quoted += ch == '"' ? std::string("\"\"") : std::string(1, ch);
    }
    return quoted + "\"";
}

// The query is taken by value because each row overwrites its stops while other threads copy from
// the same traveller.
std::string matrixRow(RoutePlanner& planner, const Network& network, const WalkTimes& walkTimes,
                      Query query, int origin, const StopNames* names) {
    std::string row = stopCell(origin, names);
    query.origin = static_cast<std::uint8_t>(origin);
    for (int destination = 1; destination <= MAX_STOPS; ++destination) {
        query.destination = static_cast<std::uint8_t>(destination);
        row += ',';
        const std::uint16_t arrival = planner.earliestArrival(network, walkTimes, query);
        if (arrival < NO_TIME) {
            row += std::to_string(static_cast<std::uint16_t>(arrival - query.departure));
        }
    }
    row += '\n';
    return row;
}

}  // namespace

std::string travelTimeMatrix(const Network& network, const WalkTimes& walkTimes,
                             const Query& traveller, const StopNames* names) {
    // Row k sits at index k and index 0 stays empty. Each origin is drawn once, so threads write
    // different elements and need no lock.
    std::array<std::string, MAX_STOPS + 1> rows;
    std::atomic<int> nextOrigin{1};
    std::exception_ptr failure;
    std::mutex failureLock;
    // Each worker plans with its own planner; the network and the walking times are only read.
    const auto work = [&] {
        try {
            RoutePlanner planner;
            for (int origin = nextOrigin++; origin <= MAX_STOPS; origin = nextOrigin++) {
                rows[static_cast<std::size_t>(origin)] =
                    matrixRow(planner, network, walkTimes, traveller, origin, names);
            }
        } catch (...) {
            const std::lock_guard<std::mutex> lock(failureLock);
            failure = std::current_exception();
            // Moving the counter past the last stop makes the other threads stop after their
            // current row.
            nextOrigin = MAX_STOPS + 1;
        }
    };
    // hardware_concurrency may return 0, hence the floor of 1. The calling thread works too, so 8
    // processors give 7 helpers.
    const unsigned helpers = std::min(std::max(std::thread::hardware_concurrency(), 1U),
                                      static_cast<unsigned>(MAX_STOPS)) -
                             1;
    {
        // Leaving this block joins the helpers, so rows and failure can be read below without the
        // lock.
        std::vector<std::jthread> workers;
        for (unsigned i = 0; i < helpers; ++i) {
            workers.emplace_back(work);
        }
        work();
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
    std::string csv = "stop";
    for (int stop = 1; stop <= MAX_STOPS; ++stop) {
        csv += ',';
        csv += stopCell(stop, names);
    }
    csv += '\n';
    for (int origin = 1; origin <= MAX_STOPS; ++origin) {
        csv += rows[static_cast<std::size_t>(origin)];
    }
    return csv;
}

}  // namespace jizdoplan
