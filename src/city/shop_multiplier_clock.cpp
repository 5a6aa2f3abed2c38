/** @file shop_multiplier_clock.cpp The gem-shop multiplier's three hours against the wall clock. */
#include "city/shop_multiplier_clock.h"

#include <algorithm>
#include <chrono>
#include <optional>

#include "core/save_keys.h"
#include "core/saved_game.h"
#include "platform/device/local_clock.h"

namespace quill {

void ShopMultiplierClock::Start(float factor) {
    save::Timers& timers = save::Game().timers;
    timers.MultiplierStartTime = device::TimeStampText(device::Clock().Now());
    timers.Multiplier = factor;
}

double ShopMultiplierClock::Elapsed() {
    std::string& stamp = save::Game().timers.MultiplierStartTime;
    const std::optional<device::LocalMoment> bought = device::ParseTimeStamp(stamp);
    if (!bought) return kSeconds;  // missing or unreadable: long ago
    const auto now = device::Clock().Now();
    const double elapsed = std::chrono::duration<double>(now - *bought).count();
    if (elapsed >= 0.0) return elapsed;
    // Bought "in the future": the clock was set back. It counts from now, and the stamp says so,
    // so the next look does not find the full three hours again.
    stamp = device::TimeStampText(now);
    return 0.0;
}

float ShopMultiplierClock::SecondsLeft() {
    if (save::Game().timers.Multiplier == 0.0f) return 0.0f;
    const float left = static_cast<float>(kSeconds - Elapsed());
    if (left > 0.0f) return left;
    End();  // it ran out while nothing counted it down
    return 0.0f;
}

bool ShopMultiplierClock::CountDown(float& secondsLeft, float frameTime) {
    if (!(secondsLeft > 0.0f)) return false;
    secondsLeft -= frameTime;
    if (secondsLeft > 0.0f) return false;
    secondsLeft = 0.0f;
    End();
    return true;
}

std::string ShopMultiplierClock::TimerText(int32_t seconds) {
    const int32_t s = std::max(seconds, 0);
    return std::to_string(s / 3600) + ":" + std::to_string(s % 3600 / 60) + ":" + std::to_string(s % 60);
}

void ShopMultiplierClock::End() { save::Game().timers.Multiplier = 0.0f; }

}  // namespace quill
