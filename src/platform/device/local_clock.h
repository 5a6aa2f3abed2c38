/** @file local_clock.h The local wall clock, and the saved time-stamp form of a moment. */
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quill::device {

/** 100-nanosecond units, the resolution of a saved time stamp. */
using Ticks = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;

/** A local date and time on the calendar, for display and tests. */
struct CivilTime {
    int year = 1;
    int month = 1;  // 1 to 12
    int day = 1;    // 1 to 31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int64_t subTicks = 0;  // 100 ns units within the second
    friend bool operator==(const CivilTime&, const CivilTime&) = default;
};

/**
 * A moment as the local clock showed it. It keeps the absolute instant (UTC ticks since
 * midnight, 1 January of year 1) and the local offset in force then, so the time between two
 * moments is right even when a daylight-saving change or a time-zone move lies between them.
 */
struct LocalMoment {
    int64_t utcTicks = 0;
    int32_t utcOffsetSeconds = 0;

    /** The local wall time in ticks since year 1 (what the clock on the wall showed). */
    int64_t LocalTicks() const { return utcTicks + int64_t{utcOffsetSeconds} * 10'000'000; }
    CivilTime Local() const;
    std::chrono::system_clock::time_point Instant() const;

    /** Real time elapsed from b to a. */
    friend Ticks operator-(const LocalMoment& a, const LocalMoment& b) {
        return Ticks(a.utcTicks - b.utcTicks);
    }
    friend bool operator==(const LocalMoment& a, const LocalMoment& b) { return a.utcTicks == b.utcTicks; }
};

/** The moment of an instant, with the offset the local time zone (TZ) gives it. */
LocalMoment MomentAt(std::chrono::system_clock::time_point instant);
/** The moment of a UTC calendar time (tests and fixed dates). */
LocalMoment MomentAtUtc(const CivilTime& utc);

/** The wall clock the game reads; tests install a FakeLocalClock. */
class LocalClock {
  public:
    virtual ~LocalClock() = default;
    virtual std::chrono::system_clock::time_point NowInstant() const;
    LocalMoment Now() const { return MomentAt(NowInstant()); }
};

/** A clock that shows a set time and moves only when told. */
class FakeLocalClock : public LocalClock {
  public:
    explicit FakeLocalClock(std::chrono::system_clock::time_point start = {}) : now_(start) {}
    std::chrono::system_clock::time_point NowInstant() const override { return now_; }
    void Set(std::chrono::system_clock::time_point instant) { now_ = instant; }
    void Advance(std::chrono::system_clock::duration by) { now_ += by; }

  private:
    std::chrono::system_clock::time_point now_;
};

/** The clock in use: the system clock unless one was set (null restores it). */
const LocalClock& Clock();
void SetClock(const LocalClock* clock);

// The saved time-stamp form: the signed 64-bit code whose low 62 bits are the UTC ticks and whose
// top two bits hold 2, the local kind (so the number is negative), written in decimal.
inline constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999

int64_t EncodeTimeStamp(const LocalMoment& moment);
std::string TimeStampText(const LocalMoment& moment);
/**
 * The moment of a code, seen in the local zone of now. Codes of the local or the UTC kind are
 * read; any other kind, or ticks past year 9999, give nothing.
 */
std::optional<LocalMoment> DecodeTimeStamp(int64_t code);
/** Parses a stored text: nothing for anything but a whole decimal code of a valid stamp. */
std::optional<LocalMoment> ParseTimeStamp(std::string_view text);

}  // namespace quill::device
