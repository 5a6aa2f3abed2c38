/** @file money_value_test.cpp Expansions, conversions and every reduction of MoneyValue. */
#include "economy/money_value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace quill {
namespace {

// Checks arithmetic on amounts stored as a 32-bit value and a rank, where each positive rank
// stands for three more zeros. The expansion and BigInt tests fix what such a pair means, and the
// later tests check the different ways of bringing a large number back into one. The reductions
// are not interchangeable: they differ in their limits, in rounding and in how they treat
// negatives. The two constants here serve the saturation and overflow cases throughout.
constexpr int32_t kIntMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kIntMin = std::numeric_limits<int32_t>::min();

TEST(MoneyValueTest, ExpansionTextAndBigIntAgree) {
    struct Case {
        MoneyValue m;
        std::string text;
    };
    // {12, 1} is 12 followed by one group of zeros, 12000. {0, 2} is written with seven zeros but
    // still parses to plain zero, so the text and the number agree although the text is not the
    // shortest form.
    const Case cases[] = {
        {{0, 0}, "0"},
        {{7, 0}, "7"},
        {{7, -1}, "7"},  // a rank of 0 or below appends nothing
        {{7, kIntMin}, "7"},
        {{12, 1}, "12000"},
        {{5, 3}, "5000000000"},
        {{-5, 2}, "-5000000"},
        {{0, 2}, "0000000"},  // the digits of 0 followed by the groups, as written
        {{kIntMax, 1}, "2147483647000"},
        {{kIntMin, 0}, "-2147483648"},
        {{1, 49}, "1" + std::string(147, '0')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ExpansionText(c.m), c.text);
        // Every conversion names the same number the expansion text does.
        EXPECT_EQ(ToBigInt(c.m), BigInt::Parse(c.text).value());
    }
}

// Trailing groups of three are cut until at most five characters remain, and each cut adds one to
// the rank. 12345678 has eight characters, loses one group and becomes {12345, 1}; 123456 has six
// and becomes {123, 1}. With its sign, -12345 also has six, so it becomes {-12, 1} where 12345
// would have stayed whole.
TEST(MoneyValueTest, DigitStringReductionKeepsThreeToFiveLeadingCharacters) {
    struct Case {
        const char* x;
        MoneyValue expected;
    };
    const Case cases[] = {
        {"0", {0, 0}},
        {"7", {7, 0}},
        {"999", {999, 0}},
        {"1234", {1234, 0}},
        {"12345", {12345, 0}},
        {"123456", {123, 1}},
        {"1234567", {1234, 1}},
        {"12345678", {12345, 1}},
        {"123456789", {123, 2}},
        {"999999999", {999, 2}},  // truncated, never rounded up
        {"1998000000", {1998, 2}},
        // The "-" counts as a character, so negatives keep one digit fewer.
        {"-1", {-1, 0}},
        {"-99", {-99, 0}},
        {"-1234", {-1234, 0}},
        {"-12345", {-12, 1}},
        {"-123456", {-123, 1}},
        {"-1234567", {-1234, 1}},
        {"-12345678", {-12, 2}},
        // 150 digits: 3 leading digits and 49 groups.
        {"123456789012345678901234567890123456789012345678901234567890123456789012345678901234567890"
         "123456789012345678901234567890123456789012345678901234567890",
         {123, 49}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.x));
        EXPECT_EQ(DigitStringReduction(BigInt::Parse(c.x).value()), c.expected);
    }
}

TEST(MoneyValueTest, MultipliedMoney) {
    struct Case {
        MoneyValue m;
        int32_t multiplier;
        MoneyValue expected;
    };
    // The product is taken on the expanded number and then reduced by leading characters, so the
    // rank can fall as well as rise: {4, 1} × 3 is 12000, whose five digits fit at rank 0. 5 ×
    // 68400 is 342000, six digits, hence {342, 1}. The last two products have 19 digits and lose
    // five groups, leaving 4611.
    const Case cases[] = {
        {{12, 0}, 3, {36, 0}},
        {{4, 1}, 3, {12000, 0}},
        {{123, 1}, 2, {246, 1}},
        {{5, 0}, 68400, {342, 1}},
        {{999, 2}, 2, {1998, 2}},
        {{1, 0}, 0, {0, 0}},
        {{12, 0}, -3, {-36, 0}},
        {{kIntMax, 0}, kIntMax, {4611, 5}},  // widened: 4611686014132420609
        {{kIntMin, 0}, kIntMin, {4611, 5}},  // 4611686018427387904
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.multiplier);
        EXPECT_EQ(MultipliedMoney(c.m, c.multiplier), c.expected);
    }
}

