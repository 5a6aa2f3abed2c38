/** @file clock_stamps_test.cpp Moving a save's wall-clock stamps: every stamp moves by the same time,
 * anything else stays as it was. */
#include "sim/clock_stamps.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "core/save_keys.h"
#include "platform/device/local_clock.h"
#include "platform/store/save_store.h"

namespace quill::sim {
namespace {

using namespace std::chrono_literals;

// Checks that shifting a save's clock stamps moves the three stamp keys by one common offset and
// leaves other content alone. Stamps are built from tick counts, stored as text, shifted, and
// compared as text. A shift that would leave the representable range changes nothing, rather than
// stopping at the limit.
std::string Stamp(int64_t ticks) { return device::TimeStampText(device::LocalMoment{ticks, 0}); }

TEST(ClockStampsTest, EveryStampMovesByTheSameTimeAndWhatIsNoStampStays) {
    // A tick is 100 nanoseconds, so an hour is 3600 times 10,000,000 ticks.
    constexpr int64_t kHour = 36'000'000'000;
    const int64_t now = 639'000'000'000'000'000;  // the year 2026, in ticks
    struct Case {
        std::string stored;
        std::string after;
    };
    const Case cases[] = {
        {Stamp(now), Stamp(now - 2 * kHour)},
        {Stamp(kHour), Stamp(kHour)},  // would go before the year 1
        {Stamp(device::kMaxTicks), Stamp(device::kMaxTicks - 2 * kHour)},
        {"yesterday", "yesterday"},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        store::MemoryStore save;
        for (auto key : {keys::ExitTime, keys::MultiplierStartTime, keys::TrainLastTime})
            save.SetString(key, c.stored);
        // Holds the same text as the stamps, so only its key can keep it from being moved.
        save.SetString(keys::Money, c.stored);
        ShiftClockStamps(save, -2h);
        for (auto key : {keys::ExitTime, keys::MultiplierStartTime, keys::TrainLastTime})
            EXPECT_EQ(save.GetString(key), c.after) << key;
        EXPECT_EQ(save.GetString(keys::Money), c.stored) << "not a clock stamp";
    }
    store::MemoryStore save;
    // One hour below the maximum: two hours forward would overshoot and is refused, while one hour
    // lands exactly on the maximum, which is still allowed.
    save.SetString(keys::ExitTime, Stamp(device::kMaxTicks - kHour));
    ShiftClockStamps(save, 2h);
    EXPECT_EQ(save.GetString(keys::ExitTime), Stamp(device::kMaxTicks - kHour)) << "past the year 9999";
    ShiftClockStamps(save, 1h);
    EXPECT_EQ(save.GetString(keys::ExitTime), Stamp(device::kMaxTicks));
    EXPECT_FALSE(save.HasKey(keys::TrainLastTime)) << "an absent stamp stays absent";
}

}  // namespace
}  // namespace quill::sim
