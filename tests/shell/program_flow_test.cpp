#include "shell/program_flow.hpp"

#include <gtest/gtest.h>

#include <malloc.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

#include "core/cp852.hpp"
#include "core/run_time_error.hpp"
#include "present/results_record.hpp"
#include "support/screen_rows.hpp"
#include "support/scripted_device.hpp"
#include "support/temp_data_dir.hpp"

#if defined(__SANITIZE_ADDRESS__)
// The address sanitizer's allocator, which replaces malloc's own counts.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace jizdoplan {
namespace {

// Line 1 runs 1 - 2 - 3 every 10 minutes all day; stop 60 has no line. Stops lie 10 units
// apart, so no walk fits an allowance under 40 minutes at 1.5 m/s.
void writeSmallCity(const fixtures::TempDataDir& dir) {
    dir.write("linky.txt", "0 1\r\n1 2 3\r\n2 3 4\r\n");
    dir.write("interval.txt", "-1 1\r\n0 0 10\r\n24 0 0\r\n");
    std::string coordinates;
    for (int stop = 1; stop <= 60; ++stop) {
        coordinates += std::to_string(stop) + " " + std::to_string((stop % 10) * 10) + " " +
                       std::to_string((stop / 10) * 10) + "\r\n";
    }
    dir.write("sourad.txt", coordinates);
}

std::string fileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Finds a row of the screen that starts with the given UTF-8 text.
int rowStartingWith(const Screen& screen, const std::string& text) {
    for (int y = 1; y <= screen.height; ++y) {
        if (rowText(screen, y).rfind(text, 0) == 0) {
            return y;
        }
    }
    return 0;
}

TEST(ProgramFlow, WholeSessionWithARouteAndWithoutOne) {
    fixtures::TempDataDir dir;
    writeSmallCity(dir);
    std::filesystem::create_directory(dir.base() / "vysledky");

    ScriptedDevice device(80, 25);
    device.type("x");                      // the title
    device.type("1");                      // 80 x 25
    device.type("1\r3\r1,5\r0\r8\r0\r");   // from 1 to 3 at 8:00, no walking
    device.type(" ");                      // after the total
    device.type("a");                      // save: the file does not exist yet
    device.type("a");                      // search again
    device.type("1\r60\r1,5\r0\r8\r0\r");  // stop 60 has no line: no route
    device.type(" ");                      // the notice
    device.type("n");                      // stop
    ProgramContext context(device, dir.base());
    EXPECT_EQ(runProgram(context), 0);
    EXPECT_EQ(device.keysLeft(), 0U);

    // The saved record is the first query's route: a wait of 10, two segments of line 1.
    Query first{1, 3, 1.5, 0, 480};
    Journey route;
    route.origin = 1;
    route.totalMinutes = 17;
    route.legs = {{1, 1, 2, 490, 493, 10}, {1, 2, 3, 493, 497, 0}};
    EXPECT_EQ(fileBytes(dir.base() / "vysledky" / "vysledky.txt"), routeRecord(route, first));

    // The farewell on the start-up screen, which is 80 x 25 again.
    const Screen& screen = context.console.screen();
    EXPECT_EQ(screen.height, 25);
    EXPECT_EQ(rowStartingWith(screen, "Jizdoplan v 1.0"), 1);
    EXPECT_EQ(rowStartingWith(screen, "Vilem Zakos  01/2001"), 2);
}

// Notes the rows of the screen shown whenever the program takes a key, so that a test sees
// what stood on it before the next screen replaced it.
class RowNotingDevice : public ScriptedDevice {
public:
    using ScriptedDevice::ScriptedDevice;

    std::uint8_t readKey() override {
        if (const Screen* screen = shown()) {
            for (int y = 1; y <= screen->height; ++y) {
                rows.push_back(rowText(*screen, y));
            }
        }
        return ScriptedDevice::readKey();
    }
    bool anyRow(const std::string& text) const {
        return std::any_of(rows.begin(), rows.end(), [&](const std::string& row) {
            return row.find(text) != std::string::npos;
        });
    }

