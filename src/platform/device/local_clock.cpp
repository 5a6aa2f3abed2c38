/** @file local_clock.cpp Local time, the calendar arithmetic and the time-stamp code. */
#include "platform/device/local_clock.h"

#include <charconv>
#include <ctime>

namespace quill::device {
namespace {

// Converts between instants, calendar dates and a packed 64-bit stamp, with 100 ns ticks since
// year 1 as the common unit. MomentAt, MomentAtUtc and DecodeTimeStamp all end in MomentOfTicks,
// which looks up the zone offset for that instant; Local then works from the stored offset alone.
// A stamp carries no offset, so decoding it in another zone can show a different wall time for the
// same instant.
constexpr int64_t kTicksPerSecond = 10'000'000;
constexpr int64_t kTicksPerDay = 86'400 * kTicksPerSecond;
constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;  // 1970-01-01 since 0001-01-01
constexpr int64_t kUnixEpochDays = 719'162;
constexpr uint64_t kTicksMask = (uint64_t{1} << 62) - 1;
constexpr uint64_t kKindUtc = 1;
constexpr uint64_t kKindLocal = 2;

// Division in C++ truncates toward zero, so one is taken off when a remainder is left and the
// signs differ: -1 over 400 gives -1, not 0.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0); }

// Days since 1970-01-01 of a proleptic Gregorian date, and back (H. Hinnant's algorithms).
int64_t DaysFromCivil(int64_t y, int m, int d) {
    // Years run from March here, so January and February count with the year before and a leap day
    // comes last.
    y -= m <= 2;
    const int64_t era = FloorDiv(y, 400);
    const int64_t yoe = y - era * 400;
    // With March as month 0, (153 * month + 2) / 5 is the number of days before the month: 31 for
    // April, 61 for May.
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void CivilFromDays(int64_t z, int& year, int& month, int& day) {
    z += 719468;
    const int64_t era = FloorDiv(z, 146097);
    const int64_t doe = z - era * 146097;
    // The corrections take out leap days so the year stays within 0 to 399: the last day of an
    // era, 146096, gives 145999 / 365 = 399.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(yoe + era * 400 + (month <= 2));
}

/** The local zone's offset from UTC at an instant (0 where the C library cannot tell). */
int32_t OffsetAt(int64_t utcTicks) {
    const std::time_t seconds =
        static_cast<std::time_t>(FloorDiv(utcTicks - kUnixEpochTicks, kTicksPerSecond));
    std::tm local{};
    if (!localtime_r(&seconds, &local)) return 0;
    return static_cast<int32_t>(local.tm_gmtoff);
}

LocalMoment MomentOfTicks(int64_t utcTicks) { return LocalMoment{utcTicks, OffsetAt(utcTicks)}; }

const LocalClock& SystemClock() {
    static const LocalClock clock;
    return clock;
}

const LocalClock* gClock = nullptr;

}  // namespace

CivilTime LocalMoment::Local() const {
    const int64_t ticks = LocalTicks();
    const int64_t days = FloorDiv(ticks, kTicksPerDay);
    // Because days was rounded down, this remainder is never negative, even for ticks before year
    // 1.
    int64_t inDay = ticks - days * kTicksPerDay;
    CivilTime c;
    CivilFromDays(days - kUnixEpochDays, c.year, c.month, c.day);
    c.hour = static_cast<int>(inDay / (3600 * kTicksPerSecond));
    inDay %= 3600 * kTicksPerSecond;
    c.minute = static_cast<int>(inDay / (60 * kTicksPerSecond));
    inDay %= 60 * kTicksPerSecond;
    c.second = static_cast<int>(inDay / kTicksPerSecond);
    c.subTicks = inDay % kTicksPerSecond;
    return c;
}

std::chrono::system_clock::time_point LocalMoment::Instant() const {
    return std::chrono::system_clock::time_point(
        std::chrono::duration_cast<std::chrono::system_clock::duration>(Ticks(utcTicks - kUnixEpochTicks)));
}

LocalMoment MomentAt(std::chrono::system_clock::time_point instant) {
    // Rounding down also holds before 1970: 50 ns before the epoch becomes tick -1, not 0.
    const Ticks sinceUnix = std::chrono::floor<Ticks>(instant.time_since_epoch());
    return MomentOfTicks(sinceUnix.count() + kUnixEpochTicks);
}

LocalMoment MomentAtUtc(const CivilTime& utc) {
    const int64_t days = DaysFromCivil(utc.year, utc.month, utc.day) + kUnixEpochDays;
    const int64_t ticks = days * kTicksPerDay +
                          (int64_t{utc.hour} * 3600 + utc.minute * 60 + utc.second) * kTicksPerSecond +
                          utc.subTicks;
    return MomentOfTicks(ticks);
}

std::chrono::system_clock::time_point LocalClock::NowInstant() const {
    return std::chrono::system_clock::now();
}

const LocalClock& Clock() { return gClock ? *gClock : SystemClock(); }

// Only the pointer is kept, so the clock must outlive its use here.
void SetClock(const LocalClock* clock) { gClock = clock; }

int64_t EncodeTimeStamp(const LocalMoment& moment) {
    // Kind 2 sets the sign bit: zero ticks encode as -9223372036854775808.
    const uint64_t code = (kKindLocal << 62) | (static_cast<uint64_t>(moment.utcTicks) & kTicksMask);
    return static_cast<int64_t>(code);
}

std::string TimeStampText(const LocalMoment& moment) { return std::to_string(EncodeTimeStamp(moment)); }

std::optional<LocalMoment> DecodeTimeStamp(int64_t code) {
    const uint64_t bits = static_cast<uint64_t>(code);
    const uint64_t kind = bits >> 62;
    const int64_t ticks = static_cast<int64_t>(bits & kTicksMask);
    // The mask has already made ticks non-negative, so only the upper bound needs a test.
    if ((kind != kKindLocal && kind != kKindUtc) || ticks > kMaxTicks) return std::nullopt;
    return MomentOfTicks(ticks);
}

std::optional<LocalMoment> ParseTimeStamp(std::string_view text) {
    int64_t code = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, code);
    // Parsing stops at the first character that is not part of the number, so ptr must reach the
    // end: "12 " is refused. A number too large for 64 bits is caught through ec.
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return DecodeTimeStamp(code);
}

}  // namespace quill::device
