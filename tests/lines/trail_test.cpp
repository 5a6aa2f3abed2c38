/** @file trail_test.cpp A metro line: station income, city factor, speed, counts, slots, shadows, headings,
 * stations. */
#include "lines/trail.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "city/game_canvas.h"
#include "core/run_state.h"
#include "core/save_keys.h"
#include "economy/costs_data.h"
#include "economy/ui_manager.h"
#include "lines/line_fixture.h"
#include "lines/station.h"
#include "lines/train.h"
#include "platform/engine/engine.h"
#include "platform/engine/time.h"

namespace quill::test {
namespace {

using engine::Engine;

constexpr float kTrailFrame = 1.0f / 60.0f;

// Comparing money as text lets a failed check print both value and rank.
std::string ShowMoney(MoneyValue m) {
    return "(" + std::to_string(m.value) + ", " + std::to_string(m.rank) + ")";
}

/** The angle folded into [0, 360). */
float Heading(float degrees) {
    // fmod keeps the sign of its first argument, so -90 stays -90 and needs the added turn to
    // become 270.
    float a = std::fmod(degrees, 360.0f);
    return a < 0.0f ? a + 360.0f : a;
}

// Builds the save key of one line in one city, for example "World-2,Trail-1,TrainsCount". The
// numbers are zero-based, as in worldInd and TrailInd.
std::string TrailLineKey(int w, int t, const char* suffix) {
    return "World-" + std::to_string(w) + ",Trail-" + std::to_string(t) + "," + suffix;
}

class TrailTest : public LineTest {
  protected:
    /** Starts over inside one test, for table rows that each need a fresh city. */
    void Fresh() {
        // Engine objects, saved values and process-wide values are all cleared, since each of them
        // would carry over into the next row. Pointers in a BuiltLine from before the call must
        // not be used after it, and run values have to be set again.
        Engine::Get().Reset();
        save_.DeleteAll();
        ResetProcessWideValues();
    }
    // The step length can be given, which the tests use for long, short and zero-length frames.
    void Frame(float dt = kTrailFrame) { Engine::Get().Step(dt); }
};

// --- Station income -------------------------------------------------------------------------

struct IncomeCase {
    // A row names just the values that differ from a first-city line with all factors at 1, which
    // earns (1, 0).
    const char* name;
    int32_t w = 0;
    int32_t trailInd = 0;
    int32_t prestige = 0;
    float incomeMult = 1.0f;
    float overall = 1.0f;
    float rv = -1.0f;
    // Left empty, the key is not written at all, so the row also covers the default for a missing
    // value.
    std::optional<float> remoteMoney = std::nullopt;
    MoneyValue expected{};
    int32_t prestigeFactor = 1;
};

TEST_F(TrailTest, StationIncomeTable) {
    const std::vector<IncomeCase> cases = {
        {.name = "first city, line 0, every factor 1", .expected = {1, 0}},
        {.name = "income multiplier at program start (0) still pays 1",
         .incomeMult = 0.0f,
         .expected = {1, 0}},
        {.name = "overall profit bonus 2", .overall = 2.0f, .expected = {2, 0}},
        {.name = "overall profit bonus 2.04 rounds up", .overall = 2.04f, .expected = {3, 0}},
        {.name = "overall profit bonus 2.01 drops", .overall = 2.01f, .expected = {2, 0}},
        {.name = "overall profit bonus 0 counts as 1", .overall = 0.0f, .expected = {1, 0}},
        {.name = "second city", .w = 1, .expected = {51, 1}},
        {.name = "city 2, line 4, prestige 3, income 10",
         .w = 2,
         .trailInd = 4,
         .prestige = 3,
         .incomeMult = 10.0f,
         .expected = {61, 3},
         .prestigeFactor = 6},
        {.name = "fifth line pays five times", .trailInd = 4, .expected = {5, 0}},
        {.name = "remote income 0.01 still pays 1", .remoteMoney = 0.01f, .expected = {1, 0}},
        {.name = "remote income above the cap", .remoteMoney = 1e9f, .expected = {100, 1}},
        {.name = "remote income below the floor",
         .incomeMult = 1000.0f,
         .remoteMoney = 0.0f,
         .expected = {10, 0}},
        {.name = "product of 3e9 saturates", .incomeMult = 3e9f, .expected = {2, 3}},
        {.name = "product of 3e9 saturates in city 2", .w = 2, .incomeMult = 3e9f, .expected = {2, 5}},
        {.name = "video boost -1 counts as 1", .rv = -1.0f, .expected = {1, 0}},
        {.name = "video boost 0 counts as 1", .rv = 0.0f, .expected = {1, 0}},
        {.name = "video boost 2", .rv = 2.0f, .expected = {2, 0}},
        {.name = "video boost 150 counts as 100", .rv = 150.0f, .expected = {100, 0}},
        {.name = "prestige 0", .prestige = 0, .expected = {1, 0}, .prestigeFactor = 1},
        {.name = "prestige 1", .prestige = 1, .expected = {2, 0}, .prestigeFactor = 2},
        {.name = "prestige 13", .prestige = 13, .expected = {26, 0}, .prestigeFactor = 26},
        {.name = "prestige 600 caps at 1000", .prestige = 600, .expected = {1, 1}, .prestigeFactor = 1000},
        {.name = "negative prestige counts as 1", .prestige = -4, .expected = {1, 0}, .prestigeFactor = 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        // AddWallet also sets the city, so it comes before the line, as do the saved values: the
        // line reads prestige and the remote factor while it is being set up, and a later write
        // would go unseen.
        AddWallet(c.w);
        run.IncomeMultiplaier = c.incomeMult;
        run.IncomeBonusRvMultiplaier = c.rv;
        run.OveralProfitBonus = c.overall;
        // Prestige 0 is left unsaved, so those rows rely on a missing key meaning a factor of 1.
        if (c.prestige != 0) save_.SetInt(TrailLineKey(c.w, c.trailInd, "Prestige"), c.prestige);
        if (c.remoteMoney) save_.SetFloat(keys::RemoteMoneyMult, *c.remoteMoney);
        LineOptions options;
        options.trailInd = c.trailInd;
        BuiltLine line = BuildLine(options);
        EXPECT_EQ(line.trail->PrestigeMultiplaier, c.prestigeFactor);
        EXPECT_EQ(ShowMoney(line.trail->GetStationIncome()), ShowMoney(c.expected));
    }
}

// The multiplier and the bonus are taken fresh for each payment: 7 times floor(2.98) = 2 gives 14.
// Prestige is different, being kept in the line until UpdatePrestige; prestige 2 then means factor
// 4, and 14 becomes 56.
TEST_F(TrailTest, IncomeReadsTheSharedValuesAtEveryPayment) {
    AddWallet(0);
    run.IncomeMultiplaier = 1.0f;
    BuiltLine line = BuildLine();
    EXPECT_EQ(ShowMoney(line.trail->GetStationIncome()), ShowMoney({1, 0}));
    run.IncomeMultiplaier = 7.0f;
    run.OveralProfitBonus = 2.0f;
    EXPECT_EQ(ShowMoney(line.trail->GetStationIncome()), ShowMoney({14, 0}));
    // Prestige is read when asked to refresh, not at every payment.
    save_.SetInt(TrailLineKey(0, 0, "Prestige"), 2);
    EXPECT_EQ(ShowMoney(line.trail->GetStationIncome()), ShowMoney({14, 0}));
    line.trail->UpdatePrestige();
    EXPECT_EQ(ShowMoney(line.trail->GetStationIncome()), ShowMoney({56, 0}));
}

TEST_F(TrailTest, SecondCityPaymentShowsItsShortLabel) {
    AddWallet(1);
    run.IncomeMultiplaier = 1.0f;
    BuiltLine line = BuildLine();
    // The payment is (51, 1), or 51 thousand. Experience is stored in three-digit groups, so the
    // 51 goes to group 1 and group 0 stays at 0. Both pop-ups of the station get the new text, not
    // just the one that plays.
    line.stations[0]->OnTriggerExit(*line.trainAreas[0]);
    EXPECT_EQ(Balance(), "51000");
    EXPECT_EQ(save_.GetInt(keys::Xp(1), 0), 51);
    EXPECT_EQ(save_.GetInt(keys::Xp(0), 0), 0);
    EXPECT_EQ(line.labels[0][0]->text, "51K");
    EXPECT_EQ(line.labels[0][1]->text, "51K");
}

// The factor is 1 for the first city and 51 times the square of the city number from 1 to 19. At
// 20 and 21 it is 3 times the square: 3 * 400 = 1200 and 3 * 441 = 1323, so it drops sharply after
// city 19.
TEST_F(TrailTest, CityFactorTable) {
    EXPECT_FLOAT_EQ(Trail::CityFactor(0), 1.0f);
    for (int w = 1; w <= 19; ++w)
        EXPECT_FLOAT_EQ(Trail::CityFactor(w), 51.0f * static_cast<float>(w * w)) << w;
    const float listed[] = {1, 51, 204, 459, 816, 1275};
    for (int w = 0; w < 6; ++w) EXPECT_FLOAT_EQ(Trail::CityFactor(w), listed[w]) << w;
    // From the twentieth city the factor falls to its 0.05 floor.
    EXPECT_FLOAT_EQ(Trail::CityFactor(20), 1200.0f);
    EXPECT_FLOAT_EQ(Trail::CityFactor(21), 1323.0f);
}

// City 3 gives 51 * 9 = 459. The line keeps the factor in tempNum instead of working it out at
// each payment.
TEST_F(TrailTest, CityFactorIsTakenWhenTheLineIsEnabled) {
    AddWallet(3);
    BuiltLine line = BuildLine();
    EXPECT_FLOAT_EQ(line.trail->tempNum, 459.0f);
}

// --- Speed ----------------------------------------------------------------------------------

struct SpeedCase {
    // The first three numbers are the speed multiplier, the tap boost and the speed bonus, in that
    // order; remote is left empty when the saved factor is to be missing.
    const char* name;
    float speedMult, tap, bonus;
    std::optional<float> remote;
    float expected;
};

// The speed is the product of all four factors: 2 * 3 * 4 = 24, halved by a remote factor of 0.5.
// Tap and bonus are held between 1 and 100 and the remote factor between 0.01 and 100000, but the
// speed multiplier has no lower limit of 1, so 0 stops the trains.
TEST_F(TrailTest, CurrentSpeedTable) {
    const SpeedCase cases[] = {
        {"tap 3, bonus 4, speed 2", 2.0f, 3.0f, 4.0f, std::nullopt, 24.0f},
        {"the same at remote 0.5", 2.0f, 3.0f, 4.0f, 0.5f, 12.0f},
        {"tap and bonus 0 count as 1", 1.0f, 0.0f, 0.0f, std::nullopt, 1.0f},
        {"tap and bonus cap at 100", 1.0f, 500.0f, 500.0f, std::nullopt, 10000.0f},
        {"remote 0 counts as 0.01", 1.0f, 1.0f, 1.0f, 0.0f, 0.01f},
        {"remote 1e9 counts as 100000", 1.0f, 1.0f, 1.0f, 1e9f, 100000.0f},
        {"speed multiplier at program start stands still", 0.0f, 3.0f, 4.0f, std::nullopt, 0.0f},
        {"full speed of the game", 12.0f, 3.0f, 10.0f, std::nullopt, 360.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        // The remote factor is saved before the line is built because the line reads it then. The
        // run values and the tap boost are set afterwards, as they are read in the frame itself.
        if (c.remote) save_.SetFloat(keys::TrainsSpeedMult, *c.remote);
        BuiltLine line = BuildLine();
        run.SpeedMultiplaier = c.speedMult;
        run.SpeedBonus = c.bonus;
        line.trail->tapSpeed = c.tap;
        const double before = line.trail->CurPosition;
        Frame();
        // The exact 24 also fixes the order inside the frame: the speed is taken from the tap
        // boost as set, before any decay.
        EXPECT_FLOAT_EQ(line.trail->curSpeed, c.expected);
        // The step is multiplied in single precision and then widened, just as the expected value
        // is here; multiplying in double would differ in the last digits.
        EXPECT_DOUBLE_EQ(line.trail->CurPosition - before,
                         static_cast<double>(kTrailFrame * line.trail->curSpeed));
    }
}

// Unpaused, ten frames of half a second at speed 12 would move the train 60 units, so any movement
// at all would be noticed.
TEST_F(TrailTest, PausedGameMovesNoTrain) {
    BuiltLine line = BuildLine();
    run.SpeedMultiplaier = 12.0f;
    engine::Time::timeScale = 0.0f;
    for (int i = 0; i < 10; ++i) Frame(0.5f);
    EXPECT_DOUBLE_EQ(line.trail->CurPosition, 0.0);
}

// --- Counts and slots -----------------------------------------------------------------------

TEST_F(TrailTest, StoredCountsShowSlotsTable) {
    // Each pair is a stored count and the slots it shows. Counts below 0 show none and counts
    // above the five slots show all five. The rows also go from fewer to more, so hidden slots
    // have to come back.
    const std::pair<int32_t, int> cases[] = {{-1, 0}, {0, 0}, {1, 1}, {3, 3}, {5, 5}, {7, 5}};
    BuiltLine line = BuildLine();
    // The defaults: one train, one station.
    for (int i = 0; i < Trail::kSlots; ++i) {
        EXPECT_EQ(line.trainObjects[i]->activeSelf(), i < 1) << i;
        EXPECT_EQ(line.stationObjects[i]->activeSelf(), i < 1) << i;
    }
    for (auto [count, shown] : cases) {
        save_.SetInt(TrailLineKey(0, 0, "TrainsCount"), count);
        save_.SetInt(TrailLineKey(0, 0, "StationsCount"), count);
        // Saving a count does not touch the objects; the line rereads its counts when these two
        // are called.
        line.trail->UpdateTrainsCount();
        line.trail->UpdateStationsCount();
        for (int i = 0; i < Trail::kSlots; ++i) {
            EXPECT_EQ(line.trainObjects[i]->activeSelf(), i < shown) << "count " << count << " train " << i;
            EXPECT_EQ(line.stationObjects[i]->activeSelf(), i < shown)
                << "count " << count << " station " << i;
        }
    }
}

TEST_F(TrailTest, CountsAreReadForTheLineOfThisCity) {
    // The same line number has different counts in two cities, so reading the wrong city's key
    // would show 2 trains instead of 4.
    save_.SetInt(TrailLineKey(2, 1, "TrainsCount"), 4);
    save_.SetInt(TrailLineKey(0, 1, "TrainsCount"), 2);
    AddWallet(2);
    LineOptions options;
    options.trailInd = 1;
    BuiltLine line = BuildLine(options);
    for (int i = 0; i < Trail::kSlots; ++i) EXPECT_EQ(line.trainObjects[i]->activeSelf(), i < 4) << i;
}

TEST_F(TrailTest, HiddenSlotsStillMoveAndASecondTrainRunsAFifthBehind) {
    BuiltLine line = BuildLine();
    run.SpeedMultiplaier = 1.0f;
    // 45 frames at speed 1 bring the first train to 0.75. On the four-unit square the trains are
    // 0.8 apart, so the second one stands just before the start of the path.
    for (int f = 0; f < 45; ++f) Frame();
    ASSERT_GT(line.trail->CurPosition, 0.5);
    ASSERT_FALSE(line.trainObjects[1]->activeSelf());
    const float length = line.trail->Path.Length();
    EXPECT_FLOAT_EQ(line.trail->PathDist, length);
    // Hidden trains are checked as well. They keep moving with the line, so a train that is bought
    // later appears in its right place without a jump.
    for (int i = 0; i < Trail::kSlots; ++i) {
        const engine::Vec3 want = line.trail->Path.PointAtDistance(line.TrainDistance(i));
        const engine::Vec3 got = line.trainObjects[i]->position();
        EXPECT_NEAR(got.x, want.x, 1e-5) << i;
        EXPECT_NEAR(got.y, want.y, 1e-5) << i;
    }
    EXPECT_NEAR(line.TrainDistance(0) - line.TrainDistance(1), 0.2 * length, 1e-5);

    save_.SetInt(TrailLineKey(0, 0, "TrainsCount"), 2);
    line.trail->UpdateTrainsCount();
    ASSERT_TRUE(line.trainObjects[1]->activeSelf());
    Frame();
    // The distance is still slightly negative here, about 0.767 - 0.8, so this also covers a train
    // that has yet to pass the start of the closed path.
    const engine::Vec3 behind = line.trail->Path.PointAtDistance(line.trail->CurPosition - 0.2 * length);
    EXPECT_NEAR(line.trainObjects[1]->position().x, behind.x, 1e-5);
    EXPECT_NEAR(line.trainObjects[1]->position().y, behind.y, 1e-5);
}

// Both remote factors follow the same rule: held between 0.01 and 100000, and 1 when there is no
// usable number. A value saved as an int is not converted when read as a float.
TEST_F(TrailTest, RemoteFactorsClampedTable) {
    struct Case {
        const char* name;
        std::optional<float> stored;
        bool storeAsInt;
        float expected;
    };
    const Case cases[] = {
        {"absent", std::nullopt, false, 1.0f},
        {"zero", 0.0f, false, 0.01f},
        {"negative", -5.0f, false, 0.01f},
        {"floor", 0.01f, false, 0.01f},
        {"ordinary", 3.0f, false, 3.0f},
        {"cap", 100000.0f, false, 100000.0f},
        {"huge", 1e9f, false, 100000.0f},
        {"stored as an int reads the default", 5.0f, true, 1.0f},
        // A damaged save: not a number counts as missing, infinity as the cap.
        {"not a number", std::numeric_limits<float>::quiet_NaN(), false, 1.0f},
        {"infinite", std::numeric_limits<float>::infinity(), false, 100000.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        if (c.stored) {
            if (c.storeAsInt) {
                save_.SetInt(keys::RemoteMoneyMult, static_cast<int32_t>(*c.stored));
                save_.SetInt(keys::TrainsSpeedMult, static_cast<int32_t>(*c.stored));
            } else {
                // Both keys get the same value, so one row checks the income factor and the speed
                // factor together.
                save_.SetFloat(keys::RemoteMoneyMult, *c.stored);
                save_.SetFloat(keys::TrainsSpeedMult, *c.stored);
            }
        }
        BuiltLine line = BuildLine();
        EXPECT_FLOAT_EQ(line.trail->RemoteIncomeMult, c.expected);
        EXPECT_FLOAT_EQ(line.trail->RemoteSpeedMult, c.expected);
    }
}

TEST_F(TrailTest, RemoteFactorsAreRefreshedWhenTheLineIsShownAgain) {
    BuiltLine line = BuildLine();
    save_.SetFloat(keys::RemoteMoneyMult, 4.0f);
    // Writing to the save has no effect on a line that is already shown. Hiding and showing it
    // makes it read the factors again.
    EXPECT_FLOAT_EQ(line.trail->RemoteIncomeMult, 1.0f);
    line.object->SetActive(false);
    line.object->SetActive(true);
    EXPECT_FLOAT_EQ(line.trail->RemoteIncomeMult, 4.0f);
}

TEST_F(TrailTest, PositionSurvivesHidingAndShowing) {
    BuiltLine line = BuildLine();
    run.SpeedMultiplaier = 2.0f;
    // 30 frames at speed 2 move the line one unit, so the position compared below is clearly not
    // the starting one.
    for (int f = 0; f < 30; ++f) Frame();
    const double at = line.trail->CurPosition;
    line.object->SetActive(false);
    for (int f = 0; f < 30; ++f) Frame();
    EXPECT_DOUBLE_EQ(line.trail->CurPosition, at) << "a hidden line does not move";
    line.object->SetActive(true);
    EXPECT_DOUBLE_EQ(line.trail->CurPosition, at);
}

// --- Shadows and headings -------------------------------------------------------------------

TEST_F(TrailTest, ShadowStacksStraightDownTheScreen) {
    BuiltLine line = BuildLine();
    // The train turns but its shadow must not: the layers are offset in world space, so they fall
    // down the screen for any facing. Offsets left in the train's own space would turn with it and
    // show up in x.
    for (float facing : {0.0f, 90.0f, 215.0f}) {
        SCOPED_TRACE(facing);
        engine::GameObject& train = *line.trainObjects[0];
        train.SetPosition({0.3f, 0.7f, 0.0f});
        train.SetRotation(facing);
        line.trains[0]->ShadowUpdate();
        engine::GameObject& parent = *line.trains[0]->ShadowParent;
        const engine::Vec3 base = parent.position();
        ASSERT_EQ(parent.ChildCount(), 3u);
        const float offsets[] = {0.013f, 0.0f, -0.013f};  // children 0, 1, 2
        for (size_t k = 0; k < 3; ++k) {
            const engine::Vec3 p = parent.Child(k)->position();
            EXPECT_NEAR(p.x, base.x, 1e-5) << k;
            EXPECT_NEAR(p.y, base.y + offsets[k], 1e-5) << k;
            EXPECT_NEAR(p.z, base.z, 1e-5) << k;
        }
    }
}

// Passing means that nothing crashed: first with a shadow parent that has no children, then with
// no parent at all. The frame at the end takes the same train through the engine's own update.
TEST_F(TrailTest, ShadowWithoutLayersOrParentIsHarmless) {
    LineOptions options;
    options.shadowLayers = 0;
    BuiltLine line = BuildLine(options);
    line.trains[0]->ShadowUpdate();
    line.trains[0]->ShadowParent = nullptr;
    line.trains[0]->ShadowUpdate();
    Frame();
    SUCCEED();
}

// No call to ShadowUpdate is made here; the frames alone have to keep the layers in place while
// the train moves.
TEST_F(TrailTest, EveryShownTrainRestacksItsShadowEachFrame) {
    BuiltLine line = BuildLine();
    run.SpeedMultiplaier = 1.0f;
    for (int f = 0; f < 20; ++f) Frame();
    engine::GameObject& parent = *line.trains[0]->ShadowParent;
    EXPECT_NEAR(parent.Child(2)->position().y, parent.position().y - 0.013f, 1e-5);
    EXPECT_NEAR(parent.Child(0)->position().y, parent.position().y + 0.013f, 1e-5);
}

TEST_F(TrailTest, ShadowIsRestackedWhenTheTrainTurnsOrScales) {
    BuiltLine line = BuildLine();
    engine::GameObject& train = *line.trainObjects[0];
    engine::GameObject& parent = *line.trains[0]->ShadowParent;
    train.SetRotation(90.0f);
    line.trains[0]->ShadowUpdate();
    // At 90 degrees, straight up the screen is the train's own x axis, so the 0.013 of the first
    // layer is found in the local x.
    const engine::Vec3 turned = parent.Child(0)->localPosition;
    line.trains[0]->ShadowUpdate();  // nothing changed: the layers stand where they were
    // Exact equality is meant: a second call with nothing changed must not move the layers even by
    // a rounding error.
    EXPECT_EQ(parent.Child(0)->localPosition.x, turned.x);
    EXPECT_EQ(parent.Child(0)->localPosition.y, turned.y);
    train.localScale = {2.0f, 2.0f, 2.0f};
    line.trains[0]->ShadowUpdate();
    EXPECT_NEAR(parent.Child(0)->position().y, parent.position().y + 0.013f, 1e-5);
    // The distance on screen stays 0.013 at double scale, so the local offset has to shrink to
    // half, 0.0065. A check for changes that looked at the rotation alone would miss this.
    EXPECT_NEAR(parent.Child(0)->localPosition.x * 2.0f, turned.x, 1e-5);
    train.SetRotation(0.0f);
    line.trains[0]->ShadowUpdate();
    EXPECT_NEAR(parent.Child(0)->position().x, parent.position().x, 1e-5);
    EXPECT_NEAR(parent.Child(0)->position().y, parent.position().y + 0.013f, 1e-5);
}

TEST_F(TrailTest, TrainFacesTheLookAheadPoint) {
    // The unit square: 0 to 1 along the bottom, up the right side, back along the top, down the left.
    struct Case {
        double at;
        float heading;
    };
    // At 0.95 the train is 0.05 before the corner and faces 45 degrees, so the point it looks at
    // lies 0.05 up the next side, 0.1 ahead along the path. At 4.5 the train has gone round once
    // and faces as it does at 0.5.
    const Case cases[] = {{0.5, 0.0f},   {1.5, 90.0f},  {2.5, 180.0f},
                          {3.5, 270.0f}, {0.95, 45.0f}, {4.5, 0.0f}};
    BuiltLine line = BuildLine();
    run.SpeedMultiplaier = 1.0f;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.at);
        // One frame at speed 1 ends exactly at c.at.
        line.trail->CurPosition = c.at - static_cast<double>(kTrailFrame);
        // Speed 1 is more than enough for a full turn within a single frame, so the heading does
        // not depend on where the train faced before.
        Frame();
        EXPECT_NEAR(line.trail->CurPosition, c.at, 1e-6);
        EXPECT_NEAR(Heading(line.trainObjects[0]->rotation()), c.heading, 0.05f);
    }
}

TEST_F(TrailTest, SlowTrainsTurnPartWay) {
    BuiltLine line = BuildLine();
    engine::GameObject& train = *line.trainObjects[0];
    const engine::Vec3 target{train.position().x, train.position().y + 1.0f,
                              0.0f};  // straight up: 90 degrees
    // The share of the turn made is ten times the speed, at most all of it: 0.05 gives half of 90
    // degrees, 0.1 and above the whole turn, and a train at rest does not turn.
    const std::pair<float, float> cases[] = {{0.0f, 0.0f}, {0.05f, 45.0f}, {0.1f, 90.0f}, {5.0f, 90.0f}};
    for (auto [speed, heading] : cases) {
        SCOPED_TRACE(speed);
        train.SetRotation(0.0f);
        // The speed is written and RotationUpdate called directly, because a frame would work out
        // curSpeed anew from the multipliers.
        line.trail->curSpeed = speed;
        line.trail->RotationUpdate(target, train);
        EXPECT_NEAR(Heading(train.rotation()), heading, 1e-3);
    }
}

// --- Stations -------------------------------------------------------------------------------

TEST_F(TrailTest, OnlyTrainsOfTheStationsOwnLinePayTable) {
    // The tag has to match in full: case, a trailing space and extra digits all count, so "Train
    // 20" does not pass for "Train 2".
    AddWallet(0);
    run.IncomeMultiplaier = 1.0f;
    LineOptions options;
    options.trailInd = 2;  // pays 3 a departure
    BuiltLine line = BuildLine(options);
    const std::pair<const char*, bool> cases[] = {
        {"Train 2", true},  {"Train 1", false},  {"Train 0", false}, {"Train 20", false}, {"Train", false},
        {"train 2", false}, {"Train 2 ", false}, {"Golden", false},  {"", false},
    };
    int64_t paid = 0;
    for (auto [tag, pays] : cases) {
        SCOPED_TRACE(tag);
        engine::GameObject& probe = Engine::Get().CreateObject("Probe");
        probe.tag = tag;
        auto& area = probe.AddComponent<engine::TriggerArea>();
        line.stations[0]->OnTriggerExit(area);
        // One departure and a repeated one of 4 make 5 payments for the matching tag, 15 in money
        // at 3 each. The other tags must leave both totals as they are.
        line.stations[0]->OnTriggerExitRepeated(area, 4);
        if (pays) paid += 5;
        EXPECT_EQ(line.stations[0]->payments, paid);
        EXPECT_EQ(Balance(), std::to_string(paid * 3));
    }
}

TEST_F(TrailTest, ManyPassesInOneFrameOverflowNothing) {
    AddWallet(0);
    run.IncomeMultiplaier = 999.0f;  // pays (999, 0)
    BuiltLine line = BuildLine();
    ASSERT_EQ(ShowMoney(line.trail->GetStationIncome()), ShowMoney({999, 0}));
    // Five million departures at 999 make 4995000000, more than 32 bits hold, so the count and the
    // amount need a wider type all the way to the balance. The call is made once for the whole
    // batch, and the pop-up plays once with it.
    line.stations[0]->OnTriggerExitRepeated(*line.trainAreas[0], 5'000'000);
    EXPECT_EQ(line.stations[0]->payments, 5'000'000);
    EXPECT_EQ(Balance(), "4995000000");
    // The same amount as experience: 4 995 000 000 in three-digit groups.
    const int32_t groups[] = {0, 0, 995, 4, 0};
    for (int k = 0; k < 5; ++k) EXPECT_EQ(save_.GetInt(keys::Xp(k), 0), groups[k]) << "XP" << k;
    EXPECT_EQ(line.popUps[0][0]->playCount(), 1) << "one pop-up for the whole frame";
}

// No wallet is added, so no money is saved, but the departure is still counted and the label still
// gets its text.
TEST_F(TrailTest, StationWithoutAWalletStillCountsAndShows) {
    run.IncomeMultiplaier = 1.0f;
    BuiltLine line = BuildLine();
    line.stations[0]->OnTriggerExit(*line.trainAreas[0]);
    EXPECT_EQ(line.stations[0]->payments, 1);
    EXPECT_FALSE(save_.HasKey(keys::Money));
    EXPECT_EQ(line.labels[0][0]->text, "1");
}

TEST_F(TrailTest, PopUpsAlternate) {
    AddWallet(0);
    BuiltLine line = BuildLine();
    Station& station = *line.stations[0];
    // Each row holds the play counts of the two pop-ups after one more departure. CurAnim names
    // the pop-up that plays next, so it is already 1 after the first one has played.
    const int expectedPlays[][2] = {{1, 0}, {1, 1}, {2, 1}, {2, 2}};
    const int expectedNext[] = {1, 0, 1, 0};
    for (int n = 0; n < 4; ++n) {
        station.OnTriggerExit(*line.trainAreas[0]);
        EXPECT_EQ(line.popUps[0][0]->playCount(), expectedPlays[n][0]) << n;
        EXPECT_EQ(line.popUps[0][1]->playCount(), expectedPlays[n][1]) << n;
        EXPECT_EQ(station.CurAnim, expectedNext[n]) << n;
    }
    // No frame passes between the departures, so both pop-ups are still in flight: starting one
    // does not stop the other.
    EXPECT_TRUE(line.popUps[0][0]->isPlaying());
    EXPECT_TRUE(line.popUps[0][1]->isPlaying());
}

// The group shares the station's x and y, and its z is 0.12 lower, which puts it in front.
TEST_F(TrailTest, MoneyGroupStandsInFrontOfTheStation) {
    BuiltLine line = BuildLine();
    Frame();
    const engine::Vec3 s = line.stationObjects[0]->position();
    const engine::Vec3 m = line.stations[0]->TrailMoneyTr->position();
    EXPECT_NEAR(m.x, s.x, 1e-6);
    EXPECT_NEAR(m.y, s.y, 1e-6);
    EXPECT_NEAR(m.z, s.z - 0.12f, 1e-6);
}

TEST_F(TrailTest, PulsePeaksNearOnePointTwoAndKeepsItsLastScale) {
    AddWallet(0);
    BuiltLine line = BuildLine();
    Frame();  // the frame time the pulse's first step reads
    engine::GameObject& station = *line.stationObjects[0];
    line.stations[0]->OnTriggerExit(*line.trainAreas[0]);

    // The same steps in the same single precision.
    std::vector<float> want;
    // One frame adds 1/60 * 10, a sixth, to t. The scale rises from 1 to 1.2 at t = 1 and falls
    // back by t = 2. As in the pulse, the scale is set before t is tested, so the step that
    // reaches 2 is still shown.
    for (float t = 0.0f;;) {
        t += kTrailFrame * 10.0f;
        want.push_back(1.0f + 0.2f * (1.0f - std::fabs(std::fmod(t, 2.0f) - 1.0f)));
        if (!(t < 2.0f)) break;
    }
    // The first scale is read before any frame passes, since the pulse takes its first step inside
    // OnTriggerExit.
    std::vector<float> got{station.localScale.x};
    for (size_t i = 1; i < want.size(); ++i) {
        Frame();
        got.push_back(station.localScale.x);
    }
    ASSERT_EQ(got.size(), want.size());
    float peak = 0.0f;
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_FLOAT_EQ(got[i], want[i]) << "step " << i;
        peak = std::max(peak, got[i]);
    }
    EXPECT_NEAR(peak, 1.2f, 1e-4);
    const float last = station.localScale.x;
    // Twelve steps of a sixth come to 2 give or take rounding. Ending there leaves a scale near 1;
    // one more step ends at about 2.167 and leaves about 1.033. The bounds accept both.
    EXPECT_GE(last, 1.0f);
    EXPECT_LT(last, 1.04f);
    for (int f = 0; f < 10; ++f) Frame();
    EXPECT_FLOAT_EQ(station.localScale.x, last) << "the routine ended and left the scale as last set";
    EXPECT_FLOAT_EQ(station.localScale.y, last);
    EXPECT_FALSE(line.stations[0]->HasRoutines());
}

/**
 * A pulse per payment, each its own routine, on a stand-in object: what a station did when every
 * payment started a routine of its own. It sits on the station object, so it hears the same
 * departures in the same part of the frame.
 */
class OnePulseEach : public engine::Component {
  public:
    // The scale is written to this object and not to the station, so both results can be compared
    // side by side.
    engine::GameObject* standIn = nullptr;
    std::string tag;
    void OnTriggerExit(engine::TriggerArea& other) override { Started(other); }
    // A batch of departures starts one pulse, not one for each departure, because pulses started
    // together would all show the same scale.
    void OnTriggerExitRepeated(engine::TriggerArea& other, int64_t times) override {
        if (times > 0) Started(other);
    }

