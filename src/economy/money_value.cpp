/** @file money_value.cpp MoneyValue conversions and the reductions that keep it small. */
#include "economy/money_value.h"

#include <cmath>
#include <limits>
#include <map>

namespace quill {

namespace {

constexpr int32_t kMaxInt32 = std::numeric_limits<int32_t>::max();
constexpr int32_t kMinInt32 = std::numeric_limits<int32_t>::min();

/** Ranks only ever grow by one group at a time; at the top they stay put instead of wrapping. */
int32_t NextRank(int32_t rank) { return rank == kMaxInt32 ? rank : rank + 1; }

int32_t ClampToInt32(int64_t v) {
    if (v > kMaxInt32) return kMaxInt32;
    if (v < kMinInt32) return kMinInt32;
    return static_cast<int32_t>(v);
}

}  // namespace

std::string ExpansionText(MoneyValue m) {
    std::string out = std::to_string(m.value);
    if (m.rank > 0) out.append(3 * static_cast<size_t>(m.rank), '0');
    return out;
}

BigInt ToBigInt(MoneyValue m) { return BigInt::FromScaled(m.value, m.rank); }

MoneyValue DigitStringReduction(const BigInt& x) {
    // L counts a leading "-"; the kept leading characters are L - 3 * rank, so the value is
    // exactly x divided by 1000^rank, truncated toward zero.
    const size_t length = x.DecimalLength();
    if (length <= 5) return {x.ToInt32(), 0};
    const size_t rank = length / 3 - 1;
    if (rank > static_cast<size_t>(kMaxInt32)) return {0, kMaxInt32};  // beyond any amount in memory
    const auto r = static_cast<int32_t>(rank);
    return {(x / BigInt::FromScaled(1, r)).ToInt32(), r};
}

MoneyValue MultipliedMoney(MoneyValue m, int32_t multiplier) {
    BigInt x = ToBigInt(m);
    x *= BigInt(static_cast<long>(multiplier));
    return DigitStringReduction(x);
}

MoneyValue DividedMoney(MoneyValue number, MoneyValue devider) {
    BigInt d = ToBigInt(devider);
    if (d.Sign() == 0) return {0, 0};
    return DigitStringReduction(ToBigInt(number) / d);
}

ThreeDigit ThreeDigitReduction(MoneyValue m) {
    ThreeDigit out{m, 0, 0};
    while (out.money.value >= 1000) {
        out.remainder = out.money.value % 1000;
        out.money.value /= 1000;
        out.money.rank = NextRank(out.money.rank);
        ++out.divisions;
    }
    return out;
}

MoneyValue TableReduction(int64_t v, int32_t rank) {
    while (v > 100000) {
        v /= 1000;
        rank = NextRank(rank);
    }
    return {ClampToInt32(v), rank};
}

int32_t SaturatingToInt32(double x) {
    if (std::isnan(x)) return 0;
    if (x >= static_cast<double>(kMaxInt32)) return kMaxInt32;
    if (x <= static_cast<double>(kMinInt32)) return kMinInt32;
    return static_cast<int32_t>(x);
}

int32_t SaturatingCeilToInt32(double x) { return SaturatingToInt32(std::ceil(x)); }

MoneyValue FloatReduction(float x, float limit, ReduceWhile when, int32_t rank) {
    auto exceeds = [&](float v) { return when == ReduceWhile::Above ? v > limit : v >= limit; };
    while (exceeds(x)) {
        const float next = x / 1000.0f;
        if (next == x) break;  // infinity (or a limit that zero reaches): nothing more to divide
        x = next;
        rank = NextRank(rank);
    }
    return {SaturatingCeilToInt32(x), rank};
}

std::map<int32_t, int64_t> RankBuckets(const std::vector<MoneyValue>& parts) {
    // An ordered map instead of a fixed row of 50: a rank outside 0 to 49, or a carry past the
    // top, then still adds up instead of writing outside the buckets. A rank of 0 or below means
    // the value alone, as in the expansion.
    std::map<int32_t, int64_t> buckets;
    for (const MoneyValue& p : parts) buckets[p.rank > 0 ? p.rank : 0] += p.value;
    for (auto it = buckets.begin(); it != buckets.end(); ++it) {
        if (it->second < 1000 || it->first == kMaxInt32) continue;
        buckets[it->first + 1] += it->second / 1000;  // lands after `it`, so this scan visits it
        it->second %= 1000;
    }
    return buckets;
}

MoneyValue RankBucketSum(const std::vector<MoneyValue>& parts) {
    const std::map<int32_t, int64_t> buckets = RankBuckets(parts);
    for (auto it = buckets.rbegin(); it != buckets.rend(); ++it)
        if (it->second != 0) return {ClampToInt32(it->second), it->first};
    return {0, 0};
}

}  // namespace quill
