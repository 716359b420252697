#include "profile/day_number.hpp"

#include "profile_test_support.hpp"

#include <gtest/gtest.h>

using namespace parlorix;
using namespace std::chrono;
using DayNumber = parlorix::testing::ClockFixture;

namespace {

// The local calendar date of a moment, as one comparable number.
long localDate(system_clock::time_point t)
{
    const std::time_t tt = system_clock::to_time_t(t);
    std::tm tm{};
    ::localtime_r(&tt, &tm);
    return (tm.tm_year + 1900L) * 10000 + (tm.tm_mon + 1) * 100 + tm.tm_mday;
}

} // namespace

TEST_F(DayNumber, CountsLocalDaysSince2001)
{
    struct Row {
        const char* zone;
        std::int64_t utcDay;
        double utcHour;
        std::int64_t expected;
    };
    const Row rows[] = {
        {"UTC0", 0, 0, 0},
        {"UTC0", 9479, 0, 9479},   // 15 December 2026
        {"UTC0", 9479, 23.99, 9479},
        {"UTC0", -1, 12, -1},      // 31 December 2000
        {"EST5EDT,M3.2.0,M11.1.0", 9479, 4.99, 9478}, // 23:59 on the 14th in New York
        {"EST5EDT,M3.2.0,M11.1.0", 9479, 5, 9479},    // midnight of the 15th
        {"JST-9", 9478, 15, 9479},                    // already the 15th in Tokyo
        {"JST-9", 9478, 14.99, 9478},
        {"<+0530>-5:30", 9478, 18.5, 9479},
        {"<+0530>-5:30", 9478, 18.49, 9478},
        {"<+14>-14", 9478, 10, 9479},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.zone) + " " + std::to_string(row.utcDay) + " " + std::to_string(row.utcHour));
        setZone(row.zone);
        EXPECT_EQ(localDayNumber(atDay(row.utcDay, row.utcHour)), row.expected);
    }
}

// Through a whole year in zones with daylight-saving changes, also one that skips midnight:
// the number changes exactly when the local date does, by one.
TEST_F(DayNumber, ChangesByOneAtEveryLocalMidnightAcrossClockChanges)
{
    for (const char* zone : {"EST5EDT,M3.2.0,M11.1.0", "CET-1CEST,M3.5.0,M10.5.0/3",
                             "<-04>4<-03>,M9.1.6/24,M4.1.6/24", "<+1030>-10:30<+11>-11,M10.1.0,M4.1.0"}) {
        SCOPED_TRACE(zone);
        setZone(zone);
        auto t = atDay(9131, 0); // 1 January 2026 UTC
        long date = localDate(t);
        std::int64_t day = localDayNumber(t);
        int changes = 0;
        for (int step = 0; step < 365 * 24 * 4; ++step) {
            t += minutes(15);
            const long nextDate = localDate(t);
            const std::int64_t nextDay = localDayNumber(t);
            if (nextDate != date) {
                ASSERT_EQ(nextDay, day + 1) << nextDate;
                ++changes;
            } else {
                ASSERT_EQ(nextDay, day) << nextDate;
            }
            date = nextDate;
            day = nextDay;
        }
        EXPECT_GE(changes, 364);
    }
}
