#include "network/wait_time.hpp"

#include <gtest/gtest.h>

#include <initializer_list>

#include "network/wait_time_recursion.hpp"

namespace jizdoplan {
namespace {

struct Wait {
    std::int16_t minutes;
    bool lineHasService;
};

// The lookup as the search makes it.
Wait topLevelWait(const Network& network, std::int16_t line, std::int16_t t) {
    const LineWait wait = waitTime(network, line, t);
    return Wait{wait.minutes, wait.runsAtAll};
}

void setPeriods(Network& network, int line, std::initializer_list<Period> periods) {
    int slot = 1;
    for (const Period& period : periods) {
        network.setPeriod(line, slot++, period);
    }
}

TEST(WaitTime, CarriesToTheNextPeriodWithServiceAcrossMidnight) {
    // No service at night, every 10 minutes from 5:00 to 23:00.
    Network network;
    setPeriods(network, 1, {{0, 0}, {300, 10}, {1380, 0}, {1440, 0}});
    const struct {
        std::int16_t t;
        std::int16_t wait;
    } cases[] = {
        {420, 10},    // 7:00, in service
        {300, 10},    // the first minute of a period belongs to it
        {299, 11},    // 4:59: one minute to 5:00, then one headway
        {1410, 340},  // 23:30: 30 to midnight, 300 to 5:00, 10
        {120, 190},  {0, 310},    {1380, 370},
        {1439, 311}, {1460, 290},  // 24:20 of the travel day is minute 20
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.t);
        const Wait wait = topLevelWait(network, 1, c.t);
        EXPECT_EQ(wait.minutes, c.wait);
        EXPECT_TRUE(wait.lineHasService);
    }
}

TEST(WaitTime, TimesFrom32768OnAreLateMinutesOfALaterDay) {
    // A wait looked up at the arrival of a long walk can pass minute 32767.
    Network network;
    setPeriods(network, 1, {{0, 0}, {300, 10}, {1380, 0}, {1440, 0}});
    setPeriods(network, 2, {{0, 0}, {1440, 0}});
    const struct {
        int t;
        std::int16_t wait;
    } cases[] = {
        {33000, 10},   // 22:00 of the 23rd day, in service
        {33080, 350},  // 23:20: 40 to midnight, 300 to 5:00, 10
        {65535, 10},   // 12:15
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.t);
        const auto t = static_cast<std::int16_t>(static_cast<std::uint16_t>(c.t));
        const Wait wait = topLevelWait(network, 1, t);
        EXPECT_EQ(wait.minutes, c.wait);
        EXPECT_TRUE(wait.lineHasService);
        EXPECT_FALSE(topLevelWait(network, 2, t).lineHasService);
    }
}

TEST(WaitTime, LineThatNeverRunsClearsService) {
    Network network;
    setPeriods(network, 2, {{0, 0}, {1440, 0}});
    setPeriods(network, 3, {{0, 0}, {360, 0}, {1200, 0}, {1440, 0}});
    for (const int line : {2, 3}) {
        for (const int t : {0, 359, 360, 700, 1439, 2000}) {
            SCOPED_TRACE(::testing::Message() << "line " << line << " t " << t);
            EXPECT_FALSE(
                topLevelWait(network, static_cast<std::int16_t>(line), static_cast<std::int16_t>(t))
                    .lineHasService);
        }
    }
}

TEST(WaitTime, SinglePeriodWaitsOneHeadwayAllDay) {
    Network network;
    setPeriods(network, 4, {{0, 12}, {1440, 0}});
    for (const int t : {0, 1, 719, 1439, 1440, 32767}) {
        SCOPED_TRACE(t);
        const Wait wait = topLevelWait(network, 4, static_cast<std::int16_t>(t));
        EXPECT_EQ(wait.minutes, 12);
        EXPECT_TRUE(wait.lineHasService);
    }
}

TEST(WaitTime, EndOfDayRecordInTheLastSlotEndsTheScan) {
    // Nine periods and the end-of-day record fill all ten slots.
    Network network;
    setPeriods(network, 1,
               {{0, 0},
                {60, 1},
                {120, 2},
                {180, 3},
                {240, 4},
                {300, 5},
                {360, 6},
                {420, 7},
                {480, 0},
                {1440, 0}});
    EXPECT_EQ(topLevelWait(network, 1, 450).minutes, 7);
    EXPECT_EQ(topLevelWait(network, 1, 1439).minutes,
              1 + 60 + 1);  // to midnight, to 1:00, one headway
    EXPECT_EQ(topLevelWait(network, 1, 30).minutes, 30 + 1);
}

TEST(WaitTime, ArmedFlagsAreSetByTheTopLevelCallOnly) {
    Network network;
    setPeriods(network, 1, {{0, 0}, {300, 10}, {1380, 0}, {1440, 0}});
    WaitFlags flags{true, 0, true};
    waitTimeRecursion(network, flags, 1, 1410);  // nests through 24:00 and 0:00 to 5:00
    EXPECT_EQ(flags.waitFirstPeriod, 4);         // the slot after 23:00, found at top level
    EXPECT_FALSE(flags.waitFirstCall);
    EXPECT_TRUE(flags.lineHasService);
}

}  // namespace
}  // namespace jizdoplan
