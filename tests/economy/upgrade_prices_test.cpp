/** @file upgrade_prices_test.cpp The line and city upgrade prices against the balancing tables. */
#include <climits>
#include <optional>

#include "core/save_keys.h"
#include "costs_fixture.h"
#include "economy/costs_data.h"

namespace quill {
namespace {

using keys::LineField;

// Checks the five upgrade price functions of CostsData, and its prestige gem price, against
// hand-worked numbers. Most prices go through tables of PriceCase rows: Arrange puts a row's city,
// count and prestige into the run and the save, Call picks the function, and the result is
// compared with the expected MoneyValue. The remaining tests write the save themselves, to vary
// one global factor or to plant values in neighbouring lines and cities. The prices take no city
// or line state as arguments, so the run and the save must be set before each call.
enum class Fn { Price, Speed, Tracks, Station, Metros };

struct PriceCase {
    const char* name;
    Fn fn;
    int32_t city;
    // A level for Price and Speed, the number of lines built for Tracks, and a line index from 0
    // for Station and Metros.
    int32_t arg;
    std::optional<int32_t> count;  // stations or trains stored on the line; absent when empty
    int32_t prestige;
    // The amount, then its scale in thousands, which starts at the city index: 205 thousand in
    // city 0 is {205, 1}. A level outside its table gives {0, city}, while a line that does not
    // exist gives {0, 0}.
    MoneyValue expected;
};

MoneyValue Call(Fn fn, int32_t arg) {
    switch (fn) {
        case Fn::Price:
            return CostsData::PriceUpgPrice(arg);
        case Fn::Speed:
            return CostsData::SpeedUpgPrice(arg);
        case Fn::Tracks:
            return CostsData::TracksUpgPrice(arg);
        case Fn::Station:
            return CostsData::StationUpgPrice(arg);
        case Fn::Metros:
            return CostsData::MetrosUpgPrice(arg);
    }
    // Every enumerator returns above, so this is reached only by a value outside the enum.
    return {};
}

class UpgradePricesTest : public CostsTest {
  protected:
    void Arrange(const PriceCase& c) {
        run.worldInd = c.city;
        // Out-of-range lines such as -1 and 5 get no keys, so their rows test the price function's
        // own bounds. Levels that fall in this range pass through too, but their rows only store a
        // prestige of 0.
        if (c.arg >= 0 && c.arg < keys::kLinesPerCity) {
            const LineField field = c.fn == Fn::Metros ? LineField::TrainsCount : LineField::StationsCount;
            if (c.count) save_.SetInt(keys::Line(c.city, c.arg, field), *c.count);
            save_.SetInt(keys::Line(c.city, c.arg, LineField::Prestige), c.prestige);
        }
    }
    void Check(const PriceCase* cases, size_t n) {
        for (size_t i = 0; i < n; ++i) {
            const PriceCase& c = cases[i];
            // Rows share cities and lines, so a count left by an earlier row would hide the case
            // where the key is absent.
            save_.DeleteAll();
            Arrange(c);
            EXPECT_EQ(Show(Call(c.fn, c.arg)), Show(c.expected)) << c.name;
        }
    }
};

// A fresh game: WorldCurve 1.08 and OverallProfit 1, as the defaults give.
constexpr PriceCase kFreshGame[] = {
    {"income level 1, city 0", Fn::Price, 0, 1, {}, 0, {26, 0}},
    {"income level 1, city 1", Fn::Price, 1, 1, {}, 0, {1633, 1}},
    {"income level 16 is kept in thousands", Fn::Price, 0, 16, {}, 0, {205, 1}},
    {"income level 25 prices the unoffered step at 1", Fn::Price, 0, 25, {}, 0, {2, 0}},
    {"income level 26 is out of the table", Fn::Price, 3, 26, {}, 0, {0, 3}},
    {"income level -1 is out of the table", Fn::Price, 2, -1, {}, 0, {0, 2}},
    {"income level 24 in the last city", Fn::Price, 11, 24, {}, 0, {10515, 13}},
    {"speed level 1, city 0", Fn::Speed, 0, 1, {}, 0, {43, 0}},
    {"speed level 22 in the last city", Fn::Speed, 11, 22, {}, 0, {10727, 13}},
    {"speed level 23 prices the unoffered step at 1", Fn::Speed, 0, 23, {}, 0, {2, 0}},
    {"speed level 24 is out of the table", Fn::Speed, 5, 24, {}, 0, {0, 5}},
    {"one line built", Fn::Tracks, 0, 1, {}, 0, {321, 0}},
    {"four lines built: kept in thousands", Fn::Tracks, 0, 4, {}, 0, {525, 1}},
    {"four lines built in the last city", Fn::Tracks, 11, 4, {}, 0, {3811, 13}},
    {"five lines built prices the unoffered step at 1", Fn::Tracks, 0, 5, {}, 0, {2, 0}},
    {"no line built is out of the table", Fn::Tracks, 4, 0, {}, 0, {0, 4}},
    {"six lines built is out of the table", Fn::Tracks, 0, 6, {}, 0, {0, 0}},

    {"station, line 0, one station", Fn::Station, 0, 0, 1, 0, {2, 0}},
    {"station, line 1, one station", Fn::Station, 0, 1, 1, 0, {992, 0}},
    {"station, line 2, three stations, prestige 2", Fn::Station, 0, 2, 3, 2, {130588, 0}},
    {"station, line 0, city 1", Fn::Station, 1, 0, 1, 0, {199, 1}},
    {"station count absent reads as one", Fn::Station, 0, 1, {}, 0, {992, 0}},
    {"station count 0 is raised to one", Fn::Station, 0, 1, 0, 0, {992, 0}},
    {"station count above five is held at five", Fn::Station, 0, 0, 9, 0, {243, 0}},
    {"station, line 3 is reduced before the city scale", Fn::Station, 0, 3, 5, 0, {542, 1}},
    {"station, line 4, last city, top prestige", Fn::Station, 11, 4, 5, 13, {186548224, 13}},
    {"doubling past 32 bits saturates", Fn::Station, 0, 0, 1, 40, {INT_MAX, 0}},
    {"a negative prestige halves", Fn::Station, 0, 0, 1, -1, {1, 0}},
    {"station, line 5 does not exist", Fn::Station, 0, 5, 1, 0, {0, 0}},
    {"station, line -1 does not exist", Fn::Station, 3, -1, 1, 0, {0, 0}},

    {"the first extra train of the game costs 1", Fn::Metros, 0, 0, 1, 0, {1, 0}},
    {"train count absent reads as one: still 1", Fn::Metros, 0, 0, {}, 0, {1, 0}},
    {"the cost-1 train needs prestige 0", Fn::Metros, 0, 0, 1, 1, {4, 0}},
    {"the cost-1 train is only in city 0", Fn::Metros, 1, 0, 1, 0, {199, 1}},
    {"train, line 0, three trains, prestige 2", Fn::Metros, 0, 0, 3, 2, {140, 0}},
    {"train, line 0, five trains", Fn::Metros, 0, 0, 5, 0, {195, 0}},
    {"train, line 0, six trains counts as five squared by five", Fn::Metros, 0, 0, 6, 0, {243, 0}},
    {"train, line 0, a stored 0 is not the first train", Fn::Metros, 0, 0, 0, 0, {2, 0}},
    {"train, line 0, a negative count", Fn::Metros, 0, 0, -3, 0, {2, 0}},
    {"train, line 4, one train", Fn::Metros, 0, 4, 1, 0, {766, 1}},
    {"train, line -1 does not exist", Fn::Metros, 0, -1, 1, 0, {0, 0}},
    {"train, line 5 does not exist", Fn::Metros, 2, 5, 1, 0, {0, 0}},
};

TEST_F(UpgradePricesTest, FreshGameTable) { Check(kFreshGame, std::size(kFreshGame)); }

// OverallProfit 1.1 adds a fifth of its excess: every price × 1.02 before rounding up.
constexpr PriceCase kProfit[] = {
    {"one line built", Fn::Tracks, 0, 1, {}, 0, {328, 0}},
    {"station, line 1", Fn::Station, 0, 1, 1, 0, {1012, 0}},
    {"income level 1 rounds up to the same", Fn::Price, 0, 1, {}, 0, {26, 0}},
    {"train, line 4", Fn::Metros, 0, 4, 1, 0, {781, 1}},
    {"the cost-1 train stays 1", Fn::Metros, 0, 0, 1, 0, {1, 0}},
};

TEST_F(UpgradePricesTest, OverallProfitAboveOneScalesByAFifthOfItsExcess) {
    for (const PriceCase& c : kProfit) {
        save_.DeleteAll();
        // The profit has to be stored after the wipe, which is why this loop does not go through
        // Check: Check clears the save at the start of each row.
        save_.SetFloat(keys::OverallProfit, 1.1f);
        Arrange(c);
        EXPECT_EQ(Show(Call(c.fn, c.arg)), Show(c.expected)) << c.name;
    }
}

TEST_F(UpgradePricesTest, OverallProfitAtOrBelowOneIsIgnored) {
    // Without the lower limit, 0.5 would scale the price by 0.9 and give 289 instead of 321.
    for (float op : {1.0f, 0.5f, 0.0f}) {
        save_.SetFloat(keys::OverallProfit, op);
        EXPECT_EQ(Show(CostsData::TracksUpgPrice(1)), Show({321, 0})) << op;
    }
}

TEST_F(UpgradePricesTest, StoredWorldCurveIsUsed) {
    save_.SetFloat(keys::WorldCurve, 1.5f);
    // A base of 297 fits both curves: × 1.08 is 320.76, rounded up to 321, and × 1.5 is 445.5,
    // rounded up to 446.
    EXPECT_EQ(Show(CostsData::TracksUpgPrice(1)), Show({446, 0}));
    save_.SetInt(keys::Line(0, 1, LineField::StationsCount), 1);
    // 510 × 1.5 × 1.8 is exactly 1377.
    EXPECT_EQ(Show(CostsData::StationUpgPrice(1)), Show({1377, 0}));
}

TEST_F(UpgradePricesTest, HugeWorldCurveSaturatesInsteadOfLooping) {
    // The stored curve itself still fits in a float; only multiplying it by a base price goes past
    // the range.
    save_.SetFloat(keys::WorldCurve, 3e38f);  // the product overflows to infinity
    const MoneyValue p = CostsData::TracksUpgPrice(1);
    // Only the amount is checked, so the scale that goes with a saturated price is left open.
    EXPECT_EQ(p.value, INT_MAX);
    EXPECT_EQ(CostsData::StationUpgPrice(1).value, INT_MAX);
}

TEST_F(UpgradePricesTest, LinePricesReadOnlyTheirOwnLineAndCity) {
    run.worldInd = 2;
    save_.SetInt(keys::Line(2, 1, LineField::StationsCount), 3);
    save_.SetInt(keys::Line(1, 2, LineField::StationsCount), 5);
    save_.SetInt(keys::Line(3, 2, LineField::Prestige), 4);
    // Line 2 of city 2 as a fresh line: 1.6 × 4100 × 240, × 1.08 × 1.8, in thousands.
    EXPECT_EQ(Show(CostsData::StationUpgPrice(2)), Show({3061, 3}));
}

TEST_F(UpgradePricesTest, PrestigeGemsFollowTheTableOnceAPrestigeWasPaid) {
    // Each prestige adds 12.5 gems to a start of 30, and halves round to the even number: 42.5
    // becomes 42, while 67.5 becomes 68.
    constexpr int32_t kGems[] = {30, 42, 55, 68, 80, 92, 105, 118, 130, 142, 155, 168, 180, 192};
    save_.SetInt(keys::FirstPrestige, 1);
    // Two cities with one expected table: unlike the money prices, gems do not grow with the city.
    for (int32_t city : {0, 7}) {
        run.worldInd = city;
        for (int32_t p = 0; p < 14; ++p) {
            save_.SetInt(keys::Line(city, 3, LineField::Prestige), p);
            EXPECT_EQ(CostsData::PrestigeUpgPrice(3), kGems[p]) << "city " << city << " prestige " << p;
        }
    }
}

TEST_F(UpgradePricesTest, PrestigeIsFreeUntilTheFirstPaidOne) {
    save_.SetInt(keys::Line(0, 2, LineField::Prestige), 7);
    EXPECT_EQ(CostsData::PrestigeUpgPrice(2), 0);  // key absent
    save_.SetInt(keys::FirstPrestige, 0);
    EXPECT_EQ(CostsData::PrestigeUpgPrice(2), 0);
    save_.SetInt(keys::FirstPrestige, 1);
    // The prestige of 7 stored at the start counts only now: 30 + 7 × 12.5 = 117.5, rounded to
    // 118.
    EXPECT_EQ(CostsData::PrestigeUpgPrice(2), 118);
}

TEST_F(UpgradePricesTest, PrestigeGemsEdges) {
    save_.SetInt(keys::FirstPrestige, 1);
    struct Case {
        int32_t line;
        std::optional<int32_t> prestige;
        int32_t gems;
    };
    const Case cases[] = {
        {0, std::nullopt, 30},  // absent prestige is 0
        {9, std::nullopt, 30},  // no such line: its keys are simply absent
        {1, -2, 5},             // 0.5 × 10
        {1, -3, -8},            // -7.5 rounds to the even -8
        {1, INT_MAX, INT_MAX},  // saturates instead of wrapping
    };
    for (const Case& c : cases) {
        if (c.prestige) save_.SetInt(keys::Line(0, c.line, LineField::Prestige), *c.prestige);
        EXPECT_EQ(CostsData::PrestigeUpgPrice(c.line), c.gems) << c.line;
    }
}

}  // namespace
}  // namespace quill
