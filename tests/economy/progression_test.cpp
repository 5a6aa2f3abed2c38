/** @file progression_test.cpp Experience, level-up bonus, city prices and earnings, offline and golden train
 * rewards. */
#include <chrono>
#include <climits>
#include <set>

#include "core/save_keys.h"
#include "costs_fixture.h"
#include "economy/costs_data.h"
#include "platform/device/local_clock.h"
#include "platform/device/random.h"

namespace quill {
namespace {

using keys::CityField;
using keys::LineField;

// Pins the progression formulas to exact amounts: experience needed, level-up bonuses, city prices
// and earnings, and offline and golden train rewards. Each test first prepares what the formulas
// read, such as saved keys, the current city in the run state, scripted random draws or a fake
// clock, and only then calls CostsData. Results are compared through Show. The same rates build on
// one another: the offline cases rely on the per-second income that the fresh city test fixes.
class ProgressionTest : public CostsTest {};

TEST_F(ProgressionTest, RequiredXpTable) {
    struct Case {
        int32_t level;
        MoneyValue xp;
    };
    // Levels are grouped in blocks of twenty, so 19 and 20, and likewise 259 and 260, sit on
    // either side of a block edge. The value may shrink there while the rank grows, as from {8554,
    // 1} to {8420, 2}, so the two must be read together.
    const Case cases[] = {
        {0, {137, 0}},
        {1, {148, 0}},
        {2, {798, 0}},
        {5, {9137, 0}},
        {11, {156, 1}},
        {12, {214, 1}},
        {19, {8554, 1}},
        {20, {8420, 2}},
        {40, {34293, 4}},
        {259, {82774, 26}},
        {260, {1827, 26}},
        {261, {4901, 26}},
        {999, {1479, 64}},  // past the block cap the rank grows by one per twenty levels
        {-5, {0, 0}},
        {-25, {0, -1}},                 // negative levels select no row: nothing to earn
        {INT_MAX, {24206, 107374200}},  // no wrap-around of the block growth
    };
    for (const Case& c : cases) EXPECT_EQ(Show(CostsData::RequiredXP(c.level)), Show(c.xp)) << c.level;
}

TEST_F(ProgressionTest, RequiredXpFollowsCurveAndProfit) {
    save_.SetFloat(keys::OverallProfit, 1.1f);
    EXPECT_EQ(Show(CostsData::RequiredXP(1)), Show({151, 0}));
    EXPECT_EQ(Show(CostsData::RequiredXP(20)), Show({8588, 2}));
    // Profit goes back to 1 before the curve changes, so the next amount shows the effect of the
    // curve alone.
    save_.SetFloat(keys::OverallProfit, 1.0f);
    save_.SetFloat(keys::WorldCurve, 2.0f);
    EXPECT_EQ(Show(CostsData::RequiredXP(1)), Show({274, 0}));  // 76 × 2 × 1.8 = 273.6
}

TEST_F(ProgressionTest, RequiredXpDoesNotDependOnTheCity) {
    EXPECT_EQ(Show(CostsData::RequiredXP(33)), Show({27275, 3}));
    // A different current city must leave the requirement as it was, unlike the level-up bonus,
    // which does read the city.
    run.worldInd = 9;
    EXPECT_EQ(Show(CostsData::RequiredXP(33)), Show({27275, 3}));
}

TEST_F(ProgressionTest, LevelUpBonusTable) {
    struct Case {
        int32_t level;
        int32_t city;
        MoneyValue bonus;
    };
    // From level 20 on, the city changes the value while the rank stays: level 20 gives 100, 5600
    // and 61100 in cities 0, 1 and 11, all at rank 1. The highest int level stays at rank 12, the
    // rank level 260 has, and a negative level pays nothing.
    const Case cases[] = {
        {0, 0, {100, 0}},       {1, 0, {150, 0}},        {12, 0, {80000, 0}}, {13, 0, {105, 1}},
        {19, 0, {340, 1}},      {20, 0, {100, 1}},       {20, 1, {5600, 1}},  {20, 11, {61100, 1}},
        {100, 11, {272300, 5}}, {260, 11, {600600, 12}}, {-1, 0, {0, 0}},     {INT_MAX, 0, {15000, 12}},
    };
    for (const Case& c : cases) {
        // The bonus takes its city from the run state, not from an argument, so this must be set
        // before the call.
        run.worldInd = c.city;
        EXPECT_EQ(Show(CostsData::LevelUpBonus(c.level)), Show(c.bonus)) << c.level << " in city " << c.city;
    }
}

TEST_F(ProgressionTest, LevelUpBonusIgnoresCurveAndProfit) {
    save_.SetFloat(keys::WorldCurve, 3.0f);
    save_.SetFloat(keys::OverallProfit, 2.0f);
    // The same 150 as in the plain table, although both saved factors are far from 1. The city 1
    // check below repeats this for a level where the city counts.
    EXPECT_EQ(Show(CostsData::LevelUpBonus(1)), Show({150, 0}));
    run.worldInd = 1;
    EXPECT_EQ(Show(CostsData::LevelUpBonus(20)), Show({5600, 1}));
}

TEST_F(ProgressionTest, WorldUnlockPriceTable) {
    const MoneyValue prices[] = {{0, 0}, {830, 1}, {91, 3},  {350, 4}, {2, 6},   {4, 7},
                                 {5, 8}, {9, 9},   {17, 10}, {30, 11}, {67, 12}, {140, 13}};
    for (int32_t i = 0; i < 12; ++i) EXPECT_EQ(Show(CostsData::WorldUnlockPrice(i)), Show(prices[i])) << i;
    // An index outside the twelve cities gives {0, 0}, the same price as city 0, so a caller
    // cannot tell an unknown city from a free one by price alone.
    for (int32_t i : {-1, 12, INT_MIN, INT_MAX})
        EXPECT_EQ(Show(CostsData::WorldUnlockPrice(i)), Show({0, 0})) << i;
}

TEST_F(ProgressionTest, WorldSecEarningsOfAFreshCity) {
    save_.SetInt(keys::City(0, CityField::Opened), 1);
    save_.SetInt(keys::City(1, CityField::Opened), 1);
    // One unit a second in city 0 and {2, 1}, or 2000, in city 1. Offline amounts further down are
    // half of these rates times the seconds away.
    EXPECT_EQ(Show(CostsData::WorldSecEarnings(0)), Show({1, 0}));
    EXPECT_EQ(Show(CostsData::WorldSecEarnings(1)), Show({2, 1}));
}

TEST_F(ProgressionTest, WorldSecEarningsOfAClosedCityIsZeroInItsRank) {
    // Zero earnings carry the city's index as their rank, even for index 40. Code that looks for
    // "no income" must test the value, since a comparison with {0, 0} would miss {0, 3}.
    EXPECT_EQ(Show(CostsData::WorldSecEarnings(3)), Show({0, 3}));
    save_.SetInt(keys::City(4, CityField::Opened), 2);  // only 1 means open
    EXPECT_EQ(Show(CostsData::WorldSecEarnings(4)), Show({0, 4}));
    save_.SetString(keys::City(5, CityField::Opened), "1");  // text is not the int 1
    EXPECT_EQ(Show(CostsData::WorldSecEarnings(5)), Show({0, 5}));
    EXPECT_EQ(Show(CostsData::WorldSecEarnings(40)), Show({0, 40}));
}

TEST_F(ProgressionTest, WorldSecEarningsSumsEveryBuiltLine) {
    // City 2: three lines, income level 4, speed level 5, profit 1.2.
    save_.SetInt(keys::City(2, CityField::Opened), 1);
    save_.SetInt(keys::City(2, CityField::Tracks), 3);
    save_.SetInt(keys::City(2, CityField::IncomeMultiplier), 4);
    save_.SetInt(keys::City(2, CityField::Speed), 5);
    save_.SetFloat(keys::OverallProfit, 1.2f);
    save_.SetInt(keys::Line(2, 0, LineField::TrainsCount), 3);
    save_.SetInt(keys::Line(2, 0, LineField::StationsCount), 2);
    save_.SetInt(keys::Line(2, 0, LineField::Prestige), 1);
    save_.SetInt(keys::Line(2, 1, LineField::TrainsCount), 5);
    save_.SetInt(keys::Line(2, 1, LineField::StationsCount), 5);
    save_.SetInt(keys::Line(2, 1, LineField::Prestige), 13);
    // Line 2 keeps its defaults; a line beyond the track count does not earn.
    save_.SetInt(keys::Line(2, 3, LineField::TrainsCount), 5);
    EXPECT_EQ(Show(CostsData::WorldSecEarnings(2)), Show({50, 3}));
    // Running boosts of the current city do not enter.
    run.worldInd = 2;
    run.IncomeMultiplaier = 5.0f;
    // A fivefold running multiplier leaves the amount at {50, 3}, so these earnings come from the
    // save alone, even for the current city.
    EXPECT_EQ(Show(CostsData::WorldSecEarnings(2)), Show({50, 3}));
    run.IncomeMultiplaier = 0.0f;
}

TEST_F(ProgressionTest, WorldSecEarningsOfAFullCityAndDamagedTrackCounts) {
    save_.SetInt(keys::City(11, CityField::Opened), 1);
    save_.SetInt(keys::City(11, CityField::Tracks), 5);
    save_.SetInt(keys::City(11, CityField::IncomeMultiplier), 25);
    save_.SetInt(keys::City(11, CityField::Speed), 23);
    save_.SetFloat(keys::OverallProfit, 1.5f);
    for (int t = 0; t < 5; ++t) {
        save_.SetInt(keys::Line(11, t, LineField::TrainsCount), 5);
        save_.SetInt(keys::Line(11, t, LineField::StationsCount), 5);
        save_.SetInt(keys::Line(11, t, LineField::Prestige), 13);
    }
    EXPECT_EQ(Show(CostsData::WorldSecEarnings(11)), Show({2, 14}));
    // The stored count is held to five, so a damaged save earns the same as a full city and cannot
    // make the sum run over billions of lines.
    save_.SetInt(keys::City(11, CityField::Tracks), INT_MAX);  // a city has five lines at most
    EXPECT_EQ(Show(CostsData::WorldSecEarnings(11)), Show({2, 14}));
    save_.SetInt(keys::City(11, CityField::Tracks), -4);  // no line built: nothing earned
    EXPECT_EQ(Show(CostsData::WorldSecEarnings(11)), Show({0, 11}));
}

// Adds a clock that the test controls, because the offline bonus is the time between the saved
// exit stamp and the device's current moment. City 0 is opened so that there is income to pay. A
// test sets the stamp with LeftAgo and then asks for the bonus.
class OfflineBonusTest : public ProgressionTest {
  protected:
    void SetUp() override {
        // The base fixture goes first, since the lines below write to the save it provides.
        ProgressionTest::SetUp();
        // A fixed moment makes the time away depend on the test alone and not on the machine's
        // clock.
        clock_.Set(std::chrono::sys_days{std::chrono::year{2024} / 3 / 10} + std::chrono::hours{9});
        device::SetClock(&clock_);
        save_.SetInt(keys::City(0, CityField::Opened), 1);
    }
    void TearDown() override {
        // The device holds a pointer to this fixture's member, so it is cleared before the fixture
        // is destroyed and before the base class tears down.
        device::SetClock(nullptr);
        ProgressionTest::TearDown();
    }
    /** Stores the moment of leaving as `ago` before now. */
    void LeftAgo(std::chrono::system_clock::duration ago) {
        // The stamp is stored as text, the form OfflineBonus reads back. A negative `ago` puts it
        // in the future, which is how the case of a clock set back is made.
        save_.SetString(keys::ExitTime, device::TimeStampText(device::MomentAt(clock_.NowInstant() - ago)));
    }

