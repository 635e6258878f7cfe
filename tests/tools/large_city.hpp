#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/stop_names.hpp"
#include "network/network.hpp"
#include "network/stop_coordinates.hpp"

namespace jizdoplan::fixtures {

// A generated town in metres, the same every time: streets of a grid 200-600 m apart, a stop
// at each crossing in rows from the south-west and, at every twentieth, a second platform
// 90 m to the east; lines of 10-60 stops each wander along the streets, many sharing stops,
// and every stop has a name of a street and a number.
struct LargeCity {
    Network network;
    std::vector<StopCoord> coords;
    StopNames names;

    LargeCity(int stops, int lines) : network(declaredLimits(stops, lines)) {
        coords.resize(static_cast<std::size_t>(stops) + 1);
        std::vector<int> across;  // metres of each street east of the west edge
        std::vector<int> up;
        int columns = 1;
        while (columns * columns < stops) {
            ++columns;
        }
        for (int east = 0, north = 0, i = 0; i < columns;
             ++i, east += 200 + next(401), north += 200 + next(401)) {
            across.push_back(east);
            up.push_back(north);
        }
        std::vector<int> crossingStop;  // [row * columns + column], 0 past the last stop
        int stop = 0;
        for (int row = 0; row < columns && stop < stops; ++row) {
            for (int column = 0; column < columns && stop < stops; ++column) {
                ++stop;
                place(stop, across[static_cast<std::size_t>(column)],
                      up[static_cast<std::size_t>(row)]);
                crossingStop.push_back(stop);
                if (stop % 20 == 0 && stop < stops) {
                    ++stop;
                    place(stop, across[static_cast<std::size_t>(column)] + 90,
                          up[static_cast<std::size_t>(row)]);
                }
            }
        }
        const int crossings = static_cast<int>(crossingStop.size());
        for (int line = 1; line <= lines; ++line) {
            int at = next(crossings);
            int direction = next(4);
            const int length = 10 + next(51);
            for (int slot = 1; slot < length; ++slot) {
                if (next(5) == 0) {
                    direction = (direction + 1 + 2 * next(2)) % 4;  // a turn left or right
                }
                const int row = at / columns + (direction == 0 ? 1 : direction == 2 ? -1 : 0);
                const int column = at % columns + (direction == 1 ? 1 : direction == 3 ? -1 : 0);
                const int to = row * columns + column;
                if (row < 0 || column < 0 || column >= columns || to >= crossings) {
                    direction = (direction + 2) % 4;  // the town's edge: back
                    continue;
                }
                network.setSegment(line, slot, crossingStop[static_cast<std::size_t>(at)],
                                   crossingStop[static_cast<std::size_t>(to)],
                                   static_cast<std::uint8_t>(1 + next(3)));
                at = to;
            }
        }
        static const char* const streets[] = {"Lipová",   "Nádražní",   "Školní", "Husova",
                                              "Polní",    "Luční",      "Krátká", "Dlouhá",
                                              "Zahradní", "Na Vyhlídce"};
        for (int named = 1; named <= stops; ++named) {
            names.name(named, std::string(streets[named % 10]) + " " + std::to_string(named / 10));
        }
    }

private:
    // A linear congruential sequence, so that the town does not depend on the library's.
    int next(int bound) {
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<int>((state_ >> 33) % static_cast<std::uint64_t>(bound));
    }
    void place(int stop, int x, int y) {
        coords[static_cast<std::size_t>(stop)] = {static_cast<decltype(StopCoord::x)>(x),
                                                  static_cast<decltype(StopCoord::y)>(y)};
    }

    std::uint64_t state_ = 29;
};

}  // namespace jizdoplan::fixtures
