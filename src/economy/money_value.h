/** @file money_value.h MoneyValue, an amount in flight as value × 1000^rank, and its reductions. */
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/bigint/big_int.h"

namespace quill {

/** value × 1000^rank. Not canonical: (1234, 0), (12345, 1) and (5, 3) are all valid. */
struct MoneyValue {
    int32_t value = 0;
    int32_t rank = 0;

    friend bool operator==(const MoneyValue&, const MoneyValue&) = default;
};

/** Decimal digits of value followed by "000" rank times (nothing appended for rank ≤ 0). */
std::string ExpansionText(MoneyValue m);
/** The amount as a big integer, the same number the expansion text names. */
BigInt ToBigInt(MoneyValue m);

/** Reduces a big result to 3–5 leading digits and a rank; the dropped digits are truncated. */
MoneyValue DigitStringReduction(const BigInt& x);

/** amount × multiplier, digit-string reduced (the arithmetic of UiManager.GetMultipliedMoney). */
MoneyValue MultipliedMoney(MoneyValue m, int32_t multiplier);
/** Truncating quotient of two amounts, digit-string reduced (UiManager.GetDividedMoney).
 *  A zero divisor is a caller error; it gives (0, 0) rather than stopping the game. */
MoneyValue DividedMoney(MoneyValue number, MoneyValue devider);

/** Result of the three-digit reduction: the reduced amount and the remainder of the last division. */
struct ThreeDigit {
    MoneyValue money;
    int32_t remainder = 0;  // 0 to 999; 0 when no division happened
    int32_t divisions = 0;  // how many times value was divided by 1000
};
/** While value ≥ 1000: value /= 1000, rank += 1. Values below 1000, negatives included, stay. */
ThreeDigit ThreeDigitReduction(MoneyValue m);

/** Integer table reduction: while v > 100,000: v /= 1000, rank += 1. */
MoneyValue TableReduction(int64_t v, int32_t rank);

/** Whether the float reduction divides while x is above its limit or also when it equals it. */
enum class ReduceWhile { Above, AtOrAbove };
/**
 * Float reduction of the formulas: while x exceeds limit (as `when` says): x /= 1000 in single
 * precision, rank += 1; then value = x rounded up, saturated to 32 bits. An infinite or NaN x
 * cannot loop forever: division stops as soon as it no longer changes x.
 */
MoneyValue FloatReduction(float x, float limit, ReduceWhile when, int32_t rank = 0);

/** float → int32 truncating toward zero; out-of-range values saturate, NaN gives 0. */
int32_t SaturatingToInt32(double x);
/** float → int32 rounding up; out-of-range values saturate, NaN gives 0. */
int32_t SaturatingCeilToInt32(double x);

/** Sums amounts in buckets by rank with carry (each bucket then below 1000, but the top one). */
std::map<int32_t, int64_t> RankBuckets(const std::vector<MoneyValue>& parts);
/** Sums amounts in 50 buckets by rank with carry; keeps only the highest non-empty bucket. */
MoneyValue RankBucketSum(const std::vector<MoneyValue>& parts);

}  // namespace quill
