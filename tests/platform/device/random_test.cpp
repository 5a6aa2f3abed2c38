/** @file random_test.cpp The game's random numbers: ranges, seeds and scripted draws. */
#include "platform/device/random.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <vector>

namespace quill::device {
namespace {

// Draws come from one generator shared by the whole process, with an optional script of fixed
// answers that is used up first. Each test starts from seed 7, so its counts repeat from run to
// run, and the script is cleared afterwards so that unused answers do not reach the next test.
class RandomTest : public ::testing::Test {
  protected:
    void SetUp() override { Random::Seed(7); }
    void TearDown() override { Random::ClearScript(); }
};

TEST_F(RandomTest, InclusiveRangeReachesBothEndsEvenly) {
    std::map<int32_t, int> seen;
    constexpr int kDraws = 9000;
    for (int i = 0; i < kDraws; ++i) ++seen[Random::RangeInclusive(0, 8)];
    ASSERT_EQ(seen.size(), 9u);
    EXPECT_EQ(seen.begin()->first, 0);
    EXPECT_EQ(seen.rbegin()->first, 8);
    // Each of the 9 values is expected 9000 / 9 = 1000 times, give or take 9000 / 45 = 200, so 800
    // to 1200 passes.
    for (const auto& [v, n] : seen) EXPECT_NEAR(n, kDraws / 9, kDraws / 45) << v;
}

TEST_F(RandomTest, HalfOpenRangeNeverGivesItsUpperBound) {
    std::map<int32_t, int> seen;
    for (int i = 0; i < 3000; ++i) ++seen[Random::Range(13, 16)];
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen.begin()->first, 13);
    EXPECT_EQ(seen.rbegin()->first, 15);
}

TEST_F(RandomTest, EmptyAndExtremeRanges) {
    // An empty or reversed range gives its lower bound.
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 2), 5);
    EXPECT_EQ(Random::RangeInclusive(5, 5), 5);
    EXPECT_EQ(Random::RangeInclusive(9, 3), 9);
    EXPECT_EQ(Random::RangeFloat(2.0f, 1.0f), 2.0f);
    bool negative = false;
    bool positive = false;
    for (int i = 0; i < 200; ++i) {
        // This range holds 2^32 values, a count that does not fit in 32 bits; a width worked out
        // in int32_t would overflow.
        const int32_t v = Random::RangeInclusive(INT_MIN, INT_MAX);
        negative |= v < 0;
        positive |= v > 0;
    }
    EXPECT_TRUE(negative && positive);
}

TEST_F(RandomTest, FloatRangeStaysInside) {
    for (int i = 0; i < 2000; ++i) {
        const float f = Random::RangeFloat(-1.5f, 2.5f);
        ASSERT_GE(f, -1.5f);
        ASSERT_LE(f, 2.5f);
    }
}

TEST_F(RandomTest, SameSeedSameDraws) {
    auto draws = [] {
        std::vector<int32_t> out;
        for (int i = 0; i < 50; ++i) out.push_back(Random::RangeInclusive(0, 1000000));
        return out;
    };
    Random::Seed(42);
    const std::vector<int32_t> first = draws();
    // The first 50 draws moved the generator on, so it must be seeded again to repeat them.
    Random::Seed(42);
    EXPECT_EQ(draws(), first);
    Random::Seed(43);
    EXPECT_NE(draws(), first);
}

TEST_F(RandomTest, ScriptedDrawsComeFirstClampedToTheAskedRange) {
    Random::ScriptInts({2, 16, -4, 99});
    EXPECT_EQ(Random::RangeInclusive(0, 9), 2);
    EXPECT_EQ(Random::RangeInclusive(13, 16), 16);
    EXPECT_EQ(Random::RangeInclusive(0, 8), 0);  // -4 held to the range
    EXPECT_EQ(Random::Range(0, 10), 9);          // 99 held below the excluded bound
    // A fraction picks the point between the bounds: 0.5 gives 10 + 0.5 * (20 - 10) = 15.
    Random::ScriptFractions({0.0f, 1.0f, 0.5f});
    EXPECT_EQ(Random::RangeFloat(10.0f, 20.0f), 10.0f);
    EXPECT_EQ(Random::RangeFloat(10.0f, 20.0f), 20.0f);
    EXPECT_EQ(Random::RangeFloat(10.0f, 20.0f), 15.0f);
    // Once the script is used up the generator answers again.
    const int32_t v = Random::RangeInclusive(0, 3);
    EXPECT_GE(v, 0);
    EXPECT_LE(v, 3);
}

TEST_F(RandomTest, SeedDropsTheScript) {
    Random::ScriptInts({5});
    Random::Seed(1);
    Random::Seed(1);
    // This is the first draw of seed 1 with no script, the value to expect again below if Seed
    // drops the 5.
    const int32_t unscripted = Random::RangeInclusive(0, 1000);
    Random::ScriptInts({5});
    Random::Seed(1);
    EXPECT_EQ(Random::RangeInclusive(0, 1000), unscripted);
}

}  // namespace
}  // namespace quill::device