    std::vector<std::string> rows;
};

// A line with a name is shown by it in either listing and saved by it in the record.
TEST(ProgramFlow, ShowsAndSavesANamedLineByItsName) {
    for (const bool byRides : {false, true}) {
        fixtures::TempDataDir dir;
        writeSmallCity(dir);
        dir.write("nazvy_linek.txt", "1 N7\r\n");
        std::filesystem::create_directory(dir.base() / "vysledky");

        RowNotingDevice device(80, 25);
        device.type("x1");
        device.type("1\r3\r1,5\r0\r8\r0\r");  // from 1 to 3 at 8:00 on line 1
        device.type(" an");                   // after the total, save, stop
        ProgramContext context(device, dir.base());
        context.listByRides = byRides;
        EXPECT_EQ(runProgram(context), 0);
        EXPECT_EQ(device.keysLeft(), 0U);
        if (byRides) {
            EXPECT_TRUE(device.anyRow(" 10 min 08:10  08:17   linka N7  1")) << "by rides";
        } else {
            EXPECT_TRUE(device.anyRow("Čekání  10 min. Linkou č. N7 do zast.   2")) << "by stops";
        }
        Journey route;
        route.origin = 1;
        route.totalMinutes = 17;
        route.legs = {{1, 1, 2, 490, 493, 10}, {1, 2, 3, 493, 497, 0}};
        LineNames lineNames;
        lineNames.name(1, "N7");
        const std::string record = routeRecord(route, Query{1, 3, 1.5, 0, 480}, lineNames);
        ASSERT_NE(record.find("Linkou č. N7 do zast.   2"_cp852), std::string::npos);
        EXPECT_EQ(fileBytes(dir.base() / "vysledky" / "vysledky.txt"), record) << byRides;
    }
}

TEST(ProgramFlow, EveryFormIsShownInTheChosenMode) {
    fixtures::TempDataDir dir;
    writeSmallCity(dir);

    ScriptedDevice device(80, 50);
    device.type("x2");
    device.type("1\r60\r1,5\r0\r8\r0\r a");
    device.type("1\r60\r1,5\r0\r8\r0\r n");
    ProgramContext context(device, dir.base());
    EXPECT_EQ(runProgram(context), 0);
    EXPECT_EQ(context.chosenTextMode, MODE_80X50);
    // The start-up mode of a 50-row terminal is restored for the farewell.
    EXPECT_EQ(context.console.modeInForce(), MODE_80X50);
    EXPECT_EQ(context.console.screen().height, 50);
}

TEST(ProgramFlow, MissingLineFileStopsWithItsErrno) {
    fixtures::TempDataDir dir;
    writeSmallCity(dir);
    std::filesystem::remove(dir.dataFile("linky.txt"));

    ScriptedDevice device(80, 25);
    device.type("x1");
    ProgramContext context(device, dir.base());
    try {
        runProgram(context);
        FAIL() << "no error";
    } catch (const RunTimeError& error) {
        EXPECT_EQ(error.errorNumber(), ENOENT);
        EXPECT_NE(std::string(error.what()).find("linky.txt"), std::string::npos);
    }
}

// Heap bytes in use now, as the allocator in force counts them.
std::size_t heapInUse() {
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

// A device for a long session whose own memory does not change while the program runs: the
// keys are one string read in place, tones and delays leave no log. It notes the heap in
// use whenever the program is about to take the key with one of the given positions.
class HeapSamplingDevice : public Device {
public:
    HeapSamplingDevice(std::string keys, std::vector<std::size_t> sampleAt)
        : keys_(std::move(keys)), sampleAt_(std::move(sampleAt)) {
        samples.reserve(sampleAt_.size());
    }

    std::uint8_t readKey() override {
        if (next_ == keys_.size()) {
            throw ScriptExhausted("the session's keys are used up");
        }
        if (sampled_ < sampleAt_.size() && next_ == sampleAt_[sampled_]) {
            samples.push_back(heapInUse());
            ++sampled_;
        }
        return static_cast<std::uint8_t>(keys_[next_++]);
    }
    bool keyPressed() override { return next_ < keys_.size(); }
    bool waitForKey() override {
        if (next_ == keys_.size()) {
            throw ScriptExhausted("the session's keys are used up");
        }
        return true;
    }
    TerminalSize terminalSize() override { return {80, 25}; }
    void show(const Screen& /*screen*/) override {}
    void checkBreak() override {}
    void toneOn(unsigned /*hz*/) override {}
    void toneOff() override {}
    void bell() override {}
    void delayMs(unsigned /*ms*/) override {}

    std::size_t keysLeft() const { return keys_.size() - next_; }
    std::vector<std::size_t> samples;

private:
    std::string keys_;
    std::vector<std::size_t> sampleAt_;
    std::size_t next_ = 0;
    std::size_t sampled_ = 0;
};

// Nothing a query allocates outlives it: after the first round of ten different queries, a
// session of twenty rounds more holds no more heap when the next form opens.
TEST(ProgramFlow, ALongSessionKeepsItsMemoryFlat) {
    fixtures::TempDataDir dir;
    writeSmallCity(dir);
    struct TypedQuery {
        const char* keys;
        bool route;  // then the listing's key and the save question come; else the notice's key
    };
    const TypedQuery round[] = {
        {"1\r3\r1,5\r0\r8\r0\r", true},   {"3\r1\r2\r0\r9\r30", true},
        {"1\r60\r1,5\r0\r8\r0\r", false}, {"2\r3\r29,99\r999\r23\r59", true},
        {"1\r2\r0,5\r40\r0\r0\r", true},  {"4\r60\r1\r0\r12\r0\r", false},
        {"3\r2\r12,25\r7\r6\r15", true},  {"2\r60\r3\r0\r18\r45", false},
        {"2\r1\r1,5\r0\r17\r05", true},   {"3\r60\r1,1\r0\r7\r0\r", false},
    };
    constexpr int QUERIES = 10 * 21;
    std::string keys = "x1";
    std::vector<std::size_t> formStarts;
    for (int q = 0; q < QUERIES; ++q) {
        const TypedQuery& query = round[q % 10];
        formStarts.push_back(keys.size());
        keys += query.keys;
        keys += query.route ? " n" : " ";
        keys += q + 1 < QUERIES ? "a" : "n";
    }
    HeapSamplingDevice device(keys, {formStarts[10], formStarts[QUERIES - 1]});
    auto context = std::make_unique<ProgramContext>(device, dir.base());
    EXPECT_EQ(runProgram(*context), 0);
    EXPECT_EQ(device.keysLeft(), 0U);
    ASSERT_EQ(device.samples.size(), 2U);
    EXPECT_LE(device.samples[1], device.samples[0])
        << "the heap grew by " << device.samples[1] - device.samples[0] << " bytes in 199 queries";
}

}  // namespace
}  // namespace jizdoplan
