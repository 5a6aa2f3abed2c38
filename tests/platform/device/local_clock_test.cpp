/** @file local_clock_test.cpp Local moments across time zones, and the saved time-stamp code. */
#include "platform/device/local_clock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

namespace quill::device {
namespace {

using namespace std::chrono_literals;

/** Runs the test body in a fixed time zone and puts the old one back. */
class ZoneGuard {
  public:
    explicit ZoneGuard(const char* tz) {
        if (const char* old = std::getenv("TZ")) old_ = old;
        Set(tz);
    }
    ~ZoneGuard() { old_ ? Set(old_->c_str()) : Unset(); }
    static void Set(const char* tz) {
        setenv("TZ", tz, 1);
        tzset();
    }
    static void Unset() {
        unsetenv("TZ");
        tzset();
    }

  private:
    std::optional<std::string> old_;
};

// POSIX zone texts need no zone database: fixed, half-hour, east and west, with and without DST.
const char* const kZones[] = {"UTC0",
                              "EST5EDT,M3.2.0,M11.1.0",
                              "JST-9",
                              "IST-5:30",
                              "<-0330>3:30",
                              "NZST-12NZDT,M9.5.0,M4.1.0/3",
                              "CET-1CEST,M3.5.0,M10.5.0/3"};

TEST(LocalClockTest, KnownMomentHasItsKnownCode) {
    ZoneGuard zone("UTC0");
    const LocalMoment newYear = MomentAtUtc({2024, 1, 1, 0, 0, 0, 0});
    EXPECT_EQ(newYear.utcTicks, 638'396'640'000'000'000);
    EXPECT_EQ(TimeStampText(newYear), "-8584975396854775808");
    EXPECT_LT(EncodeTimeStamp(newYear), 0);
    // The code of a moment does not depend on the zone it was taken in.
    ZoneGuard tokyo("JST-9");
    EXPECT_EQ(TimeStampText(MomentAtUtc({2024, 1, 1, 0, 0, 0, 0})), "-8584975396854775808");
}

TEST(LocalClockTest, RoundTripGivesTheSameMomentAndWallTimeInEveryZone) {
    const CivilTime dates[] = {{2024, 3, 10, 6, 59, 59, 9'999'999}, {2024, 7, 1, 12, 0, 0, 1},
                               {1969, 12, 31, 23, 59, 59, 0},       {2038, 1, 19, 3, 14, 8, 0},
                               {2000, 2, 29, 0, 0, 0, 0},           {2024, 11, 3, 5, 30, 0, 0}};
    for (const char* tz : kZones) {
        ZoneGuard zone(tz);
        for (const CivilTime& utc : dates) {
            SCOPED_TRACE(std::string(tz) + " " + std::to_string(utc.year) + "-" + std::to_string(utc.month));
            const LocalMoment m = MomentAtUtc(utc);
            auto back = ParseTimeStamp(TimeStampText(m));
            ASSERT_TRUE(back);
            EXPECT_EQ(back->utcTicks, m.utcTicks);
            EXPECT_EQ(back->utcOffsetSeconds, m.utcOffsetSeconds);
            EXPECT_EQ(back->Local(), m.Local());
            // The wall time is what the C library says for that instant.
            const std::time_t secs = std::chrono::system_clock::to_time_t(m.Instant());
            std::tm local{};
            localtime_r(&secs, &local);
            const CivilTime wall = m.Local();
            EXPECT_EQ(wall.year, local.tm_year + 1900);
            EXPECT_EQ(wall.month, local.tm_mon + 1);
            EXPECT_EQ(wall.day, local.tm_mday);
            EXPECT_EQ(wall.hour, local.tm_hour);
            EXPECT_EQ(wall.minute, local.tm_min);
            EXPECT_EQ(wall.second, local.tm_sec);
            EXPECT_EQ(wall.subTicks, utc.subTicks);
        }
    }
}

TEST(LocalClockTest, AStampTakenInOneZoneIsTheSameInstantInAnother) {
    std::optional<LocalMoment> saved;
    {
        ZoneGuard zone("EST5EDT,M3.2.0,M11.1.0");
        saved = MomentAtUtc({2024, 1, 15, 17, 0, 0, 0});
        EXPECT_EQ(saved->Local().hour, 12);
    }
    const std::string text = TimeStampText(*saved);
    ZoneGuard zone("JST-9");
    auto back = ParseTimeStamp(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->utcTicks, saved->utcTicks);
    EXPECT_EQ(back->Local().hour, 2);
    EXPECT_EQ(back->Local().day, 16);
    EXPECT_EQ(*back - *saved, Ticks(0));
}

TEST(LocalClockTest, TimeAwayIsRealTimeAcrossADaylightSavingChange) {
    ZoneGuard zone("EST5EDT,M3.2.0,M11.1.0");
    // 01:30 EST, then 03:30 EDT the same night: one hour passed although the wall moved two.
    const LocalMoment before = MomentAtUtc({2024, 3, 10, 6, 30, 0, 0});
    const LocalMoment after = MomentAtUtc({2024, 3, 10, 7, 30, 0, 0});
    EXPECT_EQ(before.Local().hour, 1);
    EXPECT_EQ(after.Local().hour, 3);
    EXPECT_EQ(*ParseTimeStamp(TimeStampText(after)) - *ParseTimeStamp(TimeStampText(before)), Ticks(1h));
    // Falling back: the wall shows 01:30 twice; the two stamps still differ by an hour.
    const LocalMoment first = MomentAtUtc({2024, 11, 3, 5, 30, 0, 0});
    const LocalMoment second = MomentAtUtc({2024, 11, 3, 6, 30, 0, 0});
    EXPECT_EQ(first.Local(), second.Local());
    EXPECT_NE(TimeStampText(first), TimeStampText(second));
    EXPECT_EQ(*ParseTimeStamp(TimeStampText(second)) - *ParseTimeStamp(TimeStampText(first)), Ticks(1h));
}

TEST(LocalClockTest, StoredTextsThatAreNotStampsGiveNothing) {
    const LocalMoment valid = MomentAtUtc({2024, 1, 1, 0, 0, 0, 0});
    const int64_t kindBits = static_cast<int64_t>(uint64_t{2} << 62);
    const std::string bad[] = {
        "",
        "-1",  // the "no stamp yet" default
        "0",   // a plain count of ticks, no kind
        "638396640000000000",
        "abc",
        " -8584975396854775808",
        "-8584975396854775808 ",
        "+8584975396854775808",
        "-99999999999999999999",
        "-8584975396854775808x",
        "0x10",
        "- 1",
        std::to_string(kindBits + kMaxTicks + 1),                 // past year 9999
        std::to_string(static_cast<int64_t>(~uint64_t{0} >> 1)),  // kind 1 with ticks past 9999
        std::to_string(static_cast<int64_t>(uint64_t{3} << 62)),  // kind 3
    };
    for (const std::string& text : bad) EXPECT_FALSE(ParseTimeStamp(text)) << '"' << text << '"';
    EXPECT_TRUE(ParseTimeStamp(TimeStampText(valid)));
    EXPECT_TRUE(ParseTimeStamp(std::to_string(kindBits)));              // year 1
    EXPECT_TRUE(ParseTimeStamp(std::to_string(kindBits + kMaxTicks)));  // the last tick of 9999
    // The UTC kind names the same instant.
    auto utcKind = DecodeTimeStamp(static_cast<int64_t>((uint64_t{1} << 62) | uint64_t(valid.utcTicks)));
    ASSERT_TRUE(utcKind);
    EXPECT_EQ(utcKind->utcTicks, valid.utcTicks);
}

TEST(LocalClockTest, TheClockInUseCanBeFaked) {
    ZoneGuard zone("IST-5:30");
    const auto start = MomentAtUtc({2025, 6, 1, 10, 0, 0, 0}).Instant();
    FakeLocalClock fake(start);
    SetClock(&fake);
    const LocalMoment left = Clock().Now();
    EXPECT_EQ(left.Local().hour, 15);
    EXPECT_EQ(left.Local().minute, 30);
    fake.Advance(90min);
    EXPECT_EQ(Clock().Now() - left, Ticks(90min));
    fake.Set(start - 10s);  // the clock was turned back
    EXPECT_EQ(Clock().Now() - left, Ticks(-10s));
    SetClock(nullptr);
    const auto real = std::chrono::system_clock::now();
    EXPECT_LT(std::chrono::abs(Clock().NowInstant() - real), 5s);
}

}  // namespace
}  // namespace quill::device
