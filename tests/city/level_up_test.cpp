/** @file level_up_test.cpp The experience bar, the level-up claim, the hints, the rate prompt and the
 * upgrade counter. */
#include "city/level_up.h"

#include "city/localizer.h"
#include "city/rate_prompt.h"
#include "city_hud_fixture.h"
#include "core/dev_mode.h"
#include "economy/cheat_window.h"
#include "economy/costs_data.h"
#include "platform/l10n/localization.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

namespace quill::test {
namespace {

// Drives a level-up from the save to the screen. A test writes experience into the save's groups
// of thousands and raises a coin event, upon which the HUD compares the groups with the level's
// threshold and swaps the bar for the button. Claiming in the window pays, raises the level and
// empties the groups. Tests that set a level or language in the save do so before the city opens,
// so that the HUD starts from it.
class LevelUpTest : public CityHudTest {
  protected:
    /** The experience the levels these tests climb through ask for, from the balancing table. */
    static MoneyValue RequiredXpOf(int32_t level) {
        // The rank counts groups of thousands: {8554, 1} is 8,554,000. A level that is not listed
        // fails the test with a message, so a new test has to add its threshold here first.
        switch (level) {
            case 1:
                return {148, 0};
            case 3:
                return {2722, 0};
            case 4:
                return {4860, 0};
            case 7:
                return {29161, 0};
            case 19:
                return {8554, 1};
        }
        ADD_FAILURE() << "no threshold written down for level " << level;
        return {};
    }
    /** Puts exactly the experience a level needs into the groups of its threshold's rank. */
    void FillXpFor(int32_t level, int64_t missing = 0) {
        // Level 3 needs 2722, so group 0 gets 722 and group 1 gets 2. Level 19 needs 8554 at rank
        // 1, so group 1 gets 554 and group 2 gets 8. The second write looks at the threshold and
        // not at the reduced amount, so a shortfall that drops below 1000 still puts 0 in the
        // upper group.
        const MoneyValue r = RequiredXpOf(level);
        const int64_t e = r.value - missing;
        save_.SetInt(keys::Xp(r.rank), static_cast<int32_t>(e % 1000));
        if (r.value > 999) save_.SetInt(keys::Xp(r.rank + 1), static_cast<int32_t>(e / 1000));
    }
    /** Raises the coin event as income would, and runs the frame. */
    void CoinEvent() {
        // A payment of nothing: it makes the HUD look at the experience again without changing the
        // balance.
        Wallet().AddCoinFunc(0, 0, false);
        Step();
    }
    // A group that was not written reads as 0 and counts as cleared.
    bool XpCleared() const {
        for (int k = 0; k < level_up::kClearedXpGroups; ++k)
            if (save_.GetInt(keys::Xp(k), 0) != 0) return false;
        return true;
    }
    // Counts by name over everything the sink received, so one level-up that sends both a design
    // event and a log event counts as two.
    int LevelAchievedEvents() const {
        int n = 0;
        for (const auto& e : sink_.Events()) n += e.name == "level_achieved" ? 1 : 0;
        return n;
    }
};

TEST_F(LevelUpTest, AFullBarAtLevelOneBecomesTheButtonWithOneCueAndTheHint) {
    OpenCity();
    // Level 1 needs 148, which fits in group 0 alone.
    FillXpFor(1);
    CoinEvent();
    EXPECT_EQ(save_.GetInt(keys::LevelUp, 0), 1);
    EXPECT_FALSE(Shown(Hud().levelUp.xpSliderGO));
    EXPECT_TRUE(Shown(Hud().levelUp.xpLevelUpgBut));
    EXPECT_TRUE(Shown(Hud().levelUp.LevelUpTutorial));
    // The level-up is already waiting, so a second event must not play the sound again.
    CoinEvent();
    EXPECT_EQ(Sounds().PlayCount("LevelUpSound"), 1);
    // Income no longer adds experience while the level-up waits.
    const int32_t xp = save_.GetInt(keys::Xp(0), 0);
    // 100 would show in group 0 if it were added; the stored count has to stay as it was.
    Wallet().AddXp(100, 0);
    EXPECT_EQ(save_.GetInt(keys::Xp(0), 0), xp);
}

TEST_F(LevelUpTest, ExperienceOfTwoGroupsCountsTowardAThresholdOfThousands) {
    save_.SetInt(keys::Level, 3);
    const MoneyValue r = CostsData::RequiredXP(3);
    // Ties the numbers below to the balancing table: if the table changes, the test stops here and
    // not at a fraction that is hard to read.
    ASSERT_EQ(r, (MoneyValue{2722, 0}));
    save_.SetInt(keys::Xp(0), 722);
    save_.SetInt(keys::Xp(1), 1);
    // Group 1 counts in thousands: 1 x 1000 + 722 = 1722, about 63 percent of 2722.
    EXPECT_EQ(level_up::ReadXpProgress(3).held, 1722);
    EXPECT_FLOAT_EQ(level_up::ReadXpProgress(3).Fraction(), 1722.0f / 2722.0f);
    OpenCity();
    EXPECT_FLOAT_EQ(Hud().levelUp.xpSlider->fillAmount, 1722.0f / 2722.0f);
    EXPECT_TRUE(Shown(Hud().levelUp.xpSliderGO));
    // Now exactly 2722 are held, and reaching the threshold is enough to fill the bar.
    save_.SetInt(keys::Xp(1), 2);
    EXPECT_TRUE(level_up::ReadXpProgress(3).Full());
}

TEST_F(LevelUpTest, ExperienceInAGroupAboveTheCountedOnesFillsTheBar) {
    // The remainders of the counted groups alone would leave the bar part-filled, or emptier than
    // before a large payment carried into the group above.
    struct Case {
        int32_t level;  // 2 needs 798, 3 needs 2722, both at rank 0
        std::vector<std::pair<int32_t, int32_t>> groups;
        bool full;
    };
    // The pairs are a group and its content. {0, 721} and {1, 2} hold 2721, one short of level 3's
    // 2722, while a single 1 in group 2 is a million and fills the bar with both lower groups
    // empty.
    const std::vector<Case> cases = {
        {2, {{0, 797}}, false},
        {2, {{0, 574}, {1, 11}}, true},  // 11,574 held
        {2, {{0, 0}, {3, 1}}, true},
        {3, {{0, 721}, {1, 2}}, false},
        {3, {{0, 722}, {1, 1}, {5, 999}}, true},
        {3, {{0, 0}, {1, 0}, {2, 1}}, true},
        {3, {{0, 0}, {1, 0}, {49, 1}}, true},   // the last group a level-up clears
        {3, {{0, 0}, {1, 0}, {50, 1}}, false},  // never cleared, so never counted
    };
    for (const Case& c : cases) {
        // Empties all the groups the cases touch, including group 50, so that nothing is left over
        // from the case before.
        for (int32_t k = 0; k <= 50; ++k) save_.SetInt(keys::Xp(k), 0);
        for (const auto& [k, v] : c.groups) save_.SetInt(keys::Xp(k), v);
        EXPECT_EQ(level_up::ReadXpProgress(c.level).Full(), c.full) << "level " << c.level;
    }
}

TEST_F(LevelUpTest, EarningsOfATimeAwayThatCarryIntoTheNextGroupOfferTheLevelUp) {
    save_.SetInt(keys::Level, 2);  // needs 798
    OpenCity();
    save_.SetInt(keys::Xp(0), 560);
    CoinEvent();
    ASSERT_TRUE(Shown(Hud().levelUp.xpSliderGO));
    // The 810 of the payment joins the 560 already in group 0, which makes the 1370. Only a look
    // at the groups above shows that the threshold of 798 was passed.
    Wallet().AddXp(10810, 0);  // 1,370 in the first group: 370 stays, 1 carries
    Step();
    EXPECT_LT(save_.GetInt(keys::Xp(0), 0), 798);  // the remainder alone would not fill the bar
    EXPECT_EQ(save_.GetInt(keys::LevelUp, 0), 1);
    EXPECT_TRUE(Shown(Hud().levelUp.xpLevelUpgBut));
}

TEST_F(LevelUpTest, OpeningACityWithAFullBarShowsTheButtonAndWaitsForTheCoinEvent) {
    FillXpFor(1);
    // The save already says that a level-up is waiting, as it would after leaving a city without
    // claiming. The button must come from that alone, before any coin event.
    save_.SetInt(keys::LevelUp, 1);
    engine::Engine::Get().LoadScene(scenes::CitySceneIndex(0));
    engine::Engine::Get().Step(0.0f);  // the scene stands; a frame without time pays nothing
    EXPECT_TRUE(Shown(Hud().levelUp.xpLevelUpgBut));
    EXPECT_FALSE(Shown(Hud().levelUp.xpSliderGO));
    CoinEvent();
    EXPECT_EQ(save_.GetInt(keys::LevelUp, 0), 1);
}

TEST_F(LevelUpTest, TheWindowShowsTheBonusAndThreeTimesIt) {
    // The bonus at level 3 is 1400, shown as 1.40K, and three times it is 4200, shown as 4.20K.
    save_.SetInt(keys::Level, 3);
    OpenCity();
    FillXpFor(3);
    CoinEvent();
    ui::Button* open = Hud().levelUp.xpLevelUpgBut->GetComponent<ui::Button>();
    ASSERT_TRUE(open->Click());
    EXPECT_TRUE(Shown(Hud().levelUp.LevelUpWindow));
    EXPECT_EQ(Hud().levelUp.LevelUpBonusText->text, "1.40K");
    EXPECT_EQ(Hud().levelUp.GetXpBonusSub->text, "4.20K");
    // The text sits inside its button, so the parent is what must be on show.
    EXPECT_TRUE(Shown(Hud().levelUp.GetXpBonusSub->gameObject().parent()));
}

TEST_F(LevelUpTest, TheLevelCaptionSpeaksThePlayersLanguageAndFollowsAChangeOfLanguage) {
    // Stored before the city opens, so the first caption is already in Russian.
    save_.SetString(keys::LocalizationLanguage, "Russian");
    save_.SetInt(keys::Level, 7);
    OpenCity();
    EXPECT_EQ(Hud().levelUp.xpText->text, "Уровень 7");
    FillXpFor(7);
    CoinEvent();
    Hud().ShowLevelUpWindow();
    // Claiming moves the level from 7 to 8, and the caption is rewritten in the chosen language,
    // not in English.
    ASSERT_TRUE(Find(Hud().levelUp.LevelUpWindow, "Claim")->Click());
    EXPECT_EQ(Hud().levelUp.xpText->text, "Уровень 8");
    // No frame is stepped and no coin event raised inside the loop, so the caption must change
    // with the language itself. The extra check against "Level 8" catches a language that falls
    // back to the English text.
    for (const std::string& language : Localizer::Languages()) {
        ASSERT_TRUE(Localizer::SetLocalization(language));
        EXPECT_EQ(Hud().levelUp.xpText->text,
                  l10n::Fill(l10n::TranslateIn(language, "HudLevel"), {{"level", "8"}}))
            << language;
        if (language != "English") {
            EXPECT_NE(Hud().levelUp.xpText->text, "Level 8") << language;
        }
    }
}

TEST_F(LevelUpTest, ClaimingPaysThreeTimesRaisesTheLevelEmptiesTheBarAndAsksForARating) {
    save_.SetInt(keys::Level, 3);
    OpenCity();
    FillXpFor(3);
    CoinEvent();
    // Emptied after the coin event, so what is in the wallet after the claim is the reward alone:
    // 3 x 1400 = 4200.
    SetBalance("0");
    Hud().ShowLevelUpWindow();
    ASSERT_TRUE(Find(Hud().levelUp.LevelUpWindow, "Claim")->Click());
    EXPECT_EQ(Balance(), "4200");
    EXPECT_EQ(save_.GetInt(keys::Level, 0), 4);
    EXPECT_EQ(Hud().levelUp.xpText->text, "Level 4");
    EXPECT_TRUE(XpCleared());
    // Read as text, this shows that a zero was written; reading a number with a default of 0 could
    // not tell that from a missing key.
    EXPECT_EQ(save_.GetString(keys::Xp(0)), "0");
    // The default of -1 makes a missing key fail, so the flag must really have been stored as 0.
    EXPECT_EQ(save_.GetInt(keys::LevelUp, -1), 0);
    EXPECT_FLOAT_EQ(Hud().levelUp.xpSlider->fillAmount, 0.0f);
    EXPECT_TRUE(Shown(Hud().levelUp.xpSliderGO));
    EXPECT_FALSE(Shown(Hud().levelUp.xpLevelUpgBut));
    EXPECT_FALSE(Shown(Hud().levelUp.LevelUpWindow));
    EXPECT_EQ(Points(MissionType::LevelUp), 1.0f);
    EXPECT_EQ(LevelAchievedEvents(), 2);  // the design event and the log event
    EXPECT_TRUE(Shown(Hud().ratePrompt.RateWindow));

    // A second press in the same frame finds the window closed.
    Hud().LevelUpButFunc(3);
    EXPECT_EQ(save_.GetInt(keys::Level, 0), 4);
    EXPECT_EQ(Balance(), "4200");

    // Level 5 asks nothing; once rated, level 8 asks nothing either.
    Hud().CloseRateWindow();
    FillXpFor(4);
    CoinEvent();
    Hud().ShowLevelUpWindow();
    Hud().LevelUpButFunc(3);
    EXPECT_EQ(save_.GetInt(keys::Level, 0), 5);
    EXPECT_FALSE(Shown(Hud().ratePrompt.RateWindow));
    save_.SetInt(keys::GameRated, 1);
    // Jumps to level 7 without a reward, so that the next claim reaches level 8 with the game
    // already rated.
    Hud().SetLevelTest(7);
    FillXpFor(7);
    CoinEvent();
    Hud().ShowLevelUpWindow();
    Hud().LevelUpButFunc(3);
    EXPECT_EQ(save_.GetInt(keys::Level, 0), 8);
    EXPECT_FALSE(Shown(Hud().ratePrompt.RateWindow));
}

TEST_F(LevelUpTest, TheLevelUpHintGoesAndTheWorldMapHintComesAtTwenty) {
    OpenCity();
    FillXpFor(1);
    CoinEvent();
    ASSERT_TRUE(Shown(Hud().levelUp.LevelUpTutorial));
    Hud().ShowLevelUpWindow();
    Hud().LevelUpButFunc(3);
    EXPECT_FALSE(Shown(Hud().levelUp.LevelUpTutorial));
    EXPECT_FALSE(Shown(Hud().levelUp.WorldMapTutorial));

    // Starts one short of 20, so that the claim itself and not the jump brings the world map hint.
    Hud().SetLevelTest(19);
    FillXpFor(19);
    CoinEvent();
    Hud().ShowLevelUpWindow();
    Hud().LevelUpButFunc(3);
    EXPECT_EQ(save_.GetInt(keys::Level, 0), 20);
    EXPECT_TRUE(Shown(Hud().levelUp.WorldMapTutorial));
}

TEST_F(LevelUpTest, SetLevelTestSetsTheLevelWithAnEmptyBarAndNoReward) {
    OpenCity();
    // A level-up is left waiting on purpose: the jump must drop it along with its experience.
    FillXpFor(1);
    CoinEvent();
    SetBalance("5");
    Hud().SetLevelTest(20);
    EXPECT_EQ(save_.GetInt(keys::Level, 0), 20);
    EXPECT_EQ(Hud().levelUp.xpText->text, "Level 20");
    EXPECT_TRUE(XpCleared());
    EXPECT_EQ(save_.GetInt(keys::LevelUp, -1), 0);
    EXPECT_TRUE(Shown(Hud().levelUp.xpSliderGO));
    EXPECT_FALSE(Shown(Hud().levelUp.xpLevelUpgBut));
    // The world map hint depends on the level reached, so it comes at 20 even without a claim. The
    // rate prompt, the payment, the mission point and the events belong to a claim and stay away.
    EXPECT_TRUE(Shown(Hud().levelUp.WorldMapTutorial));
    EXPECT_FALSE(Shown(Hud().ratePrompt.RateWindow));
    EXPECT_EQ(Balance(), "5");
    EXPECT_EQ(Points(MissionType::LevelUp), 0.0f);
    EXPECT_EQ(LevelAchievedEvents(), 0);
}

// The developer window's "Set level" goes through the HUD: the caption follows, and a LEVEL UP
// button that was waiting goes with its level-up, so it cannot give a level for free afterwards.
TEST_F(LevelUpTest, TheDeveloperWindowSetsTheLevelThroughTheHud) {
    // Switched on before the city opens, so that the developer window is there to be found.
    dev::SetEnabled(true);
    OpenCity();
    FillXpFor(1);
    CoinEvent();
    ASSERT_TRUE(Shown(Hud().levelUp.xpLevelUpgBut));
    ASSERT_EQ(Hud().levelUp.xpText->text, "Level 1");
    CheatWindow* cheats = CheatWindow::instance.Get();
    ASSERT_NE(cheats, nullptr);
    SetBalance("5");

    // The field holds text, and the number in it becomes the level itself: from 1 it goes to 12,
    // not to 13.
    cheats->iField = "12";
    cheats->AddLevel();
    // The switch applies to the whole program, so it goes back off for the tests that follow.
    dev::SetEnabled(false);
    EXPECT_FALSE(cheats->lastActionFailed) << cheats->message;
    EXPECT_EQ(save_.GetInt(keys::Level, 0), 12);
    EXPECT_EQ(Hud().levelUp.xpText->text, "Level 12");
    EXPECT_TRUE(Shown(Hud().levelUp.xpSliderGO));
    EXPECT_FALSE(Shown(Hud().levelUp.xpLevelUpgBut));
    EXPECT_FALSE(Shown(Hud().levelUp.LevelUpTutorial));
    EXPECT_EQ(Hud().levelUp.xpSlider->fillAmount, 0.0f);
    EXPECT_TRUE(XpCleared());
    EXPECT_EQ(save_.GetInt(keys::LevelUp, -1), 0);

    // The old button takes no press, and frames of income bring no level.
    EXPECT_FALSE(Hud().levelUp.xpLevelUpgBut->GetComponent<ui::Button>()->Click());
    Hud().LevelUpButFunc(3);
    EXPECT_EQ(Balance(), "5");
    // A second of income gives the HUD many chances to look at the experience again; the emptied
    // groups must not bring the button or a reward back.
    Step(60);
    EXPECT_FALSE(Shown(Hud().levelUp.LevelUpWindow));
    EXPECT_EQ(save_.GetInt(keys::Level, 0), 12);
    EXPECT_EQ(Points(MissionType::LevelUp), 0.0f);
}

TEST_F(LevelUpTest, EverySixthUpgradeRaisesTheUpgradeCounter) {
    OpenCity();
    // Five calls are only counted. The sixth raises the level and sets the count back to 0, so the
    // next round again needs six.
    for (int i = 0; i < 5; ++i) Hud().InfinityLevelEvent({1, 0});
    EXPECT_EQ(save_.GetInt(keys::InfinityLevel, 0), 0);
    EXPECT_EQ(save_.GetInt(keys::InfinityLevelEventsCount, 0), 5);
    Hud().InfinityLevelEvent({1, 0});
    EXPECT_EQ(save_.GetInt(keys::InfinityLevel, 0), 1);
    EXPECT_EQ(save_.GetInt(keys::InfinityLevelEventsCount, -1), 0);
}

TEST_F(LevelUpTest, TheRateButtonStoresTheRatingOpensTheStorePageAndCloses) {
    OpenCity();
    // Opened by hand, since only the prompt's own buttons are tested here and no level-up is
    // needed.
    Hud().ratePrompt.RateWindow->SetActive(true);
    ASSERT_TRUE(Find(Hud().ratePrompt.RateWindow, "Later")->Click());
    EXPECT_FALSE(Shown(Hud().ratePrompt.RateWindow));
    EXPECT_FALSE(RatePrompt::GameRated());
    // Choosing "Later" must neither store a rating nor open a page; opened_ collects the pages
    // asked for.
    EXPECT_TRUE(opened_.empty());

    Hud().ratePrompt.RateWindow->SetActive(true);
    // "Rate" does three things in one press: it stores the rating, which keeps later level-ups
    // from asking, opens the store page once and closes the window.
    ASSERT_TRUE(Find(Hud().ratePrompt.RateWindow, "Rate")->Click());
    EXPECT_TRUE(RatePrompt::GameRated());
    EXPECT_EQ(opened_, std::vector<std::string>{"https://quillmore.example/store"});
    EXPECT_FALSE(Shown(Hud().ratePrompt.RateWindow));
}

}  // namespace
}  // namespace quill::test
