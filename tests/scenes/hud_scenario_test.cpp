/** @file hud_scenario_test.cpp A player's first session in New York City: earn, buy the three city upgrades,
 * claim two level-ups. */
#include <gtest/gtest.h>

#include "city/city_hud_fixture.h"
#include "core/run_state.h"
#include "economy/costs_data.h"
#include "lines/trails_manager.h"
#include "lines/trails_mask.h"

namespace quill::test {
namespace {

using keys::CityField;

class HudScenarioTest : public CityHudTest {
  protected:
    /** Plays until `done` holds or the time runs out; the seconds it took. */
    template <class Done>
    float PlayUntil(Done done, float limitSeconds = 900.0f) {
        float seconds = 0.0f;
        while (!done() && seconds < limitSeconds) {
            Step();
            seconds += kFrame;
            EXPECT_TRUE(BalanceNonNegative());
        }
        return seconds;
    }
    /** Presses an upgrade once the balance allows it. */
    void BuyWhenAffordable(const UpgradeBut& but, CityField field) {
        const int before = CityInt(field);
        ui::Button& button = ButtonOf(but);
        EXPECT_LT(PlayUntil([&] { return button.interactable; }), 900.0f) << but.value->text;
        ASSERT_TRUE(button.Click());
        EXPECT_EQ(CityInt(field), before + 1);
        EXPECT_TRUE(BalanceNonNegative());
    }
    /** Claims the level-up of `level`, which pays three times its bonus: `paid`, shown as `paidText`. */
    void ClaimLevelUp(int32_t level, int32_t paid, const char* paidText) {
        EXPECT_LT(PlayUntil([&] { return Shown(Hud().levelUp.xpLevelUpgBut); }), 900.0f) << "level " << level;
        EXPECT_EQ(save_.GetInt(keys::LevelUp, 0), 1);
        ASSERT_TRUE(Hud().levelUp.xpLevelUpgBut->GetComponent<ui::Button>()->Click());
        EXPECT_EQ(Hud().levelUp.GetXpBonusSub->text, paidText);
        const BigInt before = save_.ReadNumber(keys::Money, "0");
        ASSERT_TRUE(Find(Hud().levelUp.LevelUpWindow, "Claim")->Click());
        EXPECT_EQ(save_.ReadNumber(keys::Money, "0") - before, BigInt(paid));
        EXPECT_EQ(save_.GetInt(keys::Level, 0), level + 1);
        EXPECT_EQ(Hud().levelUp.xpText->text, "Level " + std::to_string(level + 1));
        EXPECT_EQ(save_.GetInt(keys::LevelUp, -1), 0);
        EXPECT_TRUE(Shown(Hud().levelUp.xpSliderGO));
        EXPECT_FLOAT_EQ(Hud().levelUp.xpSlider->fillAmount, 0.0f);
    }
};

TEST_F(HudScenarioTest, FromAFreshStoreToLevelThreeWithEveryCityUpgrade) {
    OpenCity(0);
    EXPECT_EQ(Hud().levelUp.xpText->text, "Level 1");
    EXPECT_EQ(Hud().MoneyText->text, "0");
    EXPECT_EQ(Hud().tracksUpgBut.value->text, "1/5");
    EXPECT_FALSE(Shown(Hud().OverallProfitText->gameObject().parent()));

    // Income fills the bar as it fills the wallet.
    PlayUntil([&] { return Hud().levelUp.xpSlider->fillAmount >= 0.5f; });
    EXPECT_NE(Hud().MoneyText->text, "0");

    BuyWhenAffordable(Hud().priceUpgBut, CityField::IncomeMultiplier);
    EXPECT_EQ(Hud().priceUpgBut.value->text, "$ x2");
    EXPECT_FLOAT_EQ(run.IncomeMultiplaier, 2.0f);
    ClaimLevelUp(1, 450, "450");  // three times the bonus of 150
    EXPECT_FALSE(Shown(Hud().levelUp.LevelUpTutorial));

    BuyWhenAffordable(Hud().speedUpgBut, CityField::Speed);
    EXPECT_EQ(Hud().speedUpgBut.value->text, "1.5x");
    EXPECT_FLOAT_EQ(run.SpeedMultiplaier, 1.5f);

    BuyWhenAffordable(Hud().tracksUpgBut, CityField::Tracks);
    EXPECT_EQ(Hud().tracksUpgBut.value->text, "2/5");
    EXPECT_TRUE(TrailsManager::instance->trails[1]->activeSelf());
    PlayUntil([&] { return !TrailsMask::instance->animPlaying; });

    ClaimLevelUp(2, 1170, "1.17K");  // three times 390
    EXPECT_EQ(save_.GetInt(keys::Level, 0), 3);
    EXPECT_FALSE(Shown(Hud().ratePrompt.RateWindow));  // level 3 is not a fourth level
    EXPECT_EQ(save_.GetInt(keys::InfinityLevelEventsCount, 0), 3);
    EXPECT_EQ(CityInt(CityField::BuildinsPoint, 0), 3);
    Step();  // the claim's coin event redraws the counter
    EXPECT_EQ(Hud().MoneyText->text, CostsData::GetMoneyString());
}

}  // namespace
}  // namespace quill::test