  private:
    void Started(engine::TriggerArea& other) {
        // A pulse starts under the same conditions as on the station: a train of the right line
        // and an object that is shown.
        if (other.gameObject().tag == tag && gameObject().activeInHierarchy()) StartRoutine(Pulse());
    }
    engine::Routine Pulse() {
        float t = 0.0f;
        do {
            t += engine::Time::deltaTime * 10.0f;
            const float s = 1.0f + 0.2f * (1.0f - std::fabs(std::fmod(t, 2.0f) - 1.0f));
            // When several pulses run at once they all write here, and the last one to run in a
            // frame decides the scale that is seen.
            standIn->localScale = {s, s, s};
            co_await engine::NextFrame{};
        } while (t < 2.0f);
    }
};

// The pulse takes the remainder of t over its two-unit period without the library call; every
// long frame (t of 2 and more) must give what fmod gives, bit for bit.
TEST_F(TrailTest, PulseScaleOfLongFramesIsTheRemainderFmodGives) {
    const float inf = std::numeric_limits<float>::infinity();
    // The values lie around the multiples of 2 and at the limits of single precision. From
    // 16777216 up floats are even whole numbers, so the remainder is 0 and the scale 1; 16777215
    // is odd, leaves 1 and gives the peak. An ordinary value, 7.25, leaves 1.25 and gives 1.15.
    for (float t :
         {0.0f, 0.5f, 1.0f, 1.999999f, 2.0f, 2.5f, 3.0f, 3.9999998f, 4.0f, 10.0f / 6.0f * 3.0f, 7.25f,
          1234.567f, 16777215.0f, 16777216.0f, 3.0e7f, 1.0e30f, std::numeric_limits<float>::max()}) {
        SCOPED_TRACE(t);
        const float m = t < 2.0f ? t : std::fmod(t, 2.0f);
        const float expected = 1.0f + 0.2f * (1.0f - std::fabs(m - 1.0f));
        // Comparing the bits catches a difference in the last place, which a tolerant float check
        // would let through.
        EXPECT_EQ(std::bit_cast<uint32_t>(Station::PulseScale(t)), std::bit_cast<uint32_t>(expected));
    }
    // Infinity has no remainder, so fmod gives not a number for it, and the pulse has to do the
    // same.
    EXPECT_TRUE(std::isnan(Station::PulseScale(inf)));
    EXPECT_TRUE(std::isnan(Station::PulseScale(std::numeric_limits<float>::quiet_NaN())));
}

TEST_F(TrailTest, OverlappingPulsesShowWhatOneRoutineEachShowed) {
    AddWallet(0);
    save_.SetInt(TrailLineKey(0, 0, "TrainsCount"), 5);
    save_.SetInt(TrailLineKey(0, 0, "StationsCount"), 5);
    BuiltLine line = BuildLine();
    std::array<engine::GameObject*, Trail::kSlots> standIns{};
    for (int i = 0; i < Trail::kSlots; ++i) {
        standIns[i] = &Engine::Get().CreateObject("Stand-in");
        auto& reference = line.stationObjects[i]->AddComponent<OnePulseEach>();
        reference.standIn = standIns[i];
        reference.tag = Station::TrainTag(0);
    }
    // Fast and slow trains, short, long and paused frames, and payments between frames too.
    const float speeds[] = {1.0f, 12.0f, 30.0f, 360.0f};
    // A zero frame leaves t unchanged, while a frame of 0.25 adds 2.5 and takes a pulse past its
    // end in a single step. Ten lengths against a speed that changes every 37 frames keep the mix
    // from repeating soon.
    const float frames[] = {kTrailFrame, 0.0f,  kTrailFrame, 0.004f, 0.05f,
                            kTrailFrame, 0.25f, kTrailFrame, 0.0f,   0.011f};
    int checked = 0;
    for (int f = 0; f < 400; ++f) {
        run.SpeedMultiplaier = speeds[(f / 37) % 4];
        if (f % 23 == 0) {
            // Direct calls bypass the engine, so the station and its reference both have to be
            // told, or the two would drift apart.
            line.stations[1]->OnTriggerExit(*line.trainAreas[0]);
            line.stationObjects[1]->GetComponent<OnePulseEach>()->OnTriggerExit(*line.trainAreas[0]);
        }
        Frame(frames[f % 10]);
        for (int i = 0; i < Trail::kSlots; ++i) {
            // Equality is exact, since both sides are meant to do the same single-precision steps.
            ASSERT_EQ(line.stationObjects[i]->localScale.x, standIns[i]->localScale.x)
                << "station " << i << ", frame " << f;
            ++checked;
        }
    }
    EXPECT_GT(line.stations[0]->payments, 200) << "pulses overlapped often";
    run.SpeedMultiplaier = 0.0f;  // the trains stop: the last pulses run out
    // Half a second is well over the 0.2 seconds a pulse lasts, so the last pulses have ended
    // before the routines are checked.
    for (int f = 0; f < 30; ++f) Frame();
    for (int i = 0; i < Trail::kSlots; ++i) {
        EXPECT_EQ(line.stationObjects[i]->localScale.x, standIns[i]->localScale.x);
        EXPECT_FALSE(line.stations[i]->HasRoutines()) << "the routine ends with the last pulse";
    }
    // Hidden mid-pulse and shown again: the pulses stop, and the next payment starts afresh.
    Frame();
    line.stations[2]->OnTriggerExit(*line.trainAreas[0]);
    line.stationObjects[2]->GetComponent<OnePulseEach>()->OnTriggerExit(*line.trainAreas[0]);
    Frame();
    // Hiding stops the routines of the station and of its reference alike. If an old pulse went on
    // after the object is shown again, the next payment would overlap with it and the scales would
    // part.
    line.stationObjects[2]->SetActive(false);
    line.stationObjects[2]->SetActive(true);
    Frame();
    line.stations[2]->OnTriggerExit(*line.trainAreas[0]);
    line.stationObjects[2]->GetComponent<OnePulseEach>()->OnTriggerExit(*line.trainAreas[0]);
    for (int f = 0; f < 20; ++f) {
        Frame();
        ASSERT_EQ(line.stationObjects[2]->localScale.x, standIns[2]->localScale.x) << f;
    }
}

TEST_F(TrailTest, EveryFactorOfTheIncomeTakesEffectAtTheNextPayment) {
    AddWallet(2);
    run.IncomeMultiplaier = 1.0f;
    LineOptions options;
    options.trailInd = 1;
    BuiltLine line = BuildLine(options);
    Trail& trail = *line.trail;
    // Each change, made after an earlier payment of the same line, against the formula itself.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"income multiplier", [] { run.IncomeMultiplaier = 7.0f; }},
        {"video boost", [] { run.IncomeBonusRvMultiplaier = 2.0f; }},
        {"overall profit", [] { run.OveralProfitBonus = 3.0f; }},
        {"remote income", [&] { trail.RemoteIncomeMult = 0.5f; }},
        {"city factor", [&] { trail.tempNum = 3.0f; }},
        {"line number", [&] { trail.TrailInd = 3; }},
        {"prestige factor", [&] { trail.PrestigeMultiplaier = 4; }},
        {"current city", [] { run.worldInd = 5; }},
        {"negative zero income multiplier", [] { run.IncomeMultiplaier = -0.0f; }},
        {"income multiplier not a number", [] { run.IncomeMultiplaier = std::nanf(""); }},
        {"income multiplier back", [] { run.IncomeMultiplaier = 11.0f; }},
    };
    // The changes add up from row to row. The first one gives 7 * 204 * 2 = 2856 at rank 2, or (2,
    // 3). The rows with negative zero and not a number cover values that compare oddly, as -0
    // equals 0 and not a number differs even from itself, and the last row checks that an ordinary
    // value works again afterwards.
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        // Asking for the income before the change matters: a result kept from this call would be
        // out of date a moment later, and returning it would fail the row.
        const MoneyValue before = trail.GetStationIncome();
        change();
        const float r = std::clamp(run.IncomeBonusRvMultiplaier, 1.0f, 100.0f);
        const float a = std::floor(std::max(1.0f, run.OveralProfitBonus + 0.98f));
        const float x = trail.RemoteIncomeMult * (run.IncomeMultiplaier * r * a * trail.tempNum *
                                                  static_cast<float>(trail.TrailInd + 1) *
                                                  static_cast<float>(trail.PrestigeMultiplaier));
        const MoneyValue want =
            ThreeDigitReduction({std::max(SaturatingToInt32(std::floor(x)), 1), run.worldInd}).money;
        EXPECT_EQ(ShowMoney(trail.GetStationIncome()), ShowMoney(want)) << "was " << ShowMoney(before);
        // The second call comes with nothing changed in between and must agree with the first.
        EXPECT_EQ(ShowMoney(trail.GetStationIncome()), ShowMoney(want)) << "asked again";
    }
}

