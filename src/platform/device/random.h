/** @file random.h Uniform random numbers for the game: one process-wide, seedable source. */
#pragma once

#include <cstdint>
#include <deque>

namespace quill::device {

/**
 * The game draws all its chance from here (golden train reward, bonus offers, the golden train's
 * line). The generator is our own so a seed gives the same draws on every platform. Tests can
 * either seed it or script the next draws exactly.
 */
class Random {
  public:
    /** Whole number from lo to hi, both included; lo when hi < lo. */
    static int32_t RangeInclusive(int32_t lo, int32_t hi);
    /** Whole number from lo (included) to hiExclusive (excluded); lo when the range is empty. */
    static int32_t Range(int32_t lo, int32_t hiExclusive);
    /** Float from lo to hi, both included; lo when hi < lo. */
    static float RangeFloat(float lo, float hi);

    /** Restarts the generator from a seed (and drops any scripted draws). */
    static void Seed(uint64_t seed);
    /**
     * Scripts the next whole-number draws: each call of Range or RangeInclusive takes the next
     * value, clamped into the range it asks for. When the script runs out the generator resumes.
     */
    static void ScriptInts(std::deque<int32_t> values);
    /** Scripts the next float draws as fractions 0 to 1 of the asked range. */
    static void ScriptFractions(std::deque<float> fractions);
    /** Drops every scripted draw. */
    static void ClearScript();

  private:
    static uint64_t NextBits();
    static uint64_t Below(uint64_t bound);  // uniform in 0..bound-1, bound > 0
};

}  // namespace quill::device
