// Any bytes in the data files end either in a loaded network (and stop names) that keeps
// the model's rules or in one clean run-time error: never a crash, a hang or a write out of
// bounds.
//
// Input: linky.txt, interval.txt, sourad.txt, zastavky.txt, sit.txt and nazvy_linek.txt one
// after the other, separated by "%%" (a missing part is an empty file, but for sit.txt,
// which is then left out: the original format). The loaders parse the parts as the program
// parses the files it reads, at the limits that sit.txt declares (the original format's
// when it is refused).

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/cp852.hpp"
#include "core/name_characters.hpp"
#include "core/run_time_error.hpp"
#include "core/stop_names.hpp"
#include "core/utf8.hpp"
#include "fuzz_check.hpp"
#include "network/line_files.hpp"
#include "network/names_file.hpp"
#include "network/network.hpp"
#include "network/network_size_file.hpp"
#include "network/stop_coordinates.hpp"
#include "network/wait_time.hpp"
#include "network/walk_minutes.hpp"
#include "network/walk_times.hpp"

namespace jizdoplan {
namespace {

using fuzz::require;

constexpr std::string_view SEPARATOR = "%%";
// The form admits 0 < speed < 30 with up to five keys: from 0,001 (times far beyond any
// allowance) to 29,99.
constexpr double SPEEDS[] = {0.001, 1.3, 29.99};
constexpr std::int16_t WAIT_TIMES[] = {0, 1, 299, 720, 1439, 1440, 2879, 32767};

// The next part of the input up to the separator, or all the rest.
std::string_view nextPart(std::string_view& rest) {
    const std::size_t end = rest.find(SEPARATOR);
    const std::string_view part = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + SEPARATOR.size());
    return part;
}

// The one-line report main writes to standard error: Czech text in UTF-8, no control
// character, no line end, never a raw byte of the file (which could be an escape sequence
// for the terminal): the reader shows those as \xNN, so every character beyond ASCII is
// one of the Czech letters of the program's own words.
// A report is one line that a terminal shows as it stands: valid UTF-8 (the names of the
// user's files are shown as they are where they are valid) without a control character.
void requireCleanReport(const RunTimeError& error) {
    const int number = error.errorNumber();
    require(number == ERR_INVALID_NUMERIC_FORMAT || number == ERR_BAD_DATA ||
                number == ERR_INVALID_FLOAT_OPERATION,
            "a data file stops with 106, 150 or 207");
    const std::string_view what = error.what();
    require(!what.empty(), "the report is not empty");
    for (std::size_t at = 0; at < what.size();) {
        const std::size_t start = at;
        const char32_t ch = decodeUtf8(what, at);
        std::string again;
        appendUtf8(again, ch);
        require(again == what.substr(start, at - start), "the report is valid UTF-8");
        require(ch >= 32 && ch != 127 && (ch < 0x80 || ch > 0x9F),
                "the report is one line without control characters");
    }
}

// The lines that serve some stop, [line], found through the stops once.
std::vector<bool> servedLines(const Network& network) {
    std::vector<bool> served(static_cast<std::size_t>(network.lineCount()) + 1);
    for (int stop = 1; stop <= network.stopCount(); ++stop) {
        for (const LineNo line : network.linesAt(stop)) {
            require(line >= 1 && line <= network.lineCount(), "a stop's lines are lines 1..L");
            served[line] = true;
        }
    }
    return served;
}

// What the search relies on after loading: stops and lines within the tables, and for every
// line that can be boarded periods that the waiting-time lookup can scan.
void requireLoadedNetwork(const Network& network) {
    const NetworkLimits& limits = network.limits();
    require(network.linesAt(0).empty() && network.rideLinks(0).empty(), "there is no stop 0");
    const std::vector<bool> served = servedLines(network);
    for (int line = 1; line <= limits.lines; ++line) {
        for (std::size_t slot = 1; slot <= static_cast<std::size_t>(limits.segments); ++slot) {
            const Segment& segment = network.segments(line)[slot];
            const bool empty = segment.stopA == 0 && segment.stopB == 0;
            const bool inRange = segment.stopA >= 1 && segment.stopA <= limits.stops &&
                                 segment.stopB >= 1 && segment.stopB <= limits.stops;
            require(empty || inRange, "a segment joins stops 1..N or is empty");
        }
        if (!served[static_cast<std::size_t>(line)]) {
            continue;
        }
        const auto periods = network.periods(line);
        require(periods[1].start == 0, "a boarded line's first period starts at 0:00");
        std::size_t closing = 0;
        for (std::size_t slot = 1; slot <= static_cast<std::size_t>(limits.periods) && closing == 0;
             ++slot) {
            require(periods[slot].headway >= 0 && periods[slot].headway <= MAX_HEADWAY,
                    "no headway beyond what the search's times hold");
            require(slot == 1 || periods[slot].start >= periods[slot - 1].start,
                    "periods in order");
            if (periods[slot].start == END_OF_DAY) {
                closing = slot;
            }
        }
        require(closing != 0, "a boarded line has the end-of-day record within its slots");
        for (const std::int16_t t : WAIT_TIMES) {
            (void)waitTime(network, static_cast<std::int16_t>(line), t);
        }
    }
}

// Each name as the form and the maps take it: UTF-8 of 1 to 30 characters, none that the
// names refuse.
void requireNames(const NumberedNames& names, int most) {
    for (int number = 1; number <= most; ++number) {
        const std::string& name = names.of(number);
        int characters = 0;
        for (std::size_t pos = 0; pos < name.size(); ++characters) {
            const auto character = utf8CharacterAt(name, pos);
            require(character.has_value(), "a name is UTF-8");
            require(classifyNameCharacter(character->ch) == NameCharacter::ALLOWED,
                    "a name holds no control character and nothing that XML cannot hold");
            pos += character->length;
        }
        require(characters <= MAX_NAME_CHARACTERS, "a name has at most 30 characters");
        require(name.empty() || (name.front() != ' ' && name.back() != ' '), "a name is trimmed");
    }
}

// In metres every walk is the same both ways, none from a stop to itself, none negative.
void requireWalksInMetres(const StopCoordinates& coords, double speed) {
    const int last = static_cast<int>(coords.size()) - 1;
    const auto walk = [&](int a, int b) {
        return walkMinutes(coords, a, b, speed, CoordinateUnit::METRES, "data/sourad.txt");
    };
    for (int stop = 1; stop <= last; ++stop) {
        require(walk(1, stop) >= 0 && walk(stop, last) >= 0, "walking times are not negative");
        require(walk(1, stop) == walk(stop, 1), "walking times are symmetric");
        require(walk(stop, stop) == 0, "no walk from a stop to itself");
    }
}

void requireWalkTimes(const WalkTimes& walks) {
    for (std::size_t i = 0; i <= MAX_STOPS; ++i) {
        require(walks[i][i] == 0, "no walk from a stop to itself");
        for (std::size_t j = 0; j <= MAX_STOPS; ++j) {
            require(walks[i][j] == walks[j][i], "walking times are symmetric");
            require(walks[i][j] >= 0, "walking times are not negative");
            require(i != 0 || walks[i][j] == 0, "nothing written for stop 0");
        }
    }
}

}  // namespace
}  // namespace jizdoplan

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace jizdoplan;
    const std::string input(data, data + size);
    std::string_view rest(input);
    const DataText segments{"data/linky.txt", std::string(nextPart(rest))};
    const DataText periods{"data/interval.txt", std::string(nextPart(rest))};
    const DataText coordinates{"data/sourad.txt", std::string(nextPart(rest))};
    const DataText names{"data/zastavky.txt", std::string(nextPart(rest))};
    const DataText declaration{"data/sit.txt", std::string(nextPart(rest))};
    const DataText lineNames{"data/nazvy_linek.txt", std::string(nextPart(rest))};

    NetworkLimits limits = ORIGINAL_LIMITS;
    if (!declaration.bytes.empty()) {
        try {
            limits = readNetworkLimits(declaration);
            require(limits == declaredLimits(limits.stops, limits.lines) && limits.stops >= 1 &&
                        limits.stops <= MOST_DECLARED_STOPS && limits.lines >= 1 &&
                        limits.lines <= MOST_DECLARED_LINES,
                    "a declared network has 1..9999 stops and 1..999 lines");
        } catch (const RunTimeError& error) {
            requireCleanReport(error);
        }
    }

    // The line files, the coordinates and the names are read independently, so all are tried.
    Network network(limits);
    try {
        loadLineFiles(network, segments, periods);
        requireLoadedNetwork(network);
    } catch (const RunTimeError& error) {
        requireCleanReport(error);
    }
    try {
        requireNames(readStopNames(names, limits), limits.stops);
    } catch (const RunTimeError& error) {
        requireCleanReport(error);
    }
    try {
        requireNames(readLineNames(lineNames, limits), limits.lines);
    } catch (const RunTimeError& error) {
        requireCleanReport(error);
    }
    try {
        const StopCoordinates coords = readStopCoordinates(coordinates, limits);
        require(coords.size() == static_cast<std::size_t>(limits.stops) + 1,
                "coordinates for every stop");
        for (const double speed : SPEEDS) {
            if (limits.coordinates == CoordinateUnit::METRES) {
                requireWalksInMetres(coords, speed);
                continue;
            }
            WalkTimes walks{};
            fillWalkTimes(walks, coords, speed, coordinates.name);
            requireWalkTimes(walks);
        }
    } catch (const RunTimeError& error) {
        requireCleanReport(error);  // the same coordinates fail at every speed
    }
    return 0;
}
