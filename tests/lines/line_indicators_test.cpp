/** @file line_indicators_test.cpp The indicator above a line: which one, its medal, and no flicker. */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/save_keys.h"
#include "economy/ui_manager.h"
#include "lines/line_fixture.h"
#include "lines/trail.h"
#include "lines/trails_manager.h"
#include "platform/bigint/big_int.h"
#include "platform/engine/engine.h"

namespace quill::test {
namespace {

using engine::Engine;

// Checks which of a line's five indicators is shown for the stored train, station and prestige
// counts and the stored balance. Tests write the save keys, build a hidden line, attach indicators
// and show it, then either call UpdateNotification directly or let a TrailsManager choose as
// frames run. That order matters because the line's enabling steps need their references in place.
// Probes count shows and hides, so a brief flicker is caught even where the end state looks right.
constexpr float kIndicatorFrame = 1.0f / 60.0f;

std::string LineKey(int w, int t, const char* suffix) {
    return "World-" + std::to_string(w) + ",Trail-" + std::to_string(t) + "," + suffix;
}

/** A balance that covers any price of any line. */
const std::string kHugeBalance = "1" + std::string(150, '0');

// One row of the choice table. The balance is text because the largest one runs past a hundred
// digits, beyond any built-in integer.
struct IndicatorCase {
    const char* name;
    int w = 0;
    int trailInd = 0;
    int trains = -1;  // -1: key absent (default 1)
    int stations = -1;
    int prestige = -1;          // -1: key absent (default 0)
    std::string balance = "0";  // the stored balance, against the line's prices at its counts
    int prestigePictures = 13;
    int finalPictures = 1;
    int expected = 0;
    /** The picture the medal slot of the chosen indicator shows ("" for indicators 0 to 2 or no picture). */
    const char* medal = "";
};

class LineIndicatorsTest : public LineTest {
  protected:
    // A table test runs its rows inside one TEST_F, so the fixture's own setup happens once. This
    // clears engine, save and shared values between rows; otherwise counts from one row would leak
    // into a later row that leaves the key absent.
    void Fresh() {
        Engine::Get().Reset();
        save_.DeleteAll();
        ResetProcessWideValues();
    }
    void Frame() { Engine::Get().Step(kIndicatorFrame); }
    void SetBalance(const BigInt& b) { save_.SetString(keys::Money, b.ToString()); }
    void SetBalance(const std::string& text) { save_.SetString(keys::Money, text); }
    // A negative argument writes nothing, so the key keeps whatever it held; right after Fresh it
    // is absent and the default applies.
    void SetCounts(int w, int t, int trains, int stations, int prestige) {
        if (trains >= 0) save_.SetInt(LineKey(w, t, "TrainsCount"), trains);
        if (stations >= 0) save_.SetInt(LineKey(w, t, "StationsCount"), stations);
        if (prestige >= 0) save_.SetInt(LineKey(w, t, "Prestige"), prestige);
    }
};

TEST_F(LineIndicatorsTest, ChoiceTable) {
    // A line with a free slot gets 0, 1 or 2: how many of its next train and next station the
    // balance covers, each taken singly. So 16 gives 2 at two trains and two stations, although
    // buying both would take 8 + 16 = 24. A full line ignores money and gets 3 up to level 12 and
    // 4 from level 13. The final picture is number P - 3, held to the last entry: level 13 gives
    // final_10 out of twelve, but final_00 when there is one.
    const std::vector<IndicatorCase> cases = {
        {.name = "T=5, S=4, money for a station (125)",
         .trains = 5,
         .stations = 4,
         .balance = "125",
         .expected = 1},
        {.name = "T=5, S=4, one short of a station",
         .trains = 5,
         .stations = 4,
         .balance = "124",
         .expected = 0},
        {.name = "T=4, S=5, money for a train (94)",
         .trains = 4,
         .stations = 5,
         .balance = "94",
         .expected = 1},
        {.name = "T=2, S=2, nothing", .trains = 2, .stations = 2, .balance = "0", .expected = 0},
        {.name = "T=2, S=2, both affordable (a train 8, a station 16)",
         .trains = 2,
         .stations = 2,
         .balance = "16",
         .expected = 2},
        {.name = "fresh line (1 and 1), 150-digit balance", .balance = kHugeBalance, .expected = 2},
        {.name = "line 4 of city 3, both affordable (a train 646aa, a station 441aa)",
         .w = 3,
         .trailInd = 4,
         .trains = 3,
         .stations = 1,
         .balance = "646000000000000000",
         .expected = 2},
        {.name = "line 2 of city 3, nothing",
         .w = 3,
         .trailInd = 2,
         .trains = 3,
         .balance = "0",
         .expected = 0},
        {.name = "full, P=0", .trains = 5, .stations = 5, .expected = 3, .medal = "medal_00"},
        {.name = "full, P=12",
         .trains = 5,
         .stations = 5,
         .prestige = 12,
         .expected = 3,
         .medal = "medal_12"},
        {.name = "full, P=3, money does not matter",
         .trailInd = 1,
         .trains = 5,
         .stations = 5,
         .prestige = 3,
         .balance = kHugeBalance,
         .expected = 3,
         .medal = "medal_03"},
        {.name = "full, P=12, only five pictures (clamped)",
         .trains = 5,
         .stations = 5,
         .prestige = 12,
         .prestigePictures = 5,
         .expected = 3,
         .medal = "medal_04"},
        {.name = "full, no prestige key (level 0)",
         .trains = 5,
         .stations = 5,
         .expected = 3,
         .medal = "medal_00"},
        {.name = "full, P=13",
         .trains = 5,
         .stations = 5,
         .prestige = 13,
         .expected = 4,
         .medal = "final_00"},
        {.name = "full, P=13, twelve final pictures: picture P-3",
         .trains = 5,
         .stations = 5,
         .prestige = 13,
         .finalPictures = 12,
         .expected = 4,
         .medal = "final_10"},
        {.name = "full, P=14, twelve final pictures",
         .trains = 5,
         .stations = 5,
         .prestige = 14,
         .finalPictures = 12,
         .expected = 4,
         .medal = "final_11"},
        {.name = "full, P=14, one final picture (clamped)",
         .trains = 5,
         .stations = 5,
         .prestige = 14,
         .expected = 4,
         .medal = "final_00"},
        {.name = "full, P=13, no final picture at all",
         .trains = 5,
         .stations = 5,
         .prestige = 13,
         .finalPictures = 0,
         .expected = 4,
         .medal = ""},
    };
    for (const IndicatorCase& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        // Set after Fresh, which resets shared values, and before the line is built, because the
        // row's counts are stored under this city.
        run.worldInd = c.w;
        SetCounts(c.w, c.trailInd, c.trains, c.stations, c.prestige);
        SetBalance(c.balance);
        LineOptions options;
        options.trailInd = c.trailInd;
        options.show = false;
        BuiltLine line = BuildLine(options);
        // Attached while the line is still hidden. The picture counts vary by row to test the
        // clamping and the empty list.
        BuiltIndicators ind = AddIndicators(line, c.prestigePictures, c.finalPictures);
        line.Show();

        // Called directly, without a manager or a frame, so the row tests the choice alone.
        line.trail->UpdateNotification();
        EXPECT_EQ(ind.Shown(), c.expected);
        // Shown reads the indicator's own flag; this also proves that the line above it is
        // visible.
        EXPECT_TRUE(ind.objects[c.expected]->activeInHierarchy());
        // Indicators 0 to 2 have no medal slot, so their rows skip the picture.
        if (c.expected == 3) {
            EXPECT_EQ(ind.prestigeMedal->art, c.medal);
        }
        if (c.expected == 4) {
            EXPECT_EQ(ind.finalPrestigeMedal->art, c.medal);
        }
    }
}

TEST_F(LineIndicatorsTest, FullLineWithNegativePrestigeKeyUsesFirstMedal) {
    SetCounts(0, 0, 5, 5, -7);
    BuiltLine line = BuildLine({.show = false});
    BuiltIndicators ind = AddIndicators(line);
    line.Show();
    line.trail->UpdateNotification();
    EXPECT_EQ(ind.Shown(), 3);
    EXPECT_EQ(ind.prestigeMedal->art, "medal_00");
}

TEST_F(LineIndicatorsTest, PaymentReachingTheTrainPriceShowsOneFromTheNextFrame) {
    SetCounts(0, 0, 2, 2, 0);  // a third train costs 8, a third station 16
    const BigInt train(8);
    // Starts at 7, one coin below the price, so that a payment of 1 reaches it exactly and tests
    // that an equal balance is enough.
    SetBalance(train - BigInt(1));
    UiManager& wallet = AddWallet(0);
    std::vector<BuiltLine> lines = {BuildLine({.show = false})};
    BuiltIndicators ind = AddIndicators(lines[0]);
    lines[0].Show();
    AddTrailsManager(lines);

    // Three quiet frames let the manager start and prove that 7 coins leave indicator 0 in place.
    for (int f = 0; f < 3; ++f) {
        Frame();
        ASSERT_EQ(ind.Shown(), 0) << "frame " << f;
    }
    wallet.AddCoinFunc(1, 0, false);
    ASSERT_EQ(Balance(), train.ToString());
    EXPECT_EQ(ind.Shown(), 0) << "nothing changes before the next frame";
    Frame();
    EXPECT_EQ(ind.Shown(), 1);
    // Ten more frames would expose an indicator that is switched off and on again: its probe must
    // still hold one show and no hide.
    for (int f = 0; f < 10; ++f) Frame();
    EXPECT_EQ(ind.Shown(), 1);
    EXPECT_EQ(ind.probes[1]->shows, 1);
    EXPECT_EQ(ind.probes[1]->hides, 0);
}

/** An unchanged indicator is never hidden and shown again: one show in all those frames. */
TEST_F(LineIndicatorsTest, NoFlickerWhileNothingChanges) {
    struct Held {
        const char* name;
        int trains, stations, prestige;
        std::string balance;
        int expected;
    };
    const std::vector<Held> cases = {
        {"none affordable", 2, 2, 0, "0", 0},          {"one affordable: a station's 125", 5, 4, 0, "125", 1},
        {"both affordable", 2, 2, 0, kHugeBalance, 2}, {"next medal", 5, 5, 7, "0", 3},
        {"final medal", 5, 5, 13, kHugeBalance, 4},
    };
    for (const Held& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Get().Reset();
        save_.DeleteAll();
        ResetProcessWideValues();
        SetCounts(0, 0, c.trains, c.stations, c.prestige);
        SetBalance(c.balance);
        std::vector<BuiltLine> lines = {BuildLine({.show = false})};
        BuiltIndicators ind = AddIndicators(lines[0]);
        lines[0].Show();
        AddTrailsManager(lines);
        // Two seconds at 60 frames per second, with the manager running throughout.
        for (int f = 0; f < 120; ++f) Frame();
        EXPECT_EQ(ind.Shown(), c.expected);
        EXPECT_EQ(ind.probes[c.expected]->shows, 1);
        // The sum covers the five probes, so a different indicator flashing up for one frame would
        // fail here even though the expected one kept its single show.
        EXPECT_EQ(ind.Transitions(), 1) << "only the first show, no hide";
    }
}

TEST_F(LineIndicatorsTest, MedalIsReassignedWithoutHidingTheIndicator) {
    SetCounts(0, 0, 5, 5, 5);
    std::vector<BuiltLine> lines = {BuildLine({.show = false})};
    BuiltIndicators ind = AddIndicators(lines[0]);
    lines[0].Show();
    AddTrailsManager(lines);
    Frame();
    ASSERT_EQ(ind.Shown(), 3);
    EXPECT_EQ(ind.prestigeMedal->art, "medal_05");

    // Writes the level straight to the store, with no prestige call, so the change can be seen
    // only by reading the key again: 5 gave medal_05 and 6 must give medal_06.
    save_.SetInt(LineKey(0, 0, "Prestige"), 6);
    Frame();
    EXPECT_EQ(ind.prestigeMedal->art, "medal_06");
    // Someone else's picture in the slot is put back on the next frame, still without a hide.
    ind.prestigeMedal->art = "other";
    Frame();
    EXPECT_EQ(ind.prestigeMedal->art, "medal_06");
    // A single transition, the first show, means both picture changes happened in place.
    EXPECT_EQ(ind.Transitions(), 1);
}

TEST_F(LineIndicatorsTest, ChangeSwitchesExactlyOnePairOfIndicators) {
    SetCounts(0, 0, 2, 2, 0);
    SetBalance(kHugeBalance);
    std::vector<BuiltLine> lines = {BuildLine({.show = false})};
    BuiltIndicators ind = AddIndicators(lines[0]);
    lines[0].Show();
    AddTrailsManager(lines);
    Frame();
    ASSERT_EQ(ind.Shown(), 2);
    SetBalance(BigInt(0));
    Frame();
    EXPECT_EQ(ind.Shown(), 0);
    EXPECT_EQ(ind.probes[2]->hides, 1);
    EXPECT_EQ(ind.probes[0]->shows, 1);
    // Three transitions: indicator 2 shown at first, then hidden, then 0 shown. A higher number
    // would mean that another indicator was touched on the way.
    EXPECT_EQ(ind.Transitions(), 3);
}

TEST_F(LineIndicatorsTest, HideNotificationsHidesAllFive) {
    BuiltLine line = BuildLine({.show = false});
    BuiltIndicators ind = AddIndicators(line);
    line.Show();
    // Switches on the five by hand, a state the choice does not produce, so the call has to clear
    // more than the current indicator.
    for (engine::GameObject* o : ind.objects) o->SetActive(true);
    line.trail->HideNotifications();
    EXPECT_EQ(ind.Shown(), -1);
    for (const ShowProbe* p : ind.probes) EXPECT_EQ(p->hides, 1);

    // A fresh line without money gets indicator 0, so the next call gives that probe its second
    // hide.
    line.trail->UpdateNotification();
    EXPECT_EQ(ind.Shown(), 0);
    line.trail->HideNotifications();
    EXPECT_EQ(ind.Shown(), -1);
    // Hiding what is already hidden changes nothing.
    line.trail->HideNotifications();
    // Two hides come from the two calls that found it switched on; the third finds it off and
    // causes no OnDisable.
    EXPECT_EQ(ind.probes[0]->hides, 2);
}

}  // namespace
}  // namespace quill::test
