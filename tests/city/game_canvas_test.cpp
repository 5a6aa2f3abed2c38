/** @file game_canvas_test.cpp The city HUD: counters, badge, the three city upgrades and their limits. */
#include "city/game_canvas.h"

#include "city/shop_multiplier_clock.h"
#include "city_hud_fixture.h"
#include "core/run_state.h"
#include "lines/buildings.h"
#include "lines/trails_manager.h"
#include "lines/trails_mask.h"
#include "platform/ui/widget.h"
#include "support/comma_locale.h"

namespace quill::test {
namespace {

using keys::CityField;

// Drives the city HUD through its buttons and its public methods and compares the texts, the run's
// multipliers, the saved levels and the balance. A test writes levels to the save before opening
// the city, or changes the save afterwards and triggers a refresh, since the HUD takes its values
// from the store. After setting a balance by hand, a test calls UpdateCoins before it clicks,
// because a button accepts a press only once it has seen enough money. The last tests check the
// text formats alone and need no city.
class GameCanvasTest : public CityHudTest {};

TEST_F(GameCanvasTest, AFreshCityShowsTheFirstLevelsAndSetsTheMultipliers) {
    OpenCity();
    EXPECT_EQ(Hud().priceUpgBut.value->text, "$ x1");
    EXPECT_EQ(Hud().speedUpgBut.value->text, "1x");
    EXPECT_EQ(Hud().tracksUpgBut.value->text, "1/5");
    EXPECT_FLOAT_EQ(run.IncomeMultiplaier, 1.0f);
    EXPECT_FLOAT_EQ(run.SpeedMultiplaier, 1.0f);
    EXPECT_EQ(Hud().priceUpgBut.price->text, "26");
    EXPECT_EQ(Hud().tracksUpgBut.price->text, "321");
    EXPECT_EQ(Hud().levelUp.xpText->text, "Level 1");
    EXPECT_EQ(Hud().GemsText->text, "0");
    EXPECT_TRUE(Shown(Hud().levelUp.xpSliderGO));
    EXPECT_FALSE(Shown(Hud().levelUp.xpLevelUpgBut));
    // Nothing affordable yet: the price buttons refuse presses.
    EXPECT_FALSE(ButtonOf(Hud().priceUpgBut).Click());
    // The bottom bar is laid out for a screen without a banner.
    EXPECT_TRUE(Shown(Hud().ButtonsWithoutBanner));
    EXPECT_EQ(Hud().BottomContainerRT->anchoredPosition, (engine::Vec2{0.0f, 210.0f}));
}

TEST_F(GameCanvasTest, TheGemCounterWritesItsDecimalsWithTheDevicesMark) {
    // The locale object has to live through the whole test, as the texts are written while the
    // city opens. 1500 gems become 1,5K with the locale's comma, while 12345 in cash becomes
    // 12.34K with a point and is not rounded up.
    CommaLocale comma;
    ASSERT_TRUE(comma.ready());
    save_.SetInt(keys::Gems, 1500);
    SetBalance("12345");
    OpenCity();
    EXPECT_EQ(Hud().GemsText->text, "1,5K");
    // The cash amounts keep the "." their format always writes.
    EXPECT_EQ(Hud().MoneyText->text, "12.34K");
}

TEST_F(GameCanvasTest, TheZerosOfAFreshInstallShowAsZero) {
    SetBalance("000");  // what the boot's conversion of old saves leaves on a fresh install
    // OpenCity is not used here because it runs a frame of 1/60 second, in which time passes and
    // the balance could be rewritten.
    engine::Engine::Get().LoadScene(scenes::CitySceneIndex(0));
    engine::Engine::Get().Step(0.0f);  // the scene stands; a frame without time pays nothing
    EXPECT_EQ(Hud().MoneyText->text, "0");
    EXPECT_EQ(Balance(), "000");  // kept until the next wallet operation rewrites it
    Wallet().AddCoinFunc(0, 0, false);
    EXPECT_EQ(Balance(), "0");
}

TEST_F(GameCanvasTest, StoredLevelsGiveTheirTextsFactorsAndVisibility) {
    // The speed factor is 1 + (level - 1) / 2, so level 5 gives 3 and level 22 gives 11.5. The
    // third row stands one step below each limit and the fourth on it: fare price 25, speed 23 and
    // tracks 5, where the buttons disappear.
    const struct {
        int price, speed, tracks;
        const char *priceText, *speedText, *tracksText;
        float speedFactor;
        bool priceShown, speedShown, tracksShown;
    } cases[] = {
        {1, 2, 1, "$ x1", "1.5x", "1/5", 1.5f, true, true, true},
        {3, 5, 2, "$ x3", "3x", "2/5", 3.0f, true, true, true},
        {24, 22, 4, "$ x24", "11.5x", "4/5", 11.5f, true, true, true},
        {25, 23, 5, "$ x25", "12x", "5/5", 12.0f, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.priceText);
        // Restart empties the save, so it must come before the levels are written, and the city is
        // opened only after that.
        Restart();
        save_.SetInt(keys::City(0, CityField::IncomeMultiplier), c.price);
        save_.SetInt(keys::City(0, CityField::Speed), c.speed);
        save_.SetInt(keys::City(0, CityField::Tracks), c.tracks);
        OpenCity();
        EXPECT_EQ(Hud().priceUpgBut.value->text, c.priceText);
        EXPECT_EQ(Hud().speedUpgBut.value->text, c.speedText);
        EXPECT_EQ(Hud().tracksUpgBut.value->text, c.tracksText);
        EXPECT_FLOAT_EQ(run.SpeedMultiplaier, c.speedFactor);
        EXPECT_FLOAT_EQ(run.IncomeMultiplaier, static_cast<float>(c.price));
        EXPECT_EQ(Shown(Hud().priceUpgBut), c.priceShown);
        EXPECT_EQ(Shown(Hud().speedUpgBut), c.speedShown);
        EXPECT_EQ(Shown(Hud().tracksUpgBut), c.tracksShown);
    }
}

TEST_F(GameCanvasTest, EveryRefreshRewritesTheMultipliersFromTheStore) {
    OpenCity();
    save_.SetInt(keys::City(0, CityField::Speed), 7);
    save_.SetInt(keys::City(0, CityField::IncomeMultiplier), 4);
    // The coin is there only to raise the event; the levels were written straight to the store,
    // which leaves the HUD's texts and factors as they were. Speed level 7 then gives 1 + 6 / 2 =
    // 4.
    Wallet().AddCoinFunc(1, 0, false);
    Step();  // the coin event refreshes the HUD
    EXPECT_FLOAT_EQ(run.SpeedMultiplaier, 4.0f);
    EXPECT_FLOAT_EQ(run.IncomeMultiplaier, 4.0f);
    EXPECT_EQ(Hud().speedUpgBut.value->text, "4x");
}

TEST_F(GameCanvasTest, BuyingTheLastFarePriceChargesHidesAndThenDoesNothing) {
    save_.SetInt(keys::City(0, CityField::IncomeMultiplier), 24);
    OpenCity();
    // The balance equals the price exactly, so the purchase must leave 0: having just enough is
    // enough.
    SetBalance("1449000");  // the step from income level 24 to 25 in New York
    Hud().UpdateCoins();    // the buttons see the new balance
    // Taken before the purchase, so that the check below measures the one point added and not the
    // total.
    const int buildings = CityInt(CityField::BuildinsPoint, 0);
    ASSERT_TRUE(ButtonOf(Hud().priceUpgBut).Click());
    EXPECT_EQ(Balance(), "0");
    EXPECT_EQ(CityInt(CityField::IncomeMultiplier), 25);
    EXPECT_FLOAT_EQ(run.IncomeMultiplaier, 25.0f);
    EXPECT_FALSE(Shown(Hud().priceUpgBut));
    EXPECT_EQ(Hud().priceUpgBut.value->text, "$ x25");
    // A single purchase counts toward three missions: its own kind, price or speed, and upgrades
    // in general.
    EXPECT_EQ(Points(MissionType::UpgradePrice), 1.0f);
    EXPECT_EQ(Points(MissionType::UpgradePriceOrSpeed), 1.0f);
    EXPECT_EQ(Points(MissionType::Upgrade), 1.0f);
    EXPECT_EQ(Sounds().PlayCount("MoneyUpSound"), 1);
    EXPECT_EQ(CityInt(CityField::BuildinsPoint, 0), buildings + 1);
    EXPECT_EQ(save_.GetInt(keys::InfinityLevelEventsCount, 0), 1);

    SetBalance("999999999999999999");
    // Calling the handler directly gets round the hidden button. With far more money than needed,
    // only the level limit can stop the purchase, and neither level nor balance may move.
    Hud().PriceUpgButFunc();
    EXPECT_EQ(CityInt(CityField::IncomeMultiplier), 25);
    EXPECT_EQ(Balance(), "999999999999999999");
}

TEST_F(GameCanvasTest, BuyingSpeedMakesTrainsFasterAtOnce) {
    OpenCity();
    // 43 is just the price of the step from level 1 to 2. The next step costs 253, which the
    // button must show straight after the purchase.
    SetBalance("43");     // the first speed level
    Hud().UpdateCoins();  // the buttons see the new balance
    ASSERT_TRUE(ButtonOf(Hud().speedUpgBut).Click());
    EXPECT_EQ(CityInt(CityField::Speed), 2);
    EXPECT_FLOAT_EQ(run.SpeedMultiplaier, 1.5f);
    EXPECT_EQ(Hud().speedUpgBut.value->text, "1.5x");
    EXPECT_EQ(Hud().speedUpgBut.price->text, "253");
    EXPECT_EQ(Points(MissionType::UpgradeSpeed), 1.0f);
    EXPECT_EQ(Points(MissionType::UpgradePriceOrSpeed), 1.0f);
    EXPECT_EQ(Sounds().PlayCount("SpeedSound"), 1);
}

TEST_F(GameCanvasTest, ATrackBuildsTheNextLineAndWaitsForItsReveal) {
    OpenCity();
    // The lines are numbered from 0, so trails[1] is the second line, the one this purchase
    // builds.
    TrailsManager& lines = *TrailsManager::instance.Get();
    ASSERT_FALSE(lines.trails[1]->activeSelf());
    SetBalance("3210");   // ten times the price of the second line
    Hud().UpdateCoins();  // the buttons see the new balance
    ASSERT_TRUE(ButtonOf(Hud().tracksUpgBut).Click());
    EXPECT_EQ(CityInt(CityField::Tracks), 2);
    EXPECT_TRUE(lines.trails[1]->activeSelf());
    EXPECT_TRUE(TrailsMask::instance->animPlaying);
    EXPECT_EQ(Hud().tracksUpgBut.value->text, "2/5");
    EXPECT_EQ(Points(MissionType::BuildTracks), 1.0f);
    EXPECT_EQ(Sounds().PlayCount("BuildSound"), 1);

    // A press during the reveal sounds and changes nothing.
    const std::string balance = Balance();
    Hud().TracksUpgButFunc();
    // The sound count rises although nothing is bought, so the handler plays its sound even for a
    // press it turns down.
    EXPECT_EQ(Sounds().PlayCount("BuildSound"), 2);
    EXPECT_EQ(CityInt(CityField::Tracks), 2);
    EXPECT_EQ(Balance(), balance);
    EXPECT_FALSE(lines.trails[2]->activeSelf());
    EXPECT_EQ(Points(MissionType::BuildTracks), 1.0f);
}

TEST_F(GameCanvasTest, PressesTheBalanceCannotCoverBuyNothing) {
    OpenCity();
    // Exactly one fare price level, then two presses in the same frame.
    SetBalance("26");
    Hud().UpdateCoins();  // the buttons see the new balance
    ui::Button& button = ButtonOf(Hud().priceUpgBut);
    // The first press spends all 26. No frame runs before the second, so the button must already
    // refuse it on the new balance of 0.
    EXPECT_TRUE(button.Click());
    EXPECT_FALSE(button.Click());
    // The handler checks the balance itself and does not rely on the button; without that check
    // the balance would go below zero here.
    Hud().PriceUpgButFunc();  // even when called directly
    EXPECT_EQ(CityInt(CityField::IncomeMultiplier), 2);
    EXPECT_EQ(Balance(), "0");
    // Nothing at all for the other two.
    Hud().SpeedUpgButFunc();
    // Both handlers are called with a balance of 0, and the levels stay at 1, the value of a fresh
    // city.
    Hud().TracksUpgButFunc();
    EXPECT_EQ(CityInt(CityField::Speed), 1);
    EXPECT_EQ(CityInt(CityField::Tracks), 1);
    EXPECT_TRUE(BalanceNonNegative());
    EXPECT_EQ(Points(MissionType::Upgrade), 1.0f);
}

TEST_F(GameCanvasTest, TheProfitBadgeFollowsPrestigeAndTheShopMultiplier) {
    // The bonus is twice the profit, times the shop multiplier when there is one: 1.02 x 2 = 2.04
    // and 1.1 x 2 x 2 = 4.4. A stored multiplier of 0 means none and must not turn the product
    // into 0. The badge stays hidden while the profit is 1 and no multiplier is set, although the
    // bonus is already 2.
    const struct {
        float profit, multiplier;
        bool shown;
        float bonus;
        const char* text;
    } cases[] = {
        {1.0f, 0.0f, false, 2.0f, "x2"},
        {1.02f, 0.0f, true, 2.04f, "x2.04"},
        {1.0f, 2.0f, true, 4.0f, "x4"},
        {1.1f, 2.0f, true, 4.4f, "x4.4"},
    };
    OpenCity();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        save_.SetFloat(keys::OverallProfit, c.profit);
        save_.SetFloat(keys::Multiplier, c.multiplier);
        // Reads both values from the store again, so one open city serves all rows without a
        // restart.
        Hud().UpdateOverallProfit();
        EXPECT_FLOAT_EQ(run.OveralProfitBonus, c.bonus);
        EXPECT_EQ(Hud().OverallProfitText->text, c.text);
        // The badge is the parent of the text object, and it is the badge as a whole that is shown
        // or hidden.
        EXPECT_EQ(Shown(Hud().OverallProfitText->gameObject().parent()), c.shown);
    }
}

// 3675 seconds are one hour, one minute and 15 seconds, and only 01:15 is written; a full hour
// therefore reads 00:00. Negative input gives 00:00 as well.
TEST(GameCanvasTexts, SecondsToTimeFormatDropsWholeHours) {
    const struct {
        int32_t seconds;
        const char* text;
    } cases[] = {{0, "00:00"},    {59, "00:59"},   {75, "01:15"},   {600, "10:00"},
                 {3599, "59:59"}, {3600, "00:00"}, {3675, "01:15"}, {-5, "00:00"}};
    for (const auto& c : cases) EXPECT_EQ(GameCanvas::SecondsToTimeFormat(c.seconds), c.text) << c.seconds;
}

// Half steps carry one decimal, whole factors none: level 2 gives 1.5x, and level 23 gives 1 + 22
// / 2 = 12, written 12x.
TEST(GameCanvasTexts, SpeedFactorsAsTheButtonWritesThem) {
    EXPECT_EQ(GameCanvas::SpeedValueText(1), "1x");
    EXPECT_EQ(GameCanvas::SpeedValueText(2), "1.5x");
    EXPECT_EQ(GameCanvas::SpeedValueText(23), "12x");
}

// Feeds the same seconds to both formats to show where they part. 10799 is 2 hours, 59 minutes and
// 59 seconds: the HUD's text drops the hours and pads to two digits, while the shop's keeps them
// and pads nothing, so 75 reads 0:1:15. Both write a negative time as zero.
TEST(TimeFormatTest, MinutesAndSecondsDropWholeHoursAndTheShopCountdownHasNoLeadingZeros) {
    struct Case {
        int32_t seconds;
        const char* minutes;
        const char* hours;
    };
    const Case cases[] = {{0, "00:00", "0:0:0"},       {59, "00:59", "0:0:59"},   {75, "01:15", "0:1:15"},
                          {600, "10:00", "0:10:0"},    {3675, "01:15", "1:1:15"}, {7199, "59:59", "1:59:59"},
                          {10799, "59:59", "2:59:59"}, {-3, "00:00", "0:0:0"}};
    for (const Case& c : cases) {
        EXPECT_EQ(GameCanvas::SecondsToTimeFormat(c.seconds), c.minutes) << c.seconds;
        EXPECT_EQ(ShopMultiplierClock::TimerText(c.seconds), c.hours) << c.seconds;
    }
}

}  // namespace
}  // namespace quill::test