TEST_F(TrailTest, StationDestroyedDuringItsPulse) {
    AddWallet(0);
    save_.SetInt(TrailLineKey(0, 0, "StationsCount"), 5);
    run.IncomeMultiplaier = 1.0f;
    BuiltLine line = BuildLine();
    Frame();
    line.stations[2]->OnTriggerExit(*line.trainAreas[0]);
    ASSERT_TRUE(line.stations[2]->HasRoutines());
    Frame();
    // The station goes while its pulse is still waiting for the next frame. From here on its
    // pointers in line must not be used, so the checks below look at station 0.
    Engine::Get().Destroy(*line.stationObjects[2]);
    Frame();  // destroyed between frames, pulse mid-way
    run.SpeedMultiplaier = 12.0f;
    // 120 frames at speed 12 cover 24 units, six times round the square, so the remaining stations
    // have trains passing them repeatedly.
    for (int f = 0; f < 120; ++f) Frame();
    // The other four stations go on paying; the line keeps moving.
    EXPECT_GT(line.trail->CurPosition, 20.0);
    EXPECT_GT(line.stations[0]->payments, 0);
    // The one payment before the station was destroyed made the balance "1", so any other text
    // means that more payments came in.
    EXPECT_NE(Balance(), "1");
}

}  // namespace
}  // namespace quill::test
