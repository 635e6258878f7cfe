#pragma once

#include <string>

#include "support/temp_data_dir.hpp"

namespace jizdoplan::fixtures {

// Five stops that one route crosses by every kind of leg, the other 55 far away:
//
//                      5        walk 4-5 (1.4 units: 8 minutes at 1 m/s)
//                   4           line 2: 3-4 (4 min), every 6 minutes
//                   |
//   1 ----- 2 ----- 3           line 1: 1-2, 2-3 (3 min each), every 5 minutes
//
// From 1 at 7:00 with 10 minutes on foot at 1 m/s: line 1 leaves at 7:05, reaches 2 at
// 7:08 and 3 at 7:11; line 2 leaves at 7:17 and reaches 4 at 7:21; the walk reaches 5 at
// 7:29. No other stop can be reached.
class SmallCity : public TempDataDir {
public:
    SmallCity() {
        write("linky.txt", "0 1\n1 2 3\n2 3 3\n0 2\n3 4 4\n");
        write("interval.txt", "-1 1\n0 0 5\n24 0 0\n-1 2\n0 0 6\n24 0 0\n");
        std::string coords = "1 0 0\n2 10 0\n3 20 0\n4 20 10\n5 21 11\n";
        for (int stop = 6; stop <= 60; ++stop) {
            coords += std::to_string(stop) + " " + std::to_string(40 + stop % 10 * 3) + " " +
                      std::to_string(30 + stop / 10 * 3) + "\n";
        }
        write("sourad.txt", coords);
    }
};

}  // namespace jizdoplan::fixtures
