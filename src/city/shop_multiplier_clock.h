/** @file shop_multiplier_clock.h ShopMultiplierClock: the three hours of a gem-shop multiplier, for the shop
 * and the city HUD alike. */
#pragma once

#include <cstdint>
#include <string>

namespace quill {

/**
 * A multiplier bought in the gem shop runs for three hours of wall-clock time, the game open or
 * closed. The shop (its lock over the offers) and the city HUD (the badge's glow and countdown)
 * both show it, and both ask here: how long it has left, and what a frame of countdown does. The
 * first one that finds it run out ends it in the save ("Multiplier" 0), so neither ever sees it
 * after the other has ended it.
 */
class ShopMultiplierClock {
  public:
    static constexpr float kSeconds = 10800.0f;

    /** Stores `factor` as bought now. */
    static void Start(float factor);
    /**
     * Seconds left of the stored multiplier, by the wall clock: 0 when none is stored. One found
     * run out (no time left, or no readable purchase time) is ended in the save, and 0 returned.
     */
    static float SecondsLeft();
    /**
     * One frame of a running countdown: `secondsLeft` less the frame time. When that reaches 0 it
     * stays 0, the multiplier is ended in the save and true returned (once: a countdown at 0 does
     * nothing).
     */
    static bool CountDown(float& secondsLeft, float frameTime);
    /** Hours, minutes and seconds without leading zeros: "2:59:7". */
    static std::string TimerText(int32_t seconds);
    /**
     * Seconds since the multiplier was bought, by the wall clock: a missing or unreadable stamp
     * counts as long ago, and a stamp in the future (a clock set back) is moved to now, so however
     * the clock moves the multiplier never finds its three hours again.
     */
    static double Elapsed();

  private:
    static void End();
};

}  // namespace quill
