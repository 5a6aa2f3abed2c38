/** @file formula_math.h The steps the price and progression formulas share beyond those of money_value.h. */
#pragma once

#include <cstdint>

#include "core/save_keys.h"
#include "economy/money_value.h"

namespace quill::formula {

/** Single-precision power: the float base widened, raised in double, rounded back to float. */
float PowF(float base, float exponent);

/** Limits x to lo..hi; the lower bound is checked first, so it wins when lo > hi. */
float Clamp(float x, float lo, float hi);
int32_t Clamp(int32_t x, int32_t lo, int32_t hi);

/** Nearest integer, halves to the even neighbour (42.5 gives 42, 67.5 gives 68), saturating. */
int32_t RoundHalfEvenToInt32(float x);

/** An amount still in float, with the rank it has reached. */
struct FloatAmount {
    float x = 0.0f;
    int32_t rank = 0;
};

/**
 * The float reduction without the final rounding, for factors that are reduced before they are
 * multiplied further: while x > limit (strictly): x /= 1000, rank += 1. An infinite or NaN x is
 * left as it is rather than divided for ever.
 */
FloatAmount PreReduce(FloatAmount a, float limit);

/** What the cash formulas read besides their own arguments. */
struct PriceFactors {
    float worldCurve = 1.08f;        // "WorldCurve"
    float overallProfit = 1.0f;      // "OverallProfit"
    bool firstPrestigePaid = false;  // "FirstPrestige" is not 0
    /**
     * The curve and profit as the saved game holds them now (firstPrestigePaid is left false:
     * only the prestige price reads it, on its own, so the cash prices make two reads).
     */
    static PriceFactors Stored();
};

/**
 * The curve and profit step every cash formula takes: WorldCurve × x, then × 1.8, then × OPF
 * (1 + (OverallProfit − 1) / 5) when OverallProfit is above 1.
 */
float ScaleByCurveAndProfit(float x, const PriceFactors& f);

}  // namespace quill::formula
