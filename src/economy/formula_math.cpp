/** @file formula_math.cpp The steps the price and progression formulas share beyond those of money_value.h.
 */
#include "economy/formula_math.h"

#include <cmath>

#include "core/saved_game.h"

namespace quill::formula {

// Calling std::pow with two floats would pick the single-precision overload, whose last bit can
// differ and shift a price.
float PowF(float base, float exponent) {
    return static_cast<float>(std::pow(static_cast<double>(base), static_cast<double>(exponent)));
}

// A NaN fails both comparisons and is returned unchanged.
float Clamp(float x, float lo, float hi) {
    if (x < lo) return lo;
    if (x > hi) return hi;
    return x;
}

int32_t Clamp(int32_t x, int32_t lo, int32_t hi) {
    if (x < lo) return lo;
    if (x > hi) return hi;
    return x;
}

int32_t RoundHalfEvenToInt32(float x) {
    // Infinity minus its own floor is NaN, so non-finite values skip the steps below.
    if (!std::isfinite(x)) return SaturatingToInt32(x);
    const float lower = std::floor(x);
    const float rest = x - lower;  // exact for a float and its floor
    float nearest = lower;
    // An odd floor moves up on a tie: 67.5 has floor 67 and gives 68, 42.5 stays at 42, and -2.5
    // has floor -3 and gives -2.
    if (rest > 0.5f || (rest == 0.5f && std::fmod(lower, 2.0f) != 0.0f)) nearest = lower + 1.0f;
    return SaturatingToInt32(nearest);
}

FloatAmount PreReduce(FloatAmount a, float limit) {
    // With limit 1000, 2500000 becomes 2500 and then 2.5, and the rank rises by 2.
    while (a.x > limit) {
        const float next = a.x / 1000.0f;
        if (next == a.x) break;  // infinity: nothing more to divide
        a.x = next;
        ++a.rank;
    }
    return a;
}

PriceFactors PriceFactors::Stored() {
    const save::Player& p = save::Game().player;
    return {p.WorldCurve, p.OverallProfit, false};
}

float ScaleByCurveAndProfit(float x, const PriceFactors& f) {
    x = f.worldCurve * x;
    x = x * 1.8f;
    // A profit of 2 multiplies by 1.2; at 1 or below the price is not lowered.
    if (f.overallProfit > 1.0f) x = x * (1.0f + (f.overallProfit - 1.0f) / 5.0f);
    return x;
}

}  // namespace quill::formula