TEST(MoneyValueTest, DividedMoneyTruncatesTowardZeroAndSurvivesAZeroDivisor) {
    struct Case {
        MoneyValue number;
        MoneyValue devider;
        MoneyValue expected;
    };
    // Both sides are expanded before dividing: {5, 3} is 5000000000, a third of it is 1666666666,
    // and two groups are cut to give {1666, 2}. A quotient below one, such as 1000 / 1000000,
    // becomes {0, 0}. A zero divisor gives {0, 0} whatever its rank, as {0, 4} shows.
    const Case cases[] = {
        {{7, 0}, {2, 0}, {3, 0}}, {{-7, 0}, {2, 0}, {-3, 0}},   {{5, 3}, {3, 0}, {1666, 2}},  // 1666666666
        {{1, 1}, {1, 2}, {0, 0}}, {{123, 5}, {1, 1}, {123, 4}}, {{5, 0}, {0, 0}, {0, 0}},
        {{5, 0}, {0, 4}, {0, 0}},
    };
    for (const Case& c : cases) EXPECT_EQ(DividedMoney(c.number, c.devider), c.expected);
}

TEST(MoneyValueTest, ThreeDigitReduction) {
    struct Case {
        MoneyValue m;
        MoneyValue money;
        int32_t remainder;
        int32_t divisions;
    };
    // Values of 1000 or more are divided by 1000 until they drop below it. For 2147483647 the
    // steps are 2147483 remainder 647, 2147 remainder 483, then 2 remainder 147: three divisions,
    // and only 147 is reported.
    const Case cases[] = {
        {{999, 0}, {999, 0}, 0, 0},
        {{1000, 0}, {1, 1}, 0, 1},
        {{1999, 0}, {1, 1}, 999, 1},
        {{999999, 0}, {999, 1}, 999, 1},
        {{1000000, 0}, {1, 2}, 0, 2},
        {{1234567, 3}, {1, 5}, 234, 2},  // the remainder is that of the last division
        {{kIntMax, 0}, {2, 3}, 147, 3},
        {{-5000, 0}, {-5000, 0}, 0, 0},  // negatives stay as they are
        {{kIntMin, 4}, {kIntMin, 4}, 0, 0},
        {{1000, -3}, {1, -2}, 0, 1},
        {{1000, kIntMax}, {1, kIntMax}, 0, 1},  // the rank stops at the top instead of wrapping
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m.value);
        const ThreeDigit t = ThreeDigitReduction(c.m);
        EXPECT_EQ(t.money, c.money);
        EXPECT_EQ(t.remainder, c.remainder);
        // The division count is checked apart from the rank because the two can part: at the
        // highest rank a division is still counted while the rank stands still.
        EXPECT_EQ(t.divisions, c.divisions);
    }
}

TEST(MoneyValueTest, TableReduction) {
    struct Case {
        int64_t v;
        int32_t rank;
        MoneyValue expected;
    };
    // Only values above 100000 are divided, so 100001 becomes {100, 1} and loses its remainder.
    // 99999999 at rank 2 needs one division and keeps five digits, {99999, 3}. The 64-bit maximum
    // needs five divisions to reach 9223. Zero keeps the rank it came with.
    const Case cases[] = {
        {100000, 0, {100000, 0}},  // the limit itself stays
        {100001, 0, {100, 1}},
        {99999999, 2, {99999, 3}},
        {100000000, 2, {100000, 3}},
        {std::numeric_limits<int64_t>::max(), 0, {9223, 5}},
        {-5000000000LL, 1, {kIntMin, 1}},  // negatives are not divided; they saturate into 32 bits
        {0, 7, {0, 7}},
    };
    for (const Case& c : cases) EXPECT_EQ(TableReduction(c.v, c.rank), c.expected);
}

