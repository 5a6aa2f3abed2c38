/** @file money_value.h MoneyValue, an amount in flight as value × 1000^rank, and its reductions. */
#pragma once

#include <cstdint>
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

/** Sums amounts in 50 buckets by rank with carry; keeps only the highest non-empty bucket. */
MoneyValue RankBucketSum(const std::vector<MoneyValue>& parts);

}  // namespace quill
