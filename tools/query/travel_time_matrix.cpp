/*
 * Builds a CSV table of totals for each ordered pair of stops, a stop paired with itself included.
 * Worker threads claim origins from a shared counter and fill one row each; the calling thread
 * works too, then joins the rows in stop order. The network overload only supplies planner-backed
 * totals to the generic one.
 */
#include "tools/query/travel_time_matrix.hpp"

#include <algorithm>
#include <atomic>
#include <exception>
#include <memory>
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
    std::string quoted = "\"";
    for (const char ch : text) {
        // Doubles inner quotes: 7 A "B" becomes "7 A ""B""".
        quoted += ch == '"' ? std::string("\"\"") : std::string(1, ch);
    }
    return quoted + "\"";
}

std::string matrixRow(const RouteTotals& totals, int stops, int origin, const StopNames* names) {
    std::string row = stopCell(origin, names);
    for (int destination = 1; destination <= stops; ++destination) {
        // The comma comes before the test, so a missing route still holds its column: 5, none, 7
        // from origin 2 gives "2,5,,7".
        row += ',';
        if (const std::optional<int> total = totals(origin, destination)) {
            row += std::to_string(*total);
        }
    }
    row += '\n';
    return row;
}

}  // namespace

std::string travelTimeMatrix(int stops, const std::function<RouteTotals()>& makeTotals,
                             const StopNames* names) {
    // Sized before any thread starts, so workers write distinct elements without a lock. Slot 0
    // stays empty because stops count from 1.
    std::vector<std::string> rows(static_cast<std::size_t>(std::max(stops, 0)) + 1);
    std::atomic<int> nextOrigin{1};
    std::exception_ptr failure;
    std::mutex failureLock;
    const auto work = [&] {
        try {
            const RouteTotals totals = makeTotals();
            for (int origin = nextOrigin++; origin <= stops; origin = nextOrigin++) {
                rows[static_cast<std::size_t>(origin)] = matrixRow(totals, stops, origin, names);
            }
        } catch (...) {
            // An exception leaving a thread would end the program, so it is kept for the caller;
            // the last one wins. Moving the counter past the end stops the others after their
            // current row.
            const std::lock_guard<std::mutex> lock(failureLock);
            failure = std::current_exception();
            nextOrigin = stops + 1;
        }
    };
    // The calling thread is a worker too, hence the minus one: 8 processors and 3 stops give 2
    // helpers. An unknown processor count reads as 0 and is raised to 1.
    const unsigned helpers = std::min(std::max(std::thread::hardware_concurrency(), 1U),
                                      static_cast<unsigned>(std::max(stops, 1))) -
                             1;
    {
        // Leaving this block joins the threads, so failure and rows can be read below without the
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
    for (int stop = 1; stop <= stops; ++stop) {
        csv += ',';
        csv += stopCell(stop, names);
    }
    csv += '\n';
    for (int origin = 1; origin <= stops; ++origin) {
        csv += rows[static_cast<std::size_t>(origin)];
    }
    return csv;
}

std::string travelTimeMatrix(const Network& network, const WalkTimes& walkTimes,
                             const Query& traveller, const StopNames* names) {
    // Each worker plans with its own planner; the network and the walking times are only read.
    const auto plannerTotals = [&]() -> RouteTotals {
        return [&network, &walkTimes, &traveller, planner = std::make_shared<RoutePlanner>()](
                   int origin, int destination) {
            Query query = traveller;
            query.origin = static_cast<std::uint16_t>(origin);
            query.destination = static_cast<std::uint16_t>(destination);
            const std::uint16_t arrival = planner->earliestArrival(network, walkTimes, query);
            if (arrival >= NO_TIME) {
                return std::optional<int>();
            }
            return std::optional<int>(static_cast<std::uint16_t>(arrival - query.departure));
        };
    };
    return travelTimeMatrix(network.stopCount(), plannerTotals, names);
}

}  // namespace jizdoplan