    device::FakeLocalClock clock_;
};

TEST_F(OfflineBonusTest, HalfTheIncomeForEverySecondAwayUpToThirtyEightHours) {
    using std::chrono::seconds;
    struct Case {
        seconds away;
        MoneyValue reward;
    };
    // At 1 a second, half of 300 seconds is 150, while 299 seconds still pay nothing. 601 seconds
    // give 300.5, cut to 300. 38 hours are 136800 seconds and pay 68400; two days pay no more.
    const Case cases[] = {
        {seconds{4 * 60}, {0, 0}},
        {seconds{5 * 60 - 1}, {0, 0}},
        {seconds{5 * 60}, {150, 0}},
        {seconds{10 * 60}, {300, 0}},
        {seconds{10 * 60 + 1}, {300, 0}},
        {seconds{136800}, {68400, 0}},
        {seconds{2 * 24 * 3600}, {68400, 0}},
        {seconds{-3600}, {0, 0}},  // a clock set back pays nothing
    };
    for (const Case& c : cases) {
        LeftAgo(c.away);
        EXPECT_EQ(Show(CostsData::OfflineBonus()), Show(c.reward)) << c.away.count() << " s";
    }
}

TEST_F(OfflineBonusTest, SubSecondRemaindersAreDropped) {
    LeftAgo(std::chrono::milliseconds{601999});  // 601.999 s: 601 whole seconds, 300 halves
    // Rounding the time to 602 seconds would pay 301, so 300 shows that the fraction is cut off
    // before halving.
    EXPECT_EQ(Show(CostsData::OfflineBonus()), Show({300, 0}));
}

TEST_F(OfflineBonusTest, CitiesAddUpAndOnlyTheHighestRankIsKept) {
    save_.SetInt(keys::City(1, CityField::Opened), 1);  // (2, 1) a second beside city 0's (1, 0)
    LeftAgo(std::chrono::minutes{10});
    // City 1 gives 2 × 600 / 2 = 600 at rank 1. City 0 gives 300 at rank 0, too little to carry
    // into the next rank, so it is dropped from the result.
    EXPECT_EQ(Show(CostsData::OfflineBonus()), Show({600, 1}));
}

TEST_F(OfflineBonusTest, DamagedOrMissingStampPaysNothing) {
    // A stamp must be a number as a whole: "12abc" is refused despite its leading digits, and "-1"
    // pays nothing either. The missing key checked afterwards gives the same result.
    for (const char* text : {"-1", "", "yesterday", "12abc"}) {
        save_.SetString(keys::ExitTime, text);
        EXPECT_EQ(Show(CostsData::OfflineBonus()), Show({0, 0})) << text;
    }
    save_.DeleteKey(keys::ExitTime);
    EXPECT_EQ(Show(CostsData::OfflineBonus()), Show({0, 0}));
}

// One golden train draw. `d` and `r` are the two random integers in the order the reward takes
// them, and `city` becomes the current city of the run.
struct GoldenCase {
    const char* name;
    std::optional<int32_t> level;  // absent: the key is not stored
    int32_t city;
    int32_t d;
    int32_t r;
    MoneyValue reward;
};

TEST_F(ProgressionTest, GoldenMetroRewardTable) {
    // At level 19 in city 0 the reward is 3000 R + 122,000. With d = 2 and R = 16 that is 170,000,
    // or {170, 1}. With d = 3 the same 16 is held to 8, giving 146,000. At level 5 even d = 2
    // keeps the plain range, so its 16 also counts as 8.
    const GoldenCase cases[] = {
        {"level 5, the low end", 5, 0, 0, 0, {2300, 0}},
        {"level 5, the high end", 5, 0, 9, 8, {2476, 0}},
        {"level 5 never takes the rich draw", 5, 0, 2, 16, {2476, 0}},  // R is held to 0..8
        {"level 19, rich draw", 19, 0, 2, 16, {170, 1}},
        {"level 19, rich draw, low end", 19, 0, 2, 13, {161, 1}},
        {"level 19, another d keeps the plain range", 19, 0, 3, 16, {146, 1}},
        {"level 25 in city 1", 25, 1, 0, 4, {140892, 1}},
        {"level absent uses row 0", std::nullopt, 0, 0, 3, {11, 0}},
        {"level below the city's rows uses row 0", 10, 3, 0, 5, {6890, 3}},
        {"level above the city's rows uses row 19", 100, 0, 0, 0, {122, 1}},
        {"last city, last row", 239, 11, 2, 16, {1210, 13}},
    };
    for (const GoldenCase& c : cases) {
        // Clears the level left by the previous case; without this, the case with an absent level
        // would read an old one.
        save_.DeleteAll();
        if (c.level) save_.SetInt(keys::Level, *c.level);
        run.worldInd = c.city;
        // The draws must be queued before the reward is asked for, with the one that picks the
        // range ahead of the one that picks the amount.
        device::Random::ScriptInts({c.d, c.r});
        EXPECT_EQ(Show(CostsData::GoldenMetroReward()), Show(c.reward)) << c.name;
    }
}

TEST_F(ProgressionTest, GoldenMetroRewardDrawsBothRangesLateInABlock) {
    save_.SetInt(keys::Level, 19);
    // A fixed seed makes the counts below repeat on each run, so the statistical check cannot fail
    // by chance from one run to the next.
    device::Random::Seed(20240310);
    std::set<int32_t> plain;
    std::set<int32_t> rich;
    int richCount = 0;
    constexpr int kDraws = 4000;
    for (int i = 0; i < kDraws; ++i) {
        const MoneyValue m = CostsData::GoldenMetroReward();
        // The values below are sorted into ranges without looking at their rank, so a different
        // rank would make that sorting meaningless and the test stops.
        ASSERT_EQ(m.rank, 1);
        // (3000 R + 122,000) in thousands: R 0..8 gives 122..146, R 13..16 gives 161..170.
        if (m.value <= 146) {
            plain.insert(m.value);
        } else {
            rich.insert(m.value);
            ++richCount;
        }
    }
    // The sets drop repeats, so equality shows two things at once: each possible amount turned up,
    // and nothing outside the two ranges did.
    EXPECT_EQ(plain, (std::set<int32_t>{122, 125, 128, 131, 134, 137, 140, 143, 146}));
    EXPECT_EQ(rich, (std::set<int32_t>{161, 164, 167, 170}));
    // Expects 400 rich draws out of 4000 and accepts 100 either way. The standard deviation is
    // about 19, so a correct one-in-ten chance lies well within that margin.
    EXPECT_NEAR(richCount, kDraws / 10, kDraws / 40);  // one draw in ten
}

}  // namespace
}  // namespace quill