TEST(MoneyValueTest, FloatReduction) {
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float x;
        float limit;
        // Decides whether a value equal to the limit is divided once more. With a limit of 100000,
        // Above leaves 100000 alone and AtOrAbove turns it into {100, 1}.
        ReduceWhile when;
        int32_t rank;
        MoneyValue expected;
    };
    // Rounding up comes after the last division and is not followed by another: 999.5 becomes
    // {1000, 2} even though the limit is 1000. Negative values round toward zero, -1.5 to -1. NaN
    // compares false with the limit, so it is not divided and yields 0 in the given rank.
    const Case cases[] = {
        {100000.0f, 100000.0f, ReduceWhile::Above, 0, {100000, 0}},
        {100000.0f, 100000.0f, ReduceWhile::AtOrAbove, 0, {100, 1}},
        {100001.0f, 100000.0f, ReduceWhile::Above, 0, {101, 1}},  // 100.001 rounded up
        {999.5f, 1000.0f, ReduceWhile::Above, 2, {1000, 2}},
        {1000.0f, 1000.0f, ReduceWhile::AtOrAbove, 2, {1, 3}},
        {2.5e12f, 1000000.0f, ReduceWhile::Above, 0, {2500, 3}},
        {1.0f, 1000.0f, ReduceWhile::Above, 0, {1, 0}},
        {0.0f, 1000.0f, ReduceWhile::Above, 0, {0, 0}},
        {-1.5f, 1000.0f, ReduceWhile::Above, 0, {-1, 0}},
        {-3.0e9f, 1000.0f, ReduceWhile::Above, 0, {kIntMin, 0}},  // saturates
        {inf, 1000.0f, ReduceWhile::Above, 0, {kIntMax, 0}},      // does not loop for ever
        {std::nanf(""), 1000.0f, ReduceWhile::Above, 4, {0, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(FloatReduction(c.x, c.limit, c.when, c.rank), c.expected);
    }
}

TEST(MoneyValueTest, SaturatingConversions) {
    struct Case {
        double x;
        int32_t truncated;
        int32_t ceiled;
    };
    // Converting an out-of-range double to int is undefined in C++, so both conversions clamp to
    // the ends of the range and map NaN to 0. 2147483646.5 is the edge where they differ:
    // truncation stays below the maximum and the ceiling lands exactly on it.
    const Case cases[] = {
        {1.5, 1, 2},
        {-1.5, -1, -1},
        {3e9, kIntMax, kIntMax},
        {-3e9, kIntMin, kIntMin},
        {2147483646.5, 2147483646, kIntMax},
        {std::nan(""), 0, 0},
        {std::numeric_limits<double>::infinity(), kIntMax, kIntMax},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(SaturatingToInt32(c.x), c.truncated);
        EXPECT_EQ(SaturatingCeilToInt32(c.x), c.ceiled);
    }
}

TEST(MoneyValueTest, RankBucketSumCarriesAndKeepsTheTopBucket) {
    struct Case {
        const char* name;
        std::vector<MoneyValue> parts;
        MoneyValue expected;
    };
    // Amounts are summed per rank, and each full thousand moves up a rank before the highest
    // non-zero rank is returned. In the chain case 999 + 1 carries 1, which fills rank 1, then
    // rank 2, and ends as {1, 3}. The carry must come before the lower ranks are dropped, or that
    // chain would give {999, 2}. The sum of two 32-bit maxima needs a wider type than its parts.
    const Case cases[] = {
        {"nothing", {}, {0, 0}},
        {"all zero", {{0, 3}, {0, 0}}, {0, 0}},
        {"one part", {{42, 2}}, {42, 2}},
        {"lower buckets dropped", {{5, 3}, {999, 2}, {999, 0}}, {5, 3}},
        {"carry", {{999, 0}, {1, 0}}, {1, 1}},
        {"carry through a chain", {{999, 0}, {999, 1}, {999, 2}, {1, 0}}, {1, 3}},
        {"carry of a big value", {{2500000, 0}}, {2, 2}},
        {"carry into a full bucket", {{1500, 0}, {999, 1}}, {1, 2}},
        {"same rank summed", {{300, 4}, {300, 4}, {300, 4}}, {900, 4}},
        {"values near the 32-bit top", {{kIntMax, 0}, {kIntMax, 0}}, {4, 3}},  // 4294967294
        {"rank below zero counts as the value alone", {{999, -2}, {1, 0}}, {1, 1}},
        {"rank 49 carries on", {{1000, 49}}, {1, 50}},
        {"ranks beyond 49", {{7, 120}, {3, 1}}, {7, 120}},
        {"negative top bucket", {{-5, 2}, {7, 1}}, {-5, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RankBucketSum(c.parts), c.expected);
    }
}

}  // namespace
}  // namespace quill
